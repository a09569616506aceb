/*
 * Registers two sampled-style drum rooms whose main kicks and snares come in velocity layers and
 * round robins, while the other sounds are single files. For a family, one voicing is expanded
 * into a table entry per velocity and robin, each holding its own copy of the voicing and
 * rendering when it is called with a seed. Single sounds go through add instead. Within a room the
 * voicing objects are changed step by step between registrations, so each block depends on the
 * ones before it. The public entry point at the end runs the two rooms in turn on the same table.
 */
#include "processor/library/sounds/KitSounds.h"

#include "processor/library/synth/Drumforge.h"

namespace zarvo::sounds
{

namespace
{
// Round robins of each velocity layer.
constexpr int roundRobins = 2;

// "Kick-Wood-B-02.wav": the family, the velocity letter and the round robin.
juce::String memberName(const char* family, int velocity, int robin)
{
    // robin counts from zero but the name counts from one, padded to two digits: robin 0 gives 01
    // and robin 1 gives 02. The padding is a minimum width, so a robin of 99 would give 100 and
    // not be cut. charToString turns the single velocity letter into a string that can be joined.
    return juce::String(family) + "-" + juce::String::charToString(synth::drumforgeLetter(velocity)) + "-" +
           juce::String(robin + 1).paddedLeft('0', 2) + ".wav";
}

// Expands one kick voicing into drumforgeVelocities times robins entries. robins is the number of
// variants per velocity layer, and zero would add nothing. The name is built at once, so family
// need not outlive the call.
void addKickFamily(SoundTable& t, const juce::String& folder, const char* family, const synth::KickVoicing& voicing,
                   int robins)
{
    // Robins run inside velocities, so the table holds 01 and 02 of one layer before the next
    // layer starts. The lambda captures voicing by value, and this matters: callers go on to
    // change the same object for their next family and it dies when they return, so a captured
    // reference would render the wrong sound or read a dead object. v and r go to the renderer
    // counted from zero, unlike the number in the file name.
    for (int v = 0; v < synth::drumforgeVelocities; ++v)
        for (int r = 0; r < robins; ++r)
            t.push_back({folder + "/" + memberName(family, v, r), [voicing, v, r](uint32_t seed)
                         { return synth::renderDrumforgeKick(voicing, v, r, seed); }});
}

// Snare counterpart of addKickFamily, with the same naming and the same entry order. Keep the two
// in step, so that kick and snare families stay laid out alike.
void addSnareFamily(SoundTable& t, const juce::String& folder, const char* family,
                    const synth::SnareVoicing& voicing, int robins)
{
    // The copy of the voicing is needed here for the same reason as with the kicks: one snare
    // object in each room is retuned for several families in a row.
    for (int v = 0; v < synth::drumforgeVelocities; ++v)
        for (int r = 0; r < robins; ++r)
            t.push_back({folder + "/" + memberName(family, v, r), [voicing, v, r](uint32_t seed)
                         { return synth::renderDrumforgeSnare(voicing, v, r, seed); }});
}

// A wooden live room: natural kicks and snares with room sound, brushes, a cross-stick.
void addWoodRoom(SoundTable& t)
{
    const juce::String f = "Zarvo Drumforge Wood Room";

    synth::KickVoicing kick;
    kick.pitchHz = 55.0;
    kick.startHz = 140.0;
    kick.sweepSeconds = 0.035;
    kick.holdSeconds = 0.02;
    kick.decaySeconds = 0.17;
    kick.lengthSeconds = 0.45;
    kick.click = 0.45;
    kick.clickHz = 3000.0;
    kick.knock = 0.35;
    kick.drive = 0.7;
    kick.brightHz = 9000.0;
    kick.room = 0.25;
    addKickFamily(t, f, "Kick-Wood", kick, roundRobins);

    // Sweep 0.035, hold 0.02 and length 0.45 are inherited from Kick-Wood. The softer beater comes
    // from the lower click, clickHz, knock and brightHz.
    kick.pitchHz = 52.0;
    kick.startHz = 120.0;
    kick.decaySeconds = 0.2;
    kick.click = 0.15;
    kick.clickHz = 1500.0;
    kick.knock = 0.1;
    kick.drive = 0.5;
    kick.brightHz = 5000.0;
    kick.room = 0.15;
    addKickFamily(t, f, "Kick-Felt", kick, roundRobins);

    // Decay is not set here and stays at the 0.2 of Kick-Felt, not the 0.17 of Kick-Wood. Swapping
    // the two blocks would shorten this kick.
    kick.pitchHz = 50.0;
    kick.startHz = 130.0;
    kick.click = 0.35;
    kick.clickHz = 2800.0;
    kick.knock = 0.25;
    kick.drive = 0.6;
    kick.brightHz = 7000.0;
    kick.room = 0.45;
    addKickFamily(t, f, "Kick-Room", kick, roundRobins);

    synth::SnareVoicing snare;
    snare.toneHz = 195.0;
    snare.toneRatio = 1.68;
    snare.toneDecaySeconds = 0.07;
    snare.toneLevel = 0.8;
    snare.noiseLevel = 0.8;
    snare.noiseHz = 4000.0;
    snare.noiseDecaySeconds = 0.16;
    snare.snap = 0.35;
    snare.drive = 1.2;
    snare.brightHz = 12000.0;
    snare.room = 0.25;
    snare.lengthSeconds = 0.32;
    addSnareFamily(t, f, "Snare-Wood", snare, roundRobins);

    // Turns the balance from shell to wires: toneLevel drops from 0.8 to 0.3 while noiseLevel
    // rises to 1.0. toneRatio 1.68, toneDecaySeconds 0.07, brightHz 12000 and length 0.32 remain
    // from Snare-Wood.
    snare.toneHz = 210.0;
    snare.toneLevel = 0.3;
    snare.noiseLevel = 1.0;
    snare.noiseHz = 5500.0;
    snare.noiseQ = 0.5;
    snare.noiseDecaySeconds = 0.2;
    snare.snap = 0.2;
    snare.drive = 1.0;
    snare.room = 0.1;
    addSnareFamily(t, f, "Snare-Wires", snare, roundRobins);

    snare.toneHz = 185.0;
    snare.toneLevel = 0.7;
    snare.noiseLevel = 0.8;
    snare.noiseHz = 4000.0;
    // Needs a value of its own, as Snare-Wires narrowed the field to 0.5 and Snare-Wood never set
    // it.
    snare.noiseQ = 0.6;
    snare.noiseDecaySeconds = 0.18;
    snare.snap = 0.3;
    snare.drive = 1.2;
    snare.room = 0.5;
    addSnareFamily(t, f, "Snare-Room", snare, roundRobins);

    synth::MetalVoicing hat;
    hat.scale = 1.05;
    hat.detune = 0.02;
    hat.noise = 0.35;
    hat.bandHz = 8000.0;
    hat.highPassHz = 6000.0;
    hat.decaySeconds = 0.03;
    hat.brightHz = 13000.0;
    hat.lengthSeconds = 0.15;
    add(t, f, "Hat Room.wav", hat);

    hat.decaySeconds = 0.06;
    hat.tailLevel = 0.55;
    hat.tailDecaySeconds = 0.35;
    hat.lengthSeconds = 0.6;
    add(t, f, "Open Hat Room.wav", hat);

    hat.noise = 0.4;
    hat.bandHz = 6000.0;
    hat.bandQ = 0.6;
    hat.highPassHz = 4000.0;
    hat.decaySeconds = 0.015;
    // Silences the tail that the open hat switched on, so that the foot hat is a short tick. scale
    // 1.05 and detune 0.02 are still in use from Hat Room.
    hat.tailLevel = 0.0;
    hat.brightHz = 10000.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Foot.wav", hat);

    // The stick laid across the rim: a woody knock with a little of the wires.
    synth::RimVoicing stick;
    stick.highHz = 1300.0;
    stick.lowHz = 420.0;
    stick.lowLevel = 0.9;
    stick.decaySeconds = 0.02;
    stick.click = 0.4;
    stick.body = 0.15;
    stick.drive = 1.8;
    // Built from the rim voicing although its file name begins with Snare, so look for it here and
    // not among the snare blocks.
    add(t, f, "Snare Stick.wav", stick);

    // A fresh object, so nothing from the Snare-Room settings leaks in. toneHz and
    // toneDecaySeconds are left at the struct's defaults, which matter little at a toneLevel of
    // 0.15.
    synth::SnareVoicing brush;
    brush.toneLevel = 0.15;
    brush.noiseLevel = 0.9;
    brush.noiseHz = 3000.0;
    brush.noiseQ = 0.4;
    brush.noiseDecaySeconds = 0.12;
    brush.snap = 0.0;
    brush.drive = 0.5;
    brush.brightHz = 8000.0;
    brush.lengthSeconds = 0.35;
    add(t, f, "Snare Brush.wav", brush);

    synth::TomVoicing tom;
    tom.pitchHz = 82.0;
    tom.startRatio = 1.25;
    tom.sweepSeconds = 0.05;
    tom.decaySeconds = 0.28;
    tom.overtone = 0.3;
    tom.stick = 0.3;
    tom.drive = 0.8;
    tom.lengthSeconds = 0.59;
    add(t, f, "Tom Floor.wav", tom);
    // The remaining toms change pitch, decay and length. As pitch climbs from 82 to 165, decay
    // falls from 0.28 to 0.17 and length follows at about twice the decay.
    tom.pitchHz = 105.0;
    tom.decaySeconds = 0.24;
    tom.lengthSeconds = 0.47;
    add(t, f, "Tom Mid.wav", tom);
    tom.pitchHz = 130.0;
    tom.decaySeconds = 0.2;
    tom.lengthSeconds = 0.42;
    add(t, f, "Tom Rack.wav", tom);
    tom.pitchHz = 165.0;
    tom.decaySeconds = 0.17;
    tom.lengthSeconds = 0.38;
    add(t, f, "Tom High.wav", tom);

    synth::MetalVoicing ride;
    ride.scale = 1.3;
    ride.extraPartials = 6;
    ride.noise = 0.2;
    ride.bandHz = 8000.0;
    ride.bandQ = 0.6;
    ride.highPassHz = 4500.0;
    ride.decaySeconds = 0.05;
    ride.tailLevel = 0.7;
    ride.tailDecaySeconds = 0.5;
    ride.bell = 0.25;
    ride.bellHz = 700.0;
    ride.brightHz = 14000.0;
    ride.lengthSeconds = 1.3;
    add(t, f, "Ride Room.wav", ride);

    synth::MetalVoicing crash;
    crash.scale = 1.15;
    crash.extraPartials = 8;
    crash.detune = 0.03;
    crash.noise = 0.55;
    crash.bandHz = 5500.0;
    crash.bandQ = 0.5;
    crash.highPassHz = 2800.0;
    crash.decaySeconds = 0.06;
    crash.tailLevel = 0.6;
    crash.tailDecaySeconds = 0.6;
    crash.brightHz = 15000.0;
    crash.lengthSeconds = 1.5;
    add(t, f, "Crash Room.wav", crash);
}

// A vintage soul room: round, driven kicks and fat snares.
void addVibeRoom(SoundTable& t)
{
    const juce::String f = "Zarvo Drumforge Vibe Room";

    synth::KickVoicing kick;
    kick.pitchHz = 58.0;
    kick.startHz = 160.0;
    kick.sweepSeconds = 0.03;
    kick.holdSeconds = 0.02;
    kick.decaySeconds = 0.15;
    kick.lengthSeconds = 0.45;
    kick.click = 0.4;
    kick.clickHz = 2500.0;
    kick.knock = 0.4;
    kick.drive = 1.0;
    kick.brightHz = 6500.0;
    kick.room = 0.2;
    addKickFamily(t, f, "Kick-Vibe", kick, roundRobins);

    // Every field that Kick-Vibe set is set again, so this family takes nothing from it. That
    // includes room, which has to be put back to 0.0.
    kick.pitchHz = 65.0;
    kick.startHz = 250.0;
    kick.sweepSeconds = 0.02;
    kick.holdSeconds = 0.005;
    kick.decaySeconds = 0.09;
    kick.lengthSeconds = 0.4;
    kick.click = 0.7;
    kick.clickHz = 4000.0;
    kick.knock = 0.3;
    kick.drive = 1.3;
    kick.brightHz = 9000.0;
    kick.room = 0.0;
    addKickFamily(t, f, "Kick-Punch", kick, roundRobins);

    synth::SnareVoicing snare;
    snare.toneHz = 180.0;
    snare.noiseLevel = 0.85;
    snare.noiseHz = 3300.0;
    snare.noiseDecaySeconds = 0.17;
    snare.snap = 0.3;
    snare.drive = 1.8;
    snare.brightHz = 8500.0;
    snare.room = 0.3;
    snare.lengthSeconds = 0.34;
    addSnareFamily(t, f, "Snare-Vibe", snare, roundRobins);

    // Works on a copy, so that flamSeconds does not stay set in snare and spread to the Snare-Fat,
    // Snare-Crack and Snare-Tight families below. Everything else is as in Snare-Vibe.
    auto flam = snare;
    flam.flamSeconds = 0.025;
    add(t, f, "Snare Flam.wav", flam);

    // room 0.3 is still the value from Snare-Vibe.
    snare.toneHz = 160.0;
    snare.toneRatio = 1.6;
    snare.toneDecaySeconds = 0.09;
    snare.toneLevel = 0.9;
    snare.noiseLevel = 0.75;
    snare.noiseHz = 2800.0;
    snare.noiseDecaySeconds = 0.2;
    snare.snap = 0.25;
    snare.drive = 2.2;
    snare.brightHz = 7500.0;
    snare.lengthSeconds = 0.36;
    addSnareFamily(t, f, "Snare-Fat", snare, roundRobins);

    snare.toneHz = 240.0;
    snare.toneRatio = 1.72;
    snare.toneDecaySeconds = 0.04;
    snare.toneLevel = 0.6;
    snare.noiseLevel = 0.9;
    snare.noiseHz = 5500.0;
    snare.noiseDecaySeconds = 0.12;
    snare.snap = 0.7;
    snare.drive = 2.4;
    snare.brightHz = 12000.0;
    snare.room = 0.1;
    snare.lengthSeconds = 0.3;
    addSnareFamily(t, f, "Snare-Crack", snare, roundRobins);

    // toneRatio 1.72, toneLevel 0.6 and room 0.1 come from Snare-Crack. noiseQ is set for the
    // first time in this room, so the earlier families use its default and would change if this
    // block moved up.
    snare.toneHz = 250.0;
    snare.toneDecaySeconds = 0.045;
    snare.noiseLevel = 0.85;
    snare.noiseHz = 5000.0;
    snare.noiseQ = 0.8;
    snare.noiseDecaySeconds = 0.09;
    snare.snap = 0.45;
    snare.drive = 1.8;
    snare.brightHz = 11000.0;
    snare.lengthSeconds = 0.28;
    addSnareFamily(t, f, "Snare-Tight", snare, roundRobins);

    synth::SnareVoicing ghost;
    ghost.toneHz = 190.0;
    ghost.toneLevel = 0.5;
    ghost.noiseLevel = 0.7;
    ghost.noiseDecaySeconds = 0.1;
    ghost.snap = 0.1;
    ghost.drive = 1.4;
    ghost.brightHz = 7000.0;
    ghost.lengthSeconds = 0.28;
    add(t, f, "Snare Ghost Vibe.wav", ghost);

    synth::MetalVoicing hat;
    hat.scale = 0.95;
    hat.detune = 0.03;
    hat.noise = 0.3;
    hat.bandHz = 7800.0;
    hat.highPassHz = 6000.0;
    hat.decaySeconds = 0.028;
    hat.brightHz = 10000.0;
    hat.drive = 1.2;
    hat.lengthSeconds = 0.15;
    add(t, f, "Hat Vibe.wav", hat);

    hat.decaySeconds = 0.055;
    hat.tailLevel = 0.55;
    hat.tailDecaySeconds = 0.3;
    hat.lengthSeconds = 0.55;
    add(t, f, "Open Hat Vibe.wav", hat);

    hat.scale = 0.9;
    hat.noise = 0.45;
    hat.bandHz = 6500.0;
    hat.bandQ = 0.6;
    hat.highPassHz = 4500.0;
    hat.decaySeconds = 0.016;
    // Without this the pedal hat would ring with the open hat's 0.55 tail. detune 0.03, brightHz
    // 10000 and drive 1.2 are carried on.
    hat.tailLevel = 0.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Vibe Pedal.wav", hat);

    synth::TomVoicing tom;
    tom.pitchHz = 90.0;
    tom.decaySeconds = 0.26;
    tom.drive = 1.1;
    tom.brightHz = 5500.0;
    tom.lengthSeconds = 0.51;
    add(t, f, "Tom Vibe Low.wav", tom);
    tom.pitchHz = 140.0;
    tom.decaySeconds = 0.2;
    tom.lengthSeconds = 0.42;
    add(t, f, "Tom Vibe High.wav", tom);
    // The floor tom comes last because it sets startRatio. The low and high toms above rely on the
    // default, and would pick up 1.3 if they followed it.
    tom.pitchHz = 72.0;
    tom.startRatio = 1.3;
    tom.decaySeconds = 0.3;
    tom.lengthSeconds = 0.59;
    add(t, f, "Tom Vibe Floor.wav", tom);

    synth::MetalVoicing ride;
    ride.scale = 1.2;
    ride.extraPartials = 6;
    ride.noise = 0.25;
    ride.bandHz = 7000.0;
    ride.highPassHz = 4000.0;
    ride.decaySeconds = 0.05;
    ride.tailLevel = 0.7;
    ride.tailDecaySeconds = 0.55;
    ride.bell = 0.35;
    ride.bellHz = 620.0;
    ride.brightHz = 11000.0;
    ride.lengthSeconds = 1.3;
    add(t, f, "Ride Vibe.wav", ride);

    synth::MetalVoicing crash;
    crash.scale = 1.05;
    crash.extraPartials = 8;
    crash.detune = 0.03;
    crash.noise = 0.6;
    crash.bandHz = 5000.0;
    crash.bandQ = 0.5;
    crash.highPassHz = 2500.0;
    crash.decaySeconds = 0.06;
    crash.tailLevel = 0.6;
    crash.tailDecaySeconds = 0.6;
    crash.brightHz = 12000.0;
    crash.lengthSeconds = 1.5;
    add(t, f, "Crash Vibe.wav", crash);

    // Derived from the crash: detune 0.03 and bandQ 0.5 are kept, while the higher scale, the
    // filters and a tail decay halved from 0.6 to 0.3 make it smaller and shorter.
    crash.scale = 1.4;
    crash.extraPartials = 6;
    crash.noise = 0.5;
    crash.bandHz = 7000.0;
    crash.highPassHz = 4000.0;
    crash.decaySeconds = 0.04;
    crash.tailLevel = 0.5;
    crash.tailDecaySeconds = 0.3;
    crash.brightHz = 15000.0;
    crash.lengthSeconds = 0.9;
    add(t, f, "Cymbal Splash.wav", crash);
}
} // namespace

// The one function here visible outside the file, as the rooms and helpers sit in an unnamed
// namespace. The call order puts the Wood Room entries ahead of the Vibe Room ones.
void addDrumforge(SoundTable& t)
{
    addWoodRoom(t);
    addVibeRoom(t);
}

} // namespace zarvo::sounds
