/*
 * Registers two contrasting kits, one icy and heavily driven and one soft and sparse, under
 * separate folder names. Each kit function walks through its instruments, reusing a voicing object
 * for related hits so that a later hit inherits what it does not override. Bells, plucks and
 * effects mostly get an object of their own and lean on the struct's defaults. The public function
 * at the end adds both kits to the table it is given.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

namespace
{
// Icy and driven: sharp clicks on the kicks, bright brittle snares, crystal tones and lasers.
void addVeltrane(SoundTable& t)
{
    const juce::String f = "Zarvo Frosta Veltrane";

    synth::KickVoicing kick;
    kick.pitchHz = 55.0;
    kick.startHz = 300.0;
    kick.sweepSeconds = 0.015;
    kick.holdSeconds = 0.02;
    kick.decaySeconds = 0.2;
    kick.lengthSeconds = 0.55;
    kick.click = 0.6;
    kick.clickHz = 6000.0;
    kick.drive = 2.1;
    kick.brightHz = 12000.0;
    add(t, f, "Kick Frost.wav", kick);

    // Sets all the fields of Kick Frost anew, so it inherits nothing. The start lies further above
    // the final pitch, 400 / 60 or about 6.7 times against 300 / 55 or about 5.5, and falls
    // faster, which makes the harder click.
    kick.pitchHz = 60.0;
    kick.startHz = 400.0;
    kick.sweepSeconds = 0.01;
    kick.holdSeconds = 0.01;
    kick.decaySeconds = 0.1;
    kick.lengthSeconds = 0.4;
    kick.click = 0.8;
    kick.clickHz = 8000.0;
    kick.drive = 2.4;
    kick.brightHz = 14000.0;
    add(t, f, "Kick Ice.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 260.0;
    snare.noiseLevel = 1.0;
    snare.noiseHz = 7000.0;
    snare.noiseQ = 0.9;
    snare.noiseDecaySeconds = 0.12;
    snare.snap = 0.6;
    snare.drive = 2.5;
    snare.brightHz = 16000.0;
    snare.lengthSeconds = 0.3;
    add(t, f, "Snare Icy.wav", snare);

    // noiseQ 0.9 and brightHz 16000 are taken from Snare Icy.
    snare.toneHz = 300.0;
    snare.toneDecaySeconds = 0.03;
    snare.noiseLevel = 0.9;
    snare.noiseHz = 6000.0;
    snare.noiseDecaySeconds = 0.09;
    snare.snap = 0.7;
    snare.drive = 3.0;
    snare.lengthSeconds = 0.25;
    add(t, f, "Snare Crisp.wav", snare);

    // toneDecaySeconds 0.03 comes from Snare Crisp and brightHz 16000 from Snare Icy. Over the
    // three snares drive climbs from 2.5 through 3.0 to 4.0 while length shrinks from 0.3 to 0.2.
    snare.toneHz = 320.0;
    snare.noiseLevel = 1.0;
    snare.noiseHz = 8000.0;
    snare.noiseQ = 1.2;
    snare.noiseDecaySeconds = 0.07;
    snare.snap = 0.8;
    snare.drive = 4.0;
    snare.lengthSeconds = 0.2;
    add(t, f, "Snare Brittle.wav", snare);

    synth::MetalVoicing hat;
    hat.scale = 1.5;
    hat.detune = 0.03;
    hat.noise = 0.2;
    hat.bandHz = 10500.0;
    hat.highPassHz = 8000.0;
    hat.decaySeconds = 0.02;
    hat.brightHz = 18000.0;
    hat.lengthSeconds = 0.12;
    add(t, f, "Hat Frost.wav", hat);

    // No closed hat reuses this object afterwards, so the tail is not switched off again. Scale,
    // detune, noise and filters stay as in Hat Frost.
    hat.decaySeconds = 0.05;
    hat.tailLevel = 0.6;
    hat.tailDecaySeconds = 0.3;
    hat.lengthSeconds = 0.5;
    add(t, f, "Open Hat Frost.wav", hat);

    synth::ShakerVoicing shiver;
    // Three grains 0.025 seconds apart put the last one at about 0.05, well inside the length of
    // 0.2. Raise lengthSeconds along with more grains or wider gaps.
    shiver.grains = 3;
    shiver.grainGapSeconds = 0.025;
    shiver.riseSeconds = 0.004;
    shiver.decaySeconds = 0.02;
    shiver.bandHz = 9000.0;
    shiver.highPassHz = 6000.0;
    shiver.jingles = 0.3;
    shiver.jingleHz = 8000.0;
    shiver.jingleDecaySeconds = 0.03;
    shiver.lengthSeconds = 0.2;
    add(t, f, "Hat Shiver.wav", shiver);

    synth::FmBellVoicing crystal;
    crystal.carrierHz = 2093.0;
    // A ratio that is not a whole number gives inharmonic, crystal-like overtones, and the high
    // index of 4.0 makes them strong at the strike. They fade in 0.02 seconds while the tone lasts
    // for 0.4.
    crystal.ratio = 1.414;
    crystal.index = 4.0;
    crystal.indexDecaySeconds = 0.02;
    crystal.decaySeconds = 0.4;
    crystal.lengthSeconds = 0.7;
    add(t, f, "Perc Crystal.wav", crystal);

    synth::FmBellVoicing blip;
    blip.carrierHz = 1200.0;
    blip.ratio = 2.0;
    blip.index = 1.5;
    blip.indexDecaySeconds = 0.02;
    blip.decaySeconds = 0.04;
    // Used by none of the other bells in this kit. The sound is over quickly, with a decay of 0.04
    // seconds, so the fall in pitch is heard as a blip and not as a slide.
    blip.pitchDrop = 0.5;
    blip.lengthSeconds = 0.15;
    add(t, f, "Perc Blip.wav", blip);

    synth::FmBellVoicing tine;
    tine.carrierHz = 1760.0;
    tine.ratio = 7.0;
    tine.index = 1.2;
    tine.indexDecaySeconds = 0.01;
    tine.decaySeconds = 0.5;
    tine.lengthSeconds = 0.8;
    add(t, f, "Perc Tine.wav", tine);

    synth::TomVoicing tom;
    tom.pitchHz = 140.0;
    tom.startRatio = 2.0;
    tom.sweepSeconds = 0.03;
    tom.decaySeconds = 0.15;
    tom.stick = 0.4;
    tom.stickHz = 5000.0;
    tom.drive = 1.8;
    tom.brightHz = 10000.0;
    tom.lengthSeconds = 0.34;
    add(t, f, "Tom Frost.wav", tom);

    synth::LaserVoicing laser;
    // Everything but the number of repeats is left to the defaults of LaserVoicing.
    laser.repeats = 3;
    add(t, f, "Fx Laser.wav", laser);

    synth::MetalVoicing ride;
    ride.scale = 1.6;
    ride.extraPartials = 6;
    ride.noise = 0.15;
    ride.bandHz = 9000.0;
    ride.highPassHz = 5000.0;
    ride.decaySeconds = 0.08;
    ride.tailLevel = 0.7;
    ride.tailDecaySeconds = 0.5;
    ride.bell = 0.3;
    ride.bellHz = 900.0;
    ride.brightHz = 18000.0;
    ride.lengthSeconds = 1.3;
    add(t, f, "Ride Ice.wav", ride);

    synth::ShimmerVoicing shimmer;
    shimmer.rootHz = 880.0;
    shimmer.tremoloHz = 7.0;
    shimmer.air = 0.2;
    shimmer.lengthSeconds = 1.2;
    add(t, f, "Fx Shimmer.wav", shimmer);
}

// Night-time and sparse: soft round kicks, small wooden and glassy percussion, a shaker.
void addNoctavel(SoundTable& t)
{
    const juce::String f = "Zarvo Frosta Noctavel";

    synth::KickVoicing kick;
    kick.pitchHz = 48.0;
    kick.startHz = 130.0;
    kick.sweepSeconds = 0.045;
    kick.holdSeconds = 0.03;
    kick.decaySeconds = 0.28;
    kick.lengthSeconds = 0.8;
    kick.click = 0.25;
    kick.clickHz = 2500.0;
    kick.drive = 1.0;
    kick.brightHz = 5000.0;
    add(t, f, "Kick Night.wav", kick);

    // Sweep 0.045 and clickHz 2500 carry over from Kick Night. knock is first set here, so Kick
    // Night plays with the default.
    kick.pitchHz = 56.0;
    kick.startHz = 150.0;
    kick.holdSeconds = 0.015;
    kick.decaySeconds = 0.15;
    kick.lengthSeconds = 0.5;
    kick.click = 0.15;
    kick.knock = 0.15;
    kick.drive = 0.6;
    kick.brightHz = 4000.0;
    add(t, f, "Kick Velvet.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 190.0;
    snare.noiseLevel = 0.8;
    snare.noiseHz = 3500.0;
    snare.noiseDecaySeconds = 0.17;
    snare.snap = 0.2;
    snare.drive = 1.6;
    snare.brightHz = 8000.0;
    snare.room = 0.3;
    snare.lengthSeconds = 0.45;
    add(t, f, "Snare Night.wav", snare);

    synth::ClapVoicing clap;
    clap.spacingSeconds = 0.012;
    clap.tailLevel = 0.8;
    clap.tailDecaySeconds = 0.18;
    clap.bandHz = 1400.0;
    clap.brightHz = 8000.0;
    clap.lengthSeconds = 0.5;
    add(t, f, "Clap Night.wav", clap);

    synth::MetalVoicing hat;
    hat.scale = 1.1;
    hat.noise = 0.25;
    hat.decaySeconds = 0.022;
    hat.brightHz = 12000.0;
    hat.lengthSeconds = 0.12;
    add(t, f, "Hat Night.wav", hat);

    hat.scale = 0.95;
    hat.noise = 0.6;
    // Set after Hat Night has been registered, so that hat uses the default high-pass. Putting
    // this block first would give it 7000 too.
    hat.highPassHz = 7000.0;
    hat.decaySeconds = 0.02;
    hat.brightHz = 9000.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Whisper.wav", hat);

    synth::ShakerVoicing shaker;
    shaker.grains = 2;
    // With two grains the second starts at about 0.05 seconds, when the first has spent 0.02
    // rising and most of its 0.035 decaying, so they are heard as two strokes.
    shaker.grainGapSeconds = 0.05;
    shaker.riseSeconds = 0.02;
    shaker.decaySeconds = 0.035;
    shaker.bandHz = 6500.0;
    shaker.lengthSeconds = 0.2;
    add(t, f, "Shaker Night.wav", shaker);

    synth::ModalVoicing lantern;
    lantern.baseHz = 660.0;
    lantern.modes = bellModes(0.7);
    lantern.strike = 0.08;
    lantern.lengthSeconds = 0.8;
    add(t, f, "Perc Lantern.wav", lantern);

    synth::ModalVoicing drop;
    drop.baseHz = 1200.0;
    drop.glideRatio = 0.5;
    drop.glideSeconds = 0.02;
    // A list with one mode: the outer braces are the list and the inner ones its single entry.
    // With no overtones beside it, the bend set by the glide stands out clearly.
    drop.modes = {{1.0, 1.0, 0.06}};
    drop.strike = 0.03;
    drop.lengthSeconds = 0.25;
    add(t, f, "Perc Dewdrop.wav", drop);

    synth::PluckVoicing harp;
    harp.pitchHz = 392.0;
    harp.decaySeconds = 1.0;
    harp.brightness = 0.8;
    harp.body = 0.2;
    harp.lengthSeconds = 0.9;
    add(t, f, "Perc Harp.wav", harp);

    synth::ModalVoicing clave;
    clave.baseHz = 2500.0;
    clave.modes = {{1.0, 1.0, 0.03}, {3.2, 0.1, 0.008}};
    clave.strike = 0.15;
    clave.lengthSeconds = 0.15;
    add(t, f, "Perc Clave.wav", clave);

    synth::ModalVoicing tock;
    tock.baseHz = 600.0;
    // Three modes set close together, 1.0, 1.6 and 2.4, give a dull knock, where the clave above
    // has a weak second mode far away at 3.2 and sounds purer.
    tock.modes = {{1.0, 1.0, 0.025}, {1.6, 0.5, 0.015}, {2.4, 0.2, 0.01}};
    tock.strike = 0.3;
    tock.strikeHz = 2000.0;
    tock.lengthSeconds = 0.15;
    add(t, f, "Perc Tock.wav", tock);

    synth::FmBellVoicing glint;
    glint.carrierHz = 3136.0;
    glint.ratio = 1.5;
    glint.index = 2.0;
    glint.indexDecaySeconds = 0.01;
    glint.decaySeconds = 0.15;
    glint.lengthSeconds = 0.3;
    add(t, f, "Perc Glint.wav", glint);

    synth::TomVoicing conga;
    conga.pitchHz = 180.0;
    conga.startRatio = 1.15;
    conga.sweepSeconds = 0.02;
    conga.decaySeconds = 0.13;
    conga.overtone = 0.2;
    // A hand drum made from the tom voicing: the stick is turned off and slap takes its place as
    // the attack. A startRatio of 1.15 keeps the pitch drop small.
    conga.stick = 0.0;
    conga.slap = 0.4;
    conga.brightHz = 6000.0;
    conga.lengthSeconds = 0.34;
    add(t, f, "Conga Low.wav", conga);

    synth::RimVoicing rim;
    rim.highHz = 1600.0;
    rim.lowHz = 450.0;
    rim.decaySeconds = 0.015;
    rim.click = 0.2;
    rim.drive = 1.2;
    rim.brightHz = 8000.0;
    rim.lengthSeconds = 0.12;
    add(t, f, "Rim Soft.wav", rim);
}
} // namespace

// The kit functions are local to this file, so other code reaches both kits through this call.
// Veltrane is registered first, then Noctavel.
void addFrosta(SoundTable& t)
{
    addVeltrane(t);
    addNoctavel(t);
}

} // namespace zarvo::sounds
