/*
 * Registers two dark kits, one close and dry and one distant and roomy, each under its own folder
 * name. Both follow the same pattern: fill a voicing, hand it to add, adjust some fields and hand
 * it over again for the next variation. What is not reassigned carries over within a kit, but
 * nothing passes between the kits, as each function has its own local voicings. The public
 * function at the end calls both on the same table.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

namespace
{
// Dark and close: low kicks, gritty snares, snaps and small percussion for a whispered beat.
void addBadGuy(SoundTable& t)
{
    const juce::String f = "Zarvo Duska Bad Guy";

    synth::KickVoicing kick;
    kick.pitchHz = 45.0;
    kick.startHz = 120.0;
    kick.sweepSeconds = 0.05;
    kick.holdSeconds = 0.04;
    kick.decaySeconds = 0.3;
    kick.lengthSeconds = 0.8;
    kick.click = 0.2;
    kick.clickHz = 1800.0;
    kick.drive = 0.9;
    kick.brightHz = 3500.0;
    add(t, f, "Kick Dark.wav", kick);

    // Resets all the fields that Kick Dark set and adds some knock, so the two kicks can be tuned
    // apart. room is set by neither.
    kick.pitchHz = 55.0;
    kick.startHz = 140.0;
    kick.sweepSeconds = 0.03;
    kick.holdSeconds = 0.015;
    kick.decaySeconds = 0.12;
    kick.lengthSeconds = 0.45;
    kick.click = 0.3;
    kick.clickHz = 2000.0;
    kick.knock = 0.2;
    kick.drive = 1.2;
    kick.brightHz = 4000.0;
    add(t, f, "Kick Thud.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 180.0;
    snare.noiseLevel = 0.9;
    snare.noiseHz = 3000.0;
    snare.noiseQ = 0.8;
    snare.noiseDecaySeconds = 0.14;
    snare.snap = 0.2;
    snare.drive = 3.0;
    snare.brightHz = 7000.0;
    snare.lengthSeconds = 0.35;
    add(t, f, "Snare Grit.wav", snare);

    // noiseQ 0.8 and brightHz 7000 are kept from Snare Grit. The rest moves up in pitch and down
    // in length, from 0.35 to 0.22 seconds.
    snare.toneHz = 230.0;
    snare.toneDecaySeconds = 0.04;
    snare.noiseLevel = 0.8;
    snare.noiseDecaySeconds = 0.07;
    snare.noiseHz = 5000.0;
    snare.snap = 0.4;
    snare.drive = 1.8;
    snare.lengthSeconds = 0.22;
    add(t, f, "Snare Short.wav", snare);

    synth::ClapVoicing clap;
    clap.bursts = 3;
    clap.spacingSeconds = 0.009;
    clap.tailLevel = 0.6;
    clap.tailDecaySeconds = 0.09;
    clap.bandHz = 1000.0;
    clap.bandQ = 1.3;
    clap.highPassHz = 400.0;
    clap.drive = 1.8;
    clap.brightHz = 7000.0;
    clap.lengthSeconds = 0.35;
    add(t, f, "Clap Dark.wav", clap);

    // Keeps bandQ 1.3 and highPassHz 400 from Clap Dark. Five bursts have four gaps, nominally 4 x
    // 0.008 = 0.032 seconds, against 2 x 0.009 = 0.018 for the three bursts above, so the clap
    // spreads wider despite the closer spacing.
    clap.bursts = 5;
    clap.spacingSeconds = 0.008;
    clap.tailLevel = 0.8;
    clap.tailDecaySeconds = 0.14;
    clap.bandHz = 1500.0;
    clap.drive = 2.0;
    clap.brightHz = 9000.0;
    clap.lengthSeconds = 0.4;
    add(t, f, "Clap Stack.wav", clap);

    synth::MetalVoicing hat;
    hat.scale = 0.85;
    hat.noise = 0.2;
    hat.bandHz = 7000.0;
    hat.highPassHz = 5500.0;
    hat.decaySeconds = 0.02;
    hat.brightHz = 9000.0;
    hat.lengthSeconds = 0.12;
    add(t, f, "Hat Dark.wav", hat);

    // Opens the hat by adding a tail and more length. Scale, noise and the filter settings are
    // those of Hat Dark, so the pair sounds like one instrument.
    hat.decaySeconds = 0.05;
    hat.tailLevel = 0.5;
    hat.tailDecaySeconds = 0.22;
    hat.lengthSeconds = 0.45;
    add(t, f, "Open Hat Dark.wav", hat);

    hat.scale = 1.2;
    hat.noise = 0.15;
    hat.bandHz = 9500.0;
    hat.highPassHz = 7500.0;
    hat.decaySeconds = 0.012;
    // Needed because the open hat just before left the tail at 0.5.
    hat.tailLevel = 0.0;
    hat.brightHz = 14000.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Tick.wav", hat);

    // Decays of a few thousandths of a second leave a click with hardly any pitch. Assigning modes
    // replaces the whole list and does not add to the default one.
    synth::ModalVoicing click;
    click.baseHz = 2200.0;
    click.modes = {{1.0, 1.0, 0.006}, {2.3, 0.5, 0.004}};
    click.strike = 0.6;
    click.strikeHz = 4000.0;
    click.strikeSeconds = 0.002;
    click.drive = 1.5;
    click.lengthSeconds = 0.1;
    add(t, f, "Perc Click.wav", click);

    synth::MetalVoicing swell;
    swell.scale = 0.9;
    swell.extraPartials = 8;
    swell.detune = 0.03;
    swell.noise = 0.5;
    swell.bandHz = 4500.0;
    swell.bandQ = 0.5;
    swell.highPassHz = 2000.0;
    swell.decaySeconds = 0.08;
    swell.tailLevel = 0.7;
    swell.tailDecaySeconds = 0.5;
    swell.brightHz = 8000.0;
    swell.lengthSeconds = 1.0;
    // Goes through addReversed and not add. The fields above still describe an ordinary cymbal hit
    // that dies away, so tune them as a forward sound: the long tail is what becomes the swell.
    addReversed(t, f, "Fx Swell.wav", swell);

    synth::PluckVoicing pluck;
    pluck.pitchHz = 196.0;
    pluck.decaySeconds = 0.45;
    pluck.brightness = 0.5;
    pluck.lengthSeconds = 0.45;
    add(t, f, "Perc Pluck.wav", pluck);

    synth::ModalVoicing bell;
    bell.baseHz = 520.0;
    // bellModes also supplies Perc Chime below with 0.8 and a bell in the Frosta kits with 0.7, so
    // a change to that helper is heard in several kits.
    bell.modes = bellModes(0.6);
    bell.strike = 0.1;
    bell.lengthSeconds = 0.8;
    add(t, f, "Perc Bell Dark.wav", bell);

    synth::FmBellVoicing glass;
    glass.carrierHz = 1320.0;
    glass.ratio = 3.5;
    glass.index = 2.5;
    // The modulation fades ten times faster than the tone, 0.03 against 0.3 seconds, so the strike
    // is bright and a purer tone rings on. The ratio of 3.5 is not a whole number, which gives the
    // overtones a glassy, inharmonic colour.
    glass.indexDecaySeconds = 0.03;
    glass.decaySeconds = 0.3;
    glass.lengthSeconds = 0.6;
    add(t, f, "Perc Glass.wav", glass);

    synth::TomVoicing tom;
    tom.pitchHz = 95.0;
    tom.decaySeconds = 0.25;
    tom.brightHz = 3500.0;
    tom.drive = 1.4;
    tom.lengthSeconds = 0.47;
    add(t, f, "Tom Dark.wav", tom);
}

// Far away and under water: soft kicks, muffled snares, rain and chimes in a big space.
void addBury(SoundTable& t)
{
    const juce::String f = "Zarvo Duska Bury";

    synth::KickVoicing kick;
    kick.pitchHz = 42.0;
    kick.startHz = 110.0;
    kick.sweepSeconds = 0.06;
    kick.holdSeconds = 0.05;
    kick.decaySeconds = 0.35;
    kick.lengthSeconds = 0.9;
    kick.click = 0.15;
    kick.clickHz = 1500.0;
    kick.drive = 0.7;
    kick.brightHz = 3000.0;
    add(t, f, "Kick Deep.wav", kick);

    // clickHz stays at the 1500 of Kick Deep, and does so for Kick Distant as well.
    kick.pitchHz = 52.0;
    kick.startHz = 120.0;
    kick.sweepSeconds = 0.04;
    kick.holdSeconds = 0.02;
    kick.decaySeconds = 0.18;
    kick.lengthSeconds = 0.5;
    kick.click = 0.1;
    kick.drive = 0.5;
    kick.brightHz = 2500.0;
    add(t, f, "Kick Soft.wav", kick);

    // Takes sweep 0.04 and hold 0.02 from Kick Soft. It is the one kick of this kit that sets
    // room, and being last it cannot pass the 0.5 on to the others.
    kick.pitchHz = 48.0;
    kick.startHz = 100.0;
    kick.decaySeconds = 0.25;
    kick.lengthSeconds = 0.8;
    kick.click = 0.05;
    kick.drive = 0.3;
    kick.brightHz = 1500.0;
    kick.room = 0.5;
    add(t, f, "Kick Distant.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 170.0;
    snare.noiseLevel = 0.8;
    snare.noiseHz = 2200.0;
    snare.noiseQ = 0.6;
    snare.noiseDecaySeconds = 0.18;
    snare.snap = 0.05;
    snare.drive = 1.5;
    snare.brightHz = 4000.0;
    snare.room = 0.4;
    snare.lengthSeconds = 0.5;
    add(t, f, "Snare Muffle.wav", snare);

    // noiseQ 0.6 is inherited from Snare Muffle, while the extra drive, 2.2 after 1.5, gives this
    // lower snare its grit.
    snare.toneHz = 150.0;
    snare.noiseLevel = 0.7;
    snare.noiseHz = 1800.0;
    snare.noiseDecaySeconds = 0.2;
    snare.snap = 0.1;
    snare.drive = 2.2;
    snare.brightHz = 5000.0;
    snare.room = 0.3;
    snare.lengthSeconds = 0.45;
    add(t, f, "Snare Low.wav", snare);

    synth::ClapVoicing clap;
    clap.spacingSeconds = 0.014;
    clap.looseness = 0.35;
    clap.tailLevel = 0.9;
    clap.tailDecaySeconds = 0.25;
    clap.bandHz = 1100.0;
    clap.brightHz = 5000.0;
    clap.lengthSeconds = 0.6;
    add(t, f, "Clap Far.wav", clap);

    synth::MetalVoicing hat;
    hat.scale = 0.8;
    hat.noise = 0.4;
    hat.bandHz = 6500.0;
    hat.highPassHz = 4500.0;
    hat.decaySeconds = 0.03;
    hat.brightHz = 8000.0;
    hat.lengthSeconds = 0.15;
    add(t, f, "Hat Dust.wav", hat);

    // bandHz 6500 and highPassHz 4500 are set once for Hat Dust and serve all three hats of this
    // kit.
    hat.scale = 0.9;
    hat.noise = 0.3;
    hat.decaySeconds = 0.015;
    hat.brightHz = 7000.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Ghost.wav", hat);

    // The open hat follows both closed ones, so they need no line that turns a tail off. A closed
    // hat added after it would have to set tailLevel back to 0.0.
    hat.scale = 0.95;
    hat.noise = 0.5;
    hat.decaySeconds = 0.06;
    hat.tailLevel = 0.6;
    hat.tailDecaySeconds = 0.35;
    hat.brightHz = 10000.0;
    hat.lengthSeconds = 0.6;
    add(t, f, "Open Hat Air.wav", hat);

    synth::ModalVoicing drip;
    drip.baseHz = 900.0;
    // A ratio below one together with a very short glide of 0.015 seconds gives the drip its quick
    // bend in pitch.
    drip.glideRatio = 0.6;
    drip.glideSeconds = 0.015;
    drip.modes = {{1.0, 1.0, 0.05}, {2.1, 0.2, 0.02}};
    drip.strike = 0.05;
    drip.lengthSeconds = 0.2;
    add(t, f, "Perc Drip.wav", drip);

    // No field is set, so the rain changes with the defaults of RainVoicing.
    add(t, f, "Fx Rain.wav", synth::RainVoicing{});

    synth::ModalVoicing chime;
    chime.baseHz = 1560.0;
    chime.modes = bellModes(0.8);
    chime.strike = 0.05;
    chime.strikeHz = 6000.0;
    chime.lengthSeconds = 0.8;
    add(t, f, "Perc Chime.wav", chime);

    synth::ModalVoicing kalimba;
    kalimba.baseHz = 440.0;
    kalimba.modes = {{1.0, 1.0, 0.35}, {5.9, 0.3, 0.05}, {11.7, 0.1, 0.02}};
    kalimba.strike = 0.2;
    kalimba.strikeHz = 2000.0;
    kalimba.lengthSeconds = 0.8;
    add(t, f, "Perc Kalimba.wav", kalimba);

    synth::ModalVoicing wood;
    wood.baseHz = 700.0;
    wood.modes = {{1.0, 1.0, 0.04}, {2.5, 0.35, 0.015}, {3.9, 0.2, 0.008}};
    wood.strike = 0.2;
    wood.brightHz = 6000.0;
    wood.lengthSeconds = 0.2;
    add(t, f, "Perc Wood.wav", wood);

    synth::TomVoicing tom;
    tom.pitchHz = 78.0;
    tom.startRatio = 1.3;
    tom.decaySeconds = 0.3;
    tom.overtone = 0.4;
    tom.stick = 0.1;
    tom.brightHz = 3000.0;
    tom.lengthSeconds = 0.59;
    add(t, f, "Tom Hollow.wav", tom);
}
} // namespace

// Sole entry point of the file, since both kit functions are in an unnamed namespace. Bad Guy is
// registered before Bury.
void addDuska(SoundTable& t)
{
    addBadGuy(t);
    addBury(t);
}

} // namespace zarvo::sounds
