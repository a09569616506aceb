/*
 * Gives the pack files one way to turn a voicing into a table entry. A pack function calls add
 * with a voicing, add stores a function holding a copy of it, and calling that function with a
 * seed picks the renderVoicing overload for the voicing's type, which forwards to the matching
 * synth renderer. The overload is chosen at compile time, so a voicing type with no overload fails
 * to build instead of giving a silent sound. The functions defined here are inline because several
 * source files include this header.
 */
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

// The renderer of each kind of voicing, so one call adds any kind of sound.
inline synth::Audio renderVoicing(const synth::KickVoicing& s, uint32_t seed)
{
    return synth::renderKick(s, seed);
}
inline synth::Audio renderVoicing(const synth::SnareVoicing& s, uint32_t seed)
{
    return synth::renderSnare(s, seed);
}
inline synth::Audio renderVoicing(const synth::ClapVoicing& s, uint32_t seed)
{
    return synth::renderClap(s, seed);
}
inline synth::Audio renderVoicing(const synth::RimVoicing& s, uint32_t seed)
{
    return synth::renderRim(s, seed);
}
// Hats, rides and crashes all come through this overload. Reversed cymbals don't: addReversed
// calls renderMetal itself, because it has to work on the audio before returning it.
inline synth::Audio renderVoicing(const synth::MetalVoicing& s, uint32_t seed)
{
    return synth::renderMetal(s, seed);
}
inline synth::Audio renderVoicing(const synth::ShakerVoicing& s, uint32_t seed)
{
    return synth::renderShaker(s, seed);
}
// Serves congas as well as toms, since both are described by a TomVoicing.
inline synth::Audio renderVoicing(const synth::TomVoicing& s, uint32_t seed)
{
    return synth::renderTom(s, seed);
}
inline synth::Audio renderVoicing(const synth::ModalVoicing& s, uint32_t seed)
{
    return synth::renderModal(s, seed);
}
inline synth::Audio renderVoicing(const synth::CowbellVoicing& s, uint32_t seed)
{
    return synth::renderCowbell(s, seed);
}
inline synth::Audio renderVoicing(const synth::PluckVoicing& s, uint32_t seed)
{
    return synth::renderPluck(s, seed);
}
inline synth::Audio renderVoicing(const synth::FmBellVoicing& s, uint32_t seed)
{
    return synth::renderFmBell(s, seed);
}
inline synth::Audio renderVoicing(const synth::NoiseSweepVoicing& s, uint32_t seed)
{
    return synth::renderNoiseSweep(s, seed);
}
inline synth::Audio renderVoicing(const synth::LaserVoicing& s, uint32_t seed)
{
    return synth::renderLaser(s, seed);
}
inline synth::Audio renderVoicing(const synth::ScratchVoicing& s, uint32_t seed)
{
    return synth::renderScratch(s, seed);
}
inline synth::Audio renderVoicing(const synth::RainVoicing& s, uint32_t seed)
{
    return synth::renderRain(s, seed);
}
inline synth::Audio renderVoicing(const synth::ShimmerVoicing& s, uint32_t seed)
{
    return synth::renderShimmer(s, seed);
}
// Put a new overload above the add template, as here. The call inside add finds functions of this
// namespace only if they are declared before it; later lookup goes by the argument's type, and so
// searches synth instead.
inline synth::Audio renderVoicing(const synth::TapeStopVoicing& s, uint32_t seed)
{
    return synth::renderTapeStop(s, seed);
}

// Adds folder/name made from voicing.
template <typename Voicing>
void add(SoundTable& table, const juce::String& folder, const char* name, const Voicing& voicing)
{
    // The voicing is captured by value, so the caller may change or destroy its own once add
    // returns. The folder and name are joined at once into a path such as "Zarvo Trap/Hat
    // Roll.wav". Entries are appended without a check for a path that is already there.
    table.push_back({folder + "/" + name, [voicing](uint32_t seed) { return renderVoicing(voicing, seed); }});
}

// Adds a cymbal played backwards, swelling into its hit.
void addReversed(SoundTable& table, const juce::String& folder, const char* name,
                 const synth::MetalVoicing& voicing);

// Modes of a struck bell (the minor-third bell's classic ratios), for the bell-like sounds.
std::vector<synth::Mode> bellModes(double decaySeconds);

} // namespace zarvo::sounds
