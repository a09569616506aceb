#pragma once

#include "processor/library/BuiltInSounds.h"
#include "processor/library/synth/Clap.h"
#include "processor/library/synth/Cowbell.h"
#include "processor/library/synth/FmBell.h"
#include "processor/library/synth/Kick.h"
#include "processor/library/synth/Laser.h"
#include "processor/library/synth/Metal.h"
#include "processor/library/synth/Modal.h"
#include "processor/library/synth/NoiseSweep.h"
#include "processor/library/synth/Pluck.h"
#include "processor/library/synth/Rain.h"
#include "processor/library/synth/Rim.h"
#include "processor/library/synth/Scratch.h"
#include "processor/library/synth/Shaker.h"
#include "processor/library/synth/Shimmer.h"
#include "processor/library/synth/Snare.h"
#include "processor/library/synth/TapeStop.h"
#include "processor/library/synth/Tom.h"

// The sounds of each factory kit's pack, one file per pack family.
namespace zarvo::sounds
{

void addBoomBap(SoundTable& table);
void addDuska(SoundTable& table);
void addFrosta(SoundTable& table);
void addDrumforge(SoundTable& table);
void addTrap(SoundTable& table);
void addLofi(SoundTable& table);
void addHouse(SoundTable& table);
void addBreakChop(SoundTable& table);

// The renderer of each kind of spec, so one call adds any kind of sound.
inline synth::Audio renderSpec(const synth::KickSpec& s, uint32_t seed)
{
    return synth::renderKick(s, seed);
}
inline synth::Audio renderSpec(const synth::SnareSpec& s, uint32_t seed)
{
    return synth::renderSnare(s, seed);
}
inline synth::Audio renderSpec(const synth::ClapSpec& s, uint32_t seed)
{
    return synth::renderClap(s, seed);
}
inline synth::Audio renderSpec(const synth::RimSpec& s, uint32_t seed)
{
    return synth::renderRim(s, seed);
}
inline synth::Audio renderSpec(const synth::MetalSpec& s, uint32_t seed)
{
    return synth::renderMetal(s, seed);
}
inline synth::Audio renderSpec(const synth::ShakerSpec& s, uint32_t seed)
{
    return synth::renderShaker(s, seed);
}
inline synth::Audio renderSpec(const synth::TomSpec& s, uint32_t seed)
{
    return synth::renderTom(s, seed);
}
inline synth::Audio renderSpec(const synth::ModalSpec& s, uint32_t seed)
{
    return synth::renderModal(s, seed);
}
inline synth::Audio renderSpec(const synth::CowbellSpec& s, uint32_t seed)
{
    return synth::renderCowbell(s, seed);
}
inline synth::Audio renderSpec(const synth::PluckSpec& s, uint32_t seed)
{
    return synth::renderPluck(s, seed);
}
inline synth::Audio renderSpec(const synth::FmBellSpec& s, uint32_t seed)
{
    return synth::renderFmBell(s, seed);
}
inline synth::Audio renderSpec(const synth::NoiseSweepSpec& s, uint32_t seed)
{
    return synth::renderNoiseSweep(s, seed);
}
inline synth::Audio renderSpec(const synth::LaserSpec& s, uint32_t seed)
{
    return synth::renderLaser(s, seed);
}
inline synth::Audio renderSpec(const synth::ScratchSpec& s, uint32_t seed)
{
    return synth::renderScratch(s, seed);
}
inline synth::Audio renderSpec(const synth::RainSpec& s, uint32_t seed)
{
    return synth::renderRain(s, seed);
}
inline synth::Audio renderSpec(const synth::ShimmerSpec& s, uint32_t seed)
{
    return synth::renderShimmer(s, seed);
}
inline synth::Audio renderSpec(const synth::TapeStopSpec& s, uint32_t seed)
{
    return synth::renderTapeStop(s, seed);
}

// Adds folder/name made from spec.
template <typename Spec>
void add(SoundTable& table, const juce::String& folder, const char* name, const Spec& spec)
{
    table.push_back({folder + "/" + name, [spec](uint32_t seed) { return renderSpec(spec, seed); }});
}

// Adds a cymbal played backwards, swelling into its hit.
void addReversed(SoundTable& table, const juce::String& folder, const char* name,
                 const synth::MetalSpec& spec);

// Modes of a struck bell (the minor-third bell's classic ratios), for the bell-like sounds.
std::vector<synth::Mode> bellModes(double decaySeconds);

} // namespace zarvo::sounds
