/*
 * Fills the table with the "Zarvo Trap" pack: drums first, then sweeps, a zap, a crash and a
 * triangle. Each add call stores a copy of the voicing as it stands at that moment, to be rendered
 * later from a seed. The kicks, snares and hats each change one object from sound to sound, so
 * their blocks depend on the order they are in. The effects use an object of their own each and
 * can be moved freely, apart from the order of the table's entries.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

// Hard and bright: punchy clicky kicks, crisp snares and claps, needle hats, risers and zaps.
void addTrap(SoundTable& t)
{
    const juce::String f = "Zarvo Trap";

    synth::KickVoicing kick;
    kick.pitchHz = 50.0;
    kick.startHz = 260.0;
    kick.sweepSeconds = 0.02;
    kick.holdSeconds = 0.015;
    kick.decaySeconds = 0.18;
    kick.lengthSeconds = 0.5;
    kick.click = 0.7;
    kick.clickHz = 5000.0;
    kick.drive = 1.8;
    kick.brightHz = 14000.0;
    add(t, f, "Kick Punch.wav", kick);

    kick.pitchHz = 56.0;
    kick.startHz = 320.0;
    kick.sweepSeconds = 0.015;
    kick.holdSeconds = 0.01;
    kick.decaySeconds = 0.12;
    kick.lengthSeconds = 0.4;
    kick.click = 0.9;
    kick.clickHz = 6000.0;
    // Knock is assigned only from this kick on, so Kick Punch has the default of its voicing.
    kick.knock = 0.2;
    kick.drive = 2.4;
    kick.brightHz = 16000.0;
    add(t, f, "Kick Hard.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 220.0;
    snare.toneDecaySeconds = 0.05;
    snare.noiseLevel = 1.0;
    snare.noiseHz = 6000.0;
    snare.noiseQ = 0.7;
    snare.noiseDecaySeconds = 0.13;
    snare.snap = 0.6;
    snare.drive = 2.5;
    snare.brightHz = 16000.0;
    snare.lengthSeconds = 0.3;
    add(t, f, "Snare Trap.wav", snare);

    // Tone decay, noise level and noise Q carry over from Snare Trap, at 0.05 s, 1.0 and 0.7.
    snare.toneHz = 260.0;
    snare.noiseHz = 7000.0;
    snare.noiseDecaySeconds = 0.09;
    snare.snap = 0.8;
    snare.drive = 3.0;
    snare.brightHz = 17000.0;
    snare.lengthSeconds = 0.25;
    add(t, f, "Snare Snappy.wav", snare);

    synth::ClapVoicing clap;
    clap.spacingSeconds = 0.009;
    clap.looseness = 0.15;
    clap.tailDecaySeconds = 0.12;
    clap.bandHz = 1500.0;
    clap.highPassHz = 600.0;
    clap.drive = 2.2;
    clap.brightHz = 14000.0;
    clap.lengthSeconds = 0.4;
    add(t, f, "Clap Trap.wav", clap);

    synth::MetalVoicing hat;
    hat.scale = 1.35;
    hat.noise = 0.15;
    hat.bandHz = 10000.0;
    hat.highPassHz = 8000.0;
    hat.decaySeconds = 0.018;
    hat.brightHz = 18000.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Trap.wav", hat);

    // Brightness and length aren't assigned, so they stay at 18000 Hz and 0.1 s.
    hat.scale = 1.3;
    hat.noise = 0.2;
    hat.bandHz = 11000.0;
    hat.highPassHz = 8500.0;
    hat.decaySeconds = 0.012;
    add(t, f, "Hat Roll.wav", hat);

    hat.scale = 1.4;
    hat.noise = 0.1;
    // This is the first hat to set bandQ, and the two before it use the default. The band itself
    // stays at the 11000 Hz of Hat Roll.
    hat.bandQ = 1.2;
    hat.highPassHz = 9000.0;
    hat.decaySeconds = 0.01;
    hat.brightHz = 19000.0;
    add(t, f, "Hat Needle.wav", hat);

    // Returns to the scale, noise, band and high-pass values of Hat Trap after the two variations.
    // bandQ must be assigned too, or the 1.2 of Hat Needle would remain.
    hat.scale = 1.35;
    hat.noise = 0.15;
    hat.bandQ = 0.9;
    hat.bandHz = 10000.0;
    hat.highPassHz = 8000.0;
    hat.decaySeconds = 0.05;
    hat.tailLevel = 0.55;
    hat.tailDecaySeconds = 0.25;
    hat.brightHz = 18000.0;
    hat.lengthSeconds = 0.45;
    add(t, f, "Open Hat Trap.wav", hat);

    synth::TomVoicing tom;
    tom.pitchHz = 110.0;
    tom.startRatio = 2.2;
    tom.sweepSeconds = 0.04;
    tom.decaySeconds = 0.22;
    tom.overtone = 0.1;
    tom.stick = 0.3;
    tom.drive = 1.4;
    tom.brightHz = 9000.0;
    tom.lengthSeconds = 0.47;
    add(t, f, "Tom Trap.wav", tom);

    synth::NoiseSweepVoicing riser;
    riser.fromHz = 300.0;
    riser.toHz = 10000.0;
    riser.q = 2.5;
    riser.lengthSeconds = 1.4;
    add(t, f, "Fx Riser.wav", riser);

    // A second voicing, because the fall also sets a curve, a tone and the rising flag, which the
    // riser leaves at their defaults.
    synth::NoiseSweepVoicing fall;
    fall.fromHz = 10000.0;
    fall.toHz = 200.0;
    fall.q = 1.5;
    fall.curve = 1.5;
    fall.rising = false;
    fall.tone = 0.2;
    fall.toneFromHz = 800.0;
    fall.toneToHz = 60.0;
    fall.lengthSeconds = 1.0;
    add(t, f, "Fx Down Sweep.wav", fall);

    synth::LaserVoicing zap;
    zap.fromHz = 5000.0;
    zap.toHz = 100.0;
    // The sweep takes 0.03 s and the decay 0.08 s, so the sound goes on after the pitch has
    // finished moving.
    zap.sweepSeconds = 0.03;
    zap.fmRatio = 1.5;
    zap.fmIndex = 3.0;
    zap.decaySeconds = 0.08;
    zap.lengthSeconds = 0.3;
    add(t, f, "Fx Zap.wav", zap);

    synth::MetalVoicing crash;
    crash.scale = 1.25;
    crash.extraPartials = 8;
    crash.detune = 0.03;
    crash.noise = 0.55;
    crash.bandHz = 6500.0;
    crash.bandQ = 0.5;
    crash.highPassHz = 3500.0;
    crash.decaySeconds = 0.05;
    crash.tailLevel = 0.6;
    crash.tailDecaySeconds = 0.6;
    crash.brightHz = 18000.0;
    crash.lengthSeconds = 1.5;
    add(t, f, "Crash Trap.wav", crash);

    synth::ModalVoicing triangle;
    triangle.baseHz = 1900.0;
    // This assignment replaces the whole mode list. The values are written out instead of coming
    // from bellModes, so a change there doesn't reach the triangle.
    triangle.modes = {{1.0, 1.0, 0.7}, {2.76, 0.4, 0.5}, {5.4, 0.2, 0.3}, {8.9, 0.1, 0.2}};
    triangle.strike = 0.1;
    triangle.strikeHz = 8000.0;
    triangle.lengthSeconds = 0.8;
    add(t, f, "Perc Triangle.wav", triangle);
}

} // namespace zarvo::sounds
