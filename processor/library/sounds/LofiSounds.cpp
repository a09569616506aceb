/*
 * Fills the table with the "Zarvo Lo-Fi Dusty" pack, one add call for each sound. As add copies
 * the voicing, each family reuses one object and later sounds inherit what they don't assign. The
 * hats form the longest such chain, with four sounds built on one another, so an edit to an early
 * hat can reach the later ones. Rendering happens only when a stored function is called with a
 * seed.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

// Warm tape and worn vinyl: rounded kicks, dull snares, crunchy hats and soft congas.
void addLofi(SoundTable& t)
{
    const juce::String f = "Zarvo Lo-Fi Dusty";

    synth::KickVoicing kick;
    kick.pitchHz = 52.0;
    kick.startHz = 140.0;
    kick.sweepSeconds = 0.04;
    kick.holdSeconds = 0.03;
    kick.decaySeconds = 0.2;
    kick.lengthSeconds = 0.55;
    kick.click = 0.3;
    kick.clickHz = 2000.0;
    kick.knock = 0.3;
    kick.drive = 1.7;
    kick.brightHz = 4500.0;
    kick.room = 0.1;
    add(t, f, "Kick Tape.wav", kick);

    // Sweep, hold and click frequency stay at 0.04 s, 0.03 s and 2000 Hz from Kick Tape. Knock and
    // room are set to 0.0 because that kick turned them on.
    kick.pitchHz = 47.0;
    kick.startHz = 120.0;
    kick.decaySeconds = 0.25;
    kick.lengthSeconds = 0.6;
    kick.click = 0.2;
    kick.knock = 0.0;
    kick.drive = 1.2;
    kick.brightHz = 3500.0;
    kick.room = 0.0;
    add(t, f, "Kick Vinyl.wav", kick);

    synth::SnareVoicing snare;
    snare.toneHz = 185.0;
    snare.noiseLevel = 0.85;
    snare.noiseHz = 2800.0;
    snare.noiseDecaySeconds = 0.15;
    snare.snap = 0.2;
    snare.drive = 2.6;
    snare.brightHz = 6000.0;
    snare.room = 0.2;
    snare.lengthSeconds = 0.35;
    add(t, f, "Snare Tape.wav", snare);

    // Each field used by Snare Tape is assigned again, including room, which would otherwise stay
    // at 0.2.
    snare.toneHz = 200.0;
    snare.noiseLevel = 0.8;
    snare.noiseHz = 2500.0;
    snare.noiseDecaySeconds = 0.12;
    snare.snap = 0.1;
    snare.drive = 2.0;
    snare.brightHz = 5000.0;
    snare.room = 0.0;
    snare.lengthSeconds = 0.3;
    add(t, f, "Snare Vinyl.wav", snare);

    synth::RimVoicing rim;
    rim.highHz = 1500.0;
    rim.lowHz = 450.0;
    rim.decaySeconds = 0.02;
    rim.click = 0.3;
    rim.drive = 2.5;
    rim.brightHz = 6000.0;
    rim.lengthSeconds = 0.13;
    add(t, f, "Rim Tape.wav", rim);

    rim.highHz = 1800.0;
    rim.lowHz = 520.0;
    rim.decaySeconds = 0.016;
    rim.click = 0.4;
    // Body is set for this rim only, and Rim Tape keeps the default. The length of 0.13 s carries
    // over from it.
    rim.body = 0.2;
    rim.drive = 2.0;
    rim.brightHz = 6500.0;
    add(t, f, "Rim Vinyl.wav", rim);

    synth::MetalVoicing hat;
    hat.scale = 0.9;
    hat.noise = 0.35;
    hat.bandHz = 7000.0;
    hat.highPassHz = 5000.0;
    hat.decaySeconds = 0.025;
    hat.brightHz = 8500.0;
    hat.drive = 1.5;
    hat.lengthSeconds = 0.14;
    add(t, f, "Hat Tape.wav", hat);

    // Drive isn't assigned here, so it stays at the 1.5 of Hat Tape.
    hat.scale = 0.85;
    hat.noise = 0.5;
    hat.bandHz = 6000.0;
    hat.highPassHz = 4500.0;
    hat.decaySeconds = 0.04;
    hat.brightHz = 8000.0;
    hat.lengthSeconds = 0.2;
    add(t, f, "Hat Vinyl.wav", hat);

    // Brightness isn't assigned, so this hat takes the 8000 Hz of Hat Vinyl and not the 8500 Hz of
    // Hat Tape.
    hat.scale = 1.0;
    hat.noise = 0.3;
    hat.bandHz = 8500.0;
    hat.highPassHz = 6500.0;
    hat.decaySeconds = 0.02;
    hat.drive = 3.0;
    hat.lengthSeconds = 0.12;
    add(t, f, "Hat Crunch.wav", hat);

    hat.scale = 0.9;
    hat.bandHz = 6500.0;
    hat.highPassHz = 5500.0;
    hat.decaySeconds = 0.012;
    // Drive has to come down again here, or the 3.0 of Hat Crunch would carry over. Noise does
    // carry over, at 0.3.
    hat.drive = 1.2;
    hat.brightHz = 7000.0;
    hat.lengthSeconds = 0.1;
    add(t, f, "Hat Muted.wav", hat);

    synth::TomVoicing tom;
    tom.pitchHz = 88.0;
    tom.decaySeconds = 0.24;
    tom.drive = 1.5;
    tom.brightHz = 4000.0;
    tom.lengthSeconds = 0.47;
    add(t, f, "Tom Tape Low.wav", tom);
    // As the pitch rises over the three toms, decay and length shrink: 88 Hz has 0.24 and 0.47 s,
    // 118 Hz has 0.2 and 0.42 s, 152 Hz has 0.17 and 0.38 s. Drive and brightness are shared.
    tom.pitchHz = 118.0;
    tom.decaySeconds = 0.2;
    tom.lengthSeconds = 0.42;
    add(t, f, "Tom Tape Mid.wav", tom);
    tom.pitchHz = 152.0;
    tom.decaySeconds = 0.17;
    tom.lengthSeconds = 0.38;
    add(t, f, "Tom Tape High.wav", tom);

    // A separate TomVoicing, so its slap, zero stick and small start ratio stay out of the toms.
    synth::TomVoicing conga;
    conga.pitchHz = 200.0;
    conga.startRatio = 1.12;
    conga.sweepSeconds = 0.015;
    conga.decaySeconds = 0.12;
    conga.stick = 0.0;
    conga.slap = 0.5;
    conga.drive = 1.0;
    conga.brightHz = 5000.0;
    conga.lengthSeconds = 0.3;
    add(t, f, "Conga Dusty.wav", conga);

    synth::MetalVoicing ride;
    ride.scale = 1.1;
    ride.extraPartials = 6;
    ride.noise = 0.25;
    ride.bandHz = 6500.0;
    ride.highPassHz = 3500.0;
    ride.decaySeconds = 0.05;
    ride.tailLevel = 0.65;
    ride.tailDecaySeconds = 0.5;
    ride.bell = 0.3;
    ride.bellHz = 560.0;
    ride.brightHz = 8000.0;
    ride.drive = 1.4;
    ride.lengthSeconds = 1.3;
    add(t, f, "Ride Tape.wav", ride);
}

} // namespace zarvo::sounds
