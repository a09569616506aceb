/*
 * Registers a live-sounding drum kit and, as its last entry, a whole rendered break. The single
 * hits are built by reusing one voicing object per instrument, so a later hit starts from the
 * values of the one before it and states just its differences. The break takes another path: it is
 * pushed into the table directly, with a callable that renders it from a seed.
 */
#include "processor/library/sounds/KitSounds.h"

#include "processor/library/synth/Break.h"

namespace zarvo::sounds
{

// A funky live kit in a small room, with the break it plays.
void addBreakChop(SoundTable& t)
{
    const juce::String f = "Zarvo Break Chop";

    synth::KickVoicing kick;
    kick.pitchHz = 58.0;
    kick.startHz = 190.0;
    kick.sweepSeconds = 0.03;
    kick.holdSeconds = 0.015;
    kick.decaySeconds = 0.16;
    kick.lengthSeconds = 0.45;
    kick.click = 0.5;
    kick.clickHz = 2800.0;
    kick.knock = 0.35;
    kick.drive = 1.4;
    kick.brightHz = 7000.0;
    kick.room = 0.15;
    add(t, f, "Kick Chop.wav", kick);

    // Sweep 0.03, hold 0.015, click 0.5 and clickHz 2800 carry over from Kick Chop, so both kicks
    // share the same attack settings.
    kick.pitchHz = 54.0;
    kick.startHz = 170.0;
    kick.decaySeconds = 0.2;
    kick.lengthSeconds = 0.5;
    kick.knock = 0.4;
    kick.drive = 1.6;
    kick.brightHz = 6000.0;
    kick.room = 0.2;
    add(t, f, "Kick Break.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 205.0;
    snare.toneDecaySeconds = 0.06;
    snare.toneLevel = 0.7;
    snare.noiseLevel = 0.9;
    snare.noiseDecaySeconds = 0.18;
    snare.noiseHz = 5200.0;
    snare.snap = 0.5;
    snare.drive = 2.0;
    snare.brightHz = 9000.0;
    snare.room = 0.25;
    snare.lengthSeconds = 0.35;
    add(t, f, "Snare Break.wav", snare);

    // toneHz 205, noiseLevel 0.9, brightHz 9000 and room 0.25 stay as set for Snare Break. The
    // ghost differs by less snap, tone and drive and by a shorter noise.
    snare.noiseDecaySeconds = 0.14;
    snare.noiseHz = 3800.0;
    snare.snap = 0.25;
    snare.toneLevel = 0.5;
    snare.drive = 1.5;
    snare.lengthSeconds = 0.3;
    add(t, f, "Snare Ghost.wav", snare);

    // toneLevel and snap must be raised again here, since the ghost above left them at 0.5 and
    // 0.25.
    snare.toneHz = 215.0;
    snare.toneLevel = 0.7;
    snare.noiseDecaySeconds = 0.1;
    snare.noiseHz = 4200.0;
    snare.snap = 0.5;
    snare.drive = 2.8;
    snare.brightHz = 10000.0;
    snare.room = 0.1;
    snare.lengthSeconds = 0.28;
    add(t, f, "Snare Chop.wav", snare);

    synth::RimVoicing rim;
    rim.highHz = 1650.0;
    rim.lowHz = 470.0;
    rim.decaySeconds = 0.02;
    rim.click = 0.5;
    rim.body = 0.2;
    rim.drive = 2.8;
    rim.brightHz = 9000.0;
    rim.lengthSeconds = 0.14;
    add(t, f, "Rim Break.wav", rim);

    synth::MetalVoicing hat;
    hat.scale = 1.25;
    hat.detune = 0.02;
    hat.noise = 0.35;
    hat.bandHz = 8000.0;
    hat.highPassHz = 6000.0;
    hat.decaySeconds = 0.022;
    hat.brightHz = 12000.0;
    hat.lengthSeconds = 0.12;
    add(t, f, "Hat Break.wav", hat);

    hat.decaySeconds = 0.05;
    hat.tailLevel = 0.5;
    hat.tailDecaySeconds = 0.3;
    hat.lengthSeconds = 0.5;
    add(t, f, "Open Hat Break.wav", hat);

    // Builds on Open Hat Break: detune 0.02, bandHz 8000, highPassHz 6000 and brightHz 12000 are
    // still those of the closed hat.
    hat.scale = 1.1;
    hat.noise = 0.45;
    hat.decaySeconds = 0.07;
    hat.tailLevel = 0.65;
    hat.tailDecaySeconds = 0.4;
    hat.lengthSeconds = 0.6;
    add(t, f, "Open Hat Loose.wav", hat);

    synth::TomVoicing tom;
    tom.pitchHz = 92.0;
    tom.decaySeconds = 0.24;
    tom.drive = 1.5;
    tom.brightHz = 5500.0;
    tom.lengthSeconds = 0.47;
    add(t, f, "Tom Break Low.wav", tom);
    // drive 1.5 and brightHz 5500 are shared by both toms. Length stays at about two decays, 0.38
    // against 0.19.
    tom.pitchHz = 138.0;
    tom.decaySeconds = 0.19;
    tom.lengthSeconds = 0.38;
    add(t, f, "Tom Break High.wav", tom);

    synth::MetalVoicing ride;
    ride.scale = 1.2;
    ride.extraPartials = 6;
    ride.noise = 0.25;
    ride.bandHz = 7500.0;
    ride.highPassHz = 4000.0;
    ride.decaySeconds = 0.05;
    ride.tailLevel = 0.7;
    ride.tailDecaySeconds = 0.5;
    ride.bell = 0.3;
    ride.bellHz = 640.0;
    ride.brightHz = 11000.0;
    ride.drive = 1.4;
    ride.lengthSeconds = 1.3;
    add(t, f, "Ride Break.wav", ride);

    synth::MetalVoicing crash;
    crash.scale = 1.1;
    crash.extraPartials = 8;
    crash.detune = 0.03;
    crash.noise = 0.55;
    crash.bandHz = 5500.0;
    crash.bandQ = 0.5;
    crash.highPassHz = 2800.0;
    crash.decaySeconds = 0.06;
    crash.tailLevel = 0.6;
    crash.tailDecaySeconds = 0.6;
    crash.brightHz = 12000.0;
    crash.drive = 1.3;
    crash.lengthSeconds = 1.5;
    add(t, f, "Crash Break.wav", crash);

    synth::TapeStopVoicing stop;
    stop.rootHz = 196.0;
    add(t, f, "Fx Tape Stop.wav", stop);

    synth::ModalVoicing block;
    block.baseHz = 900.0;
    block.modes = {{1.0, 1.0, 0.03}, {2.6, 0.4, 0.012}};
    block.strike = 0.3;
    block.drive = 1.5;
    block.lengthSeconds = 0.18;
    add(t, f, "Perc Block.wav", block);

    // The path is joined by hand as folder, slash and file name. The lambda captures nothing and
    // builds a default BreakVoicing on each call, so the seed is the sole input that varies, and
    // edits to the kit's voicings above do not reach the break.
    t.push_back({f + "/Break Chop 96.wav",
                 [](uint32_t seed) { return synth::renderBreak(synth::BreakVoicing{}, seed); }});
}

} // namespace zarvo::sounds
