#pragma once
#include "processor/samples/Role.h"
#include <juce_core/juce_core.h>

namespace zarvo
{

// What a General MIDI drum note plays, a little finer than a pad's role:
// a drum part needs a crash and a ride, a pedal hat and a closed one.
enum class DrumPart
{
    Kick,
    Snare,
    Rim,
    Clap,
    HatClosed,
    HatPedal,
    HatOpen,
    TomLow,
    TomMid,
    TomHigh,
    Crash,
    Ride,
    Perc,
    None
};

// The part a note of the General MIDI drum map (35-81) plays; None outside it.
DrumPart drumPartForNote(int note) noexcept;

// The pad role that plays a part (crash and ride are cymbals, every hat but
// the open one is closed, toms are toms); None stays None.
Role roleForDrumPart(DrumPart part) noexcept;

// The part an instrument plays, from its name ("Hat Open", "Floor Tom",
// "Kick 2"): the words drum kits use first, then the pad role-from-name rule.
DrumPart drumPartForName(const juce::String& name);

// How much a drum part needs the part, 0 first: one kick, one snare, the hats,
// toms and cymbals before the rest. Kit imports that hold more instruments than
// pads keep the most needed.
int drumPartPriority(DrumPart part) noexcept;

} // namespace zarvo
