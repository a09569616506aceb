/*
 * Fills the table with the "Zarvo House Floor" pack by describing each sound as a voicing and
 * passing it to add. No audio is rendered here: add stores a copy of the voicing in a function
 * that renders it when called with a seed. Because of that copy, one voicing object is changed and
 * added again for related sounds, and a field that isn't assigned again keeps the value of the
 * sound before. The order of the assignments and add calls therefore matters, and moving a block
 * can change the sounds after it.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

// The classic drum machines of the dance floor: long tuned kicks, bright claps and snares,
// shuffling hats, shakers, a tambourine and the cowbell.
void addHouse(SoundTable& t)
{
    const juce::String f = "Zarvo House Floor";

    synth::KickVoicing kick;
    kick.pitchHz = 50.0;
    kick.startHz = 200.0;
    kick.sweepSeconds = 0.025;
    kick.holdSeconds = 0.03;
    kick.decaySeconds = 0.22;
    kick.lengthSeconds = 0.55;
    kick.click = 0.5;
    kick.clickHz = 4000.0;
    kick.knock = 0.1;
    kick.drive = 1.1;
    kick.brightHz = 10000.0;
    add(t, f, "Kick House.wav", kick);

    // Every field set for Kick House is set again here, so nothing from that kick carries over.
    // Knock goes back to 0.0 explicitly, since it would otherwise stay at 0.1.
    kick.pitchHz = 46.0;
    kick.startHz = 180.0;
    kick.sweepSeconds = 0.03;
    kick.holdSeconds = 0.05;
    kick.decaySeconds = 0.3;
    kick.lengthSeconds = 0.7;
    kick.click = 0.4;
    kick.clickHz = 3500.0;
    kick.knock = 0.0;
    kick.drive = 1.3;
    kick.brightHz = 9000.0;
    add(t, f, "Kick Club.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 210.0;
    snare.noiseLevel = 0.9;
    snare.noiseHz = 5500.0;
    snare.noiseDecaySeconds = 0.18;
    snare.snap = 0.4;
    snare.drive = 1.5;
    snare.brightHz = 14000.0;
    snare.lengthSeconds = 0.4;
    add(t, f, "Snare House.wav", snare);

    snare.toneHz = 230.0;
    snare.noiseLevel = 0.95;
    snare.noiseHz = 6500.0;
    snare.noiseDecaySeconds = 0.2;
    snare.snap = 0.5;
    snare.drive = 1.3;
    snare.brightHz = 15000.0;
    // Room is first assigned here, so Snare House keeps the default of its voicing. The length
    // isn't repeated and stays 0.4 s for both snares.
    snare.room = 0.2;
    add(t, f, "Snare Disco.wav", snare);

    synth::ClapVoicing clap;
    clap.spacingSeconds = 0.011;
    clap.tailLevel = 0.8;
    clap.tailDecaySeconds = 0.16;
    clap.bandHz = 1250.0;
    clap.bandQ = 1.0;
    clap.drive = 1.4;
    clap.brightHz = 12000.0;
    clap.lengthSeconds = 0.5;
    add(t, f, "Clap House.wav", clap);

    synth::MetalVoicing hat;
    hat.scale = 1.2;
    hat.noise = 0.3;
    hat.bandHz = 9500.0;
    hat.highPassHz = 7500.0;
    hat.decaySeconds = 0.028;
    hat.brightHz = 16000.0;
    hat.lengthSeconds = 0.15;
    add(t, f, "Hat House.wav", hat);

    // The band and high-pass stay at 9500 and 7500 Hz from Hat House, for this hat and for the
    // open one below.
    hat.scale = 1.15;
    hat.noise = 0.45;
    hat.decaySeconds = 0.035;
    hat.brightHz = 15000.0;
    hat.lengthSeconds = 0.18;
    add(t, f, "Hat Shuffle.wav", hat);

    hat.scale = 1.2;
    hat.noise = 0.3;
    hat.decaySeconds = 0.05;
    // The tail is set only for this last use of hat. A closed hat added after it would need
    // tailLevel put back.
    hat.tailLevel = 0.6;
    hat.tailDecaySeconds = 0.22;
    hat.brightHz = 16000.0;
    hat.lengthSeconds = 0.45;
    add(t, f, "Open Hat House.wav", hat);

    synth::ShakerVoicing shaker;
    shaker.grains = 2;
    shaker.grainGapSeconds = 0.07;
    shaker.riseSeconds = 0.015;
    shaker.decaySeconds = 0.04;
    shaker.bandHz = 8000.0;
    shaker.highPassHz = 4500.0;
    shaker.lengthSeconds = 0.22;
    add(t, f, "Shaker House.wav", shaker);

    // A fresh voicing rather than the shaker changed, so the two grains and their 0.07 s gap don't
    // reach the tambourine.
    synth::ShakerVoicing tambourine;
    tambourine.riseSeconds = 0.004;
    tambourine.decaySeconds = 0.06;
    tambourine.bandHz = 9000.0;
    tambourine.jingles = 0.8;
    tambourine.jingleHz = 6800.0;
    tambourine.jingleDecaySeconds = 0.1;
    tambourine.lengthSeconds = 0.3;
    add(t, f, "Tambourine House.wav", tambourine);

    synth::TomVoicing tom;
    tom.pitchHz = 100.0;
    tom.startRatio = 1.8;
    tom.sweepSeconds = 0.04;
    tom.decaySeconds = 0.22;
    tom.stick = 0.2;
    tom.brightHz = 8000.0;
    tom.lengthSeconds = 0.47;
    add(t, f, "Tom House Low.wav", tom);
    // The high tom changes only pitch, decay and length. Its start ratio, sweep, stick and
    // brightness are those of the low tom.
    tom.pitchHz = 150.0;
    tom.decaySeconds = 0.18;
    tom.lengthSeconds = 0.38;
    add(t, f, "Tom House High.wav", tom);

    synth::MetalVoicing ride;
    ride.scale = 1.35;
    ride.extraPartials = 6;
    ride.noise = 0.2;
    ride.bandHz = 9000.0;
    ride.highPassHz = 5500.0;
    ride.decaySeconds = 0.05;
    ride.tailLevel = 0.7;
    ride.tailDecaySeconds = 0.55;
    ride.bell = 0.2;
    ride.bellHz = 780.0;
    ride.brightHz = 16000.0;
    ride.lengthSeconds = 1.3;
    add(t, f, "Ride House.wav", ride);

    synth::MetalVoicing crash;
    crash.scale = 1.2;
    crash.extraPartials = 8;
    crash.detune = 0.03;
    crash.noise = 0.6;
    crash.bandHz = 6000.0;
    crash.bandQ = 0.5;
    crash.highPassHz = 3000.0;
    crash.decaySeconds = 0.06;
    crash.tailLevel = 0.6;
    crash.tailDecaySeconds = 0.6;
    crash.brightHz = 16000.0;
    crash.lengthSeconds = 1.5;
    add(t, f, "Crash House.wav", crash);

    // The cowbell uses its voicing's defaults unchanged, so a change to those defaults changes
    // this sound.
    add(t, f, "Perc Cowbell.wav", synth::CowbellVoicing{});
}

} // namespace zarvo::sounds
