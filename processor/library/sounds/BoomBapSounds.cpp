/*
 * Fills the sound table with one boom bap drum kit, pairing each file name with a set of synthesis
 * parameters. A voicing object is set up, handed to add under the kit's folder name, then partly
 * changed and handed over again for the next sound of its kind. Fields that are not assigned again
 * keep the value from the sound before, and fields never assigned keep their struct's defaults.
 * The order of the blocks is therefore part of the sound, as moving one changes what it inherits.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

// Dusty, saturated and a little dark, like a sampler from the golden era.
void addBoomBap(SoundTable& t)
{
    const juce::String f = "Zarvo Boom Bap";

    synth::KickVoicing kick;
    kick.pitchHz = 50.0;
    kick.startHz = 150.0;
    kick.sweepSeconds = 0.04;
    kick.holdSeconds = 0.03;
    kick.decaySeconds = 0.22;
    kick.lengthSeconds = 0.6;
    kick.click = 0.4;
    kick.clickHz = 2500.0;
    kick.knock = 0.3;
    kick.drive = 1.5;
    kick.brightHz = 6000.0;
    kick.room = 0.1;
    add(t, f, "Kick Dusty.wav", kick);

    kick.pitchHz = 62.0;
    kick.startHz = 220.0;
    kick.sweepSeconds = 0.025;
    kick.holdSeconds = 0.01;
    kick.decaySeconds = 0.13;
    kick.lengthSeconds = 0.45;
    kick.click = 0.6;
    kick.clickHz = 3500.0;
    kick.knock = 0.5;
    kick.drive = 1.8;
    kick.brightHz = 8000.0;
    // Written out although it is zero, because the 0.1 from Kick Dusty would otherwise stay in
    // force.
    kick.room = 0.0;
    add(t, f, "Kick Knock.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 200.0;
    snare.toneRatio = 1.7;
    snare.toneDecaySeconds = 0.06;
    snare.toneLevel = 0.7;
    snare.noiseLevel = 0.9;
    snare.noiseDecaySeconds = 0.16;
    snare.noiseHz = 3800.0;
    snare.noiseQ = 0.7;
    snare.highPassHz = 300.0;
    snare.snap = 0.4;
    snare.drive = 2.2;
    snare.brightHz = 9000.0;
    snare.room = 0.2;
    snare.lengthSeconds = 0.4;
    add(t, f, "Snare Crack.wav", snare);

    // Snare Ghost inherits toneRatio 1.7, toneDecaySeconds 0.06, noiseHz 3800, noiseQ 0.7 and
    // highPassHz 300 from Snare Crack, so retuning those above changes both snares.
    snare.toneHz = 215.0;
    snare.toneLevel = 0.5;
    snare.noiseLevel = 0.7;
    snare.noiseDecaySeconds = 0.11;
    snare.snap = 0.15;
    snare.drive = 1.5;
    snare.brightHz = 7000.0;
    snare.room = 0.1;
    snare.lengthSeconds = 0.3;
    add(t, f, "Snare Ghost.wav", snare);

    synth::RimVoicing rim;
    rim.highHz = 1750.0;
    rim.lowHz = 500.0;
    rim.decaySeconds = 0.02;
    rim.drive = 3.0;
    rim.brightHz = 10000.0;
    add(t, f, "Rimshot Dry.wav", rim);

    synth::MetalVoicing hat;
    hat.detune = 0.01;
    hat.noise = 0.3;
    hat.decaySeconds = 0.025;
    hat.brightHz = 11000.0;
    hat.drive = 1.2;
    hat.lengthSeconds = 0.15;
    add(t, f, "Hat Tight.wav", hat);

    hat.decaySeconds = 0.05;
    hat.tailLevel = 0.6;
    hat.tailDecaySeconds = 0.28;
    hat.lengthSeconds = 0.55;
    add(t, f, "Open Hat Dusty.wav", hat);

    hat.scale = 0.9;
    hat.noise = 0.2;
    hat.bandHz = 7000.0;
    hat.highPassHz = 5000.0;
    hat.decaySeconds = 0.018;
    // Turns the open hat's tail off again for the pedal sound. tailDecaySeconds still holds 0.28,
    // and detune 0.01 and drive 1.2 still come from Hat Tight.
    hat.tailLevel = 0.0;
    hat.brightHz = 10000.0;
    hat.lengthSeconds = 0.12;
    add(t, f, "Hat Pedal.wav", hat);

    synth::TomVoicing tom;
    tom.pitchHz = 85.0;
    tom.startRatio = 1.6;
    tom.sweepSeconds = 0.07;
    tom.decaySeconds = 0.25;
    tom.overtone = 0.3;
    tom.stick = 0.25;
    tom.drive = 1.3;
    tom.brightHz = 6000.0;
    tom.lengthSeconds = 0.51;
    add(t, f, "Tom Low.wav", tom);
    // Pitch, decay and length change from tom to tom. Length is kept at roughly twice the decay
    // (0.42 against 0.2 here), so change the two together.
    tom.pitchHz = 115.0;
    tom.decaySeconds = 0.2;
    tom.lengthSeconds = 0.42;
    add(t, f, "Tom Mid.wav", tom);
    tom.pitchHz = 150.0;
    tom.decaySeconds = 0.17;
    tom.lengthSeconds = 0.38;
    add(t, f, "Tom High.wav", tom);

    synth::MetalVoicing crash;
    crash.scale = 1.1;
    crash.detune = 0.03;
    crash.extraPartials = 8;
    crash.noise = 0.5;
    crash.bandHz = 6000.0;
    crash.bandQ = 0.5;
    crash.highPassHz = 3000.0;
    crash.decaySeconds = 0.05;
    crash.tailLevel = 0.6;
    crash.tailDecaySeconds = 0.6;
    crash.brightHz = 11000.0;
    crash.drive = 1.0;
    crash.lengthSeconds = 1.5;
    add(t, f, "Crash Dusty.wav", crash);

    // Sets no field, so this sound follows whatever defaults ScratchVoicing has.
    add(t, f, "Fx Scratch.wav", synth::ScratchVoicing{});

    synth::ClapVoicing clap;
    clap.spacingSeconds = 0.012;
    clap.tailDecaySeconds = 0.13;
    clap.bandHz = 1200.0;
    clap.drive = 1.6;
    clap.brightHz = 9000.0;
    add(t, f, "Clap Wide.wav", clap);

    synth::ModalVoicing block;
    block.baseHz = 1050.0;
    block.modes = {{1.0, 1.0, 0.035}, {2.7, 0.4, 0.012}, {4.1, 0.15, 0.008}};
    block.strike = 0.3;
    block.strikeHz = 3500.0;
    block.drive = 1.0;
    block.lengthSeconds = 0.2;
    add(t, f, "Perc Woodblock.wav", block);
}

} // namespace zarvo::sounds
