#pragma once

#include "processor/library/synth/Kick.h"
#include "processor/library/synth/Snare.h"

namespace zarvo::synth
{

// Velocity layers of a multi-sampled drum, soft to hard; their files carry the letters
// A, B, C in this order.
constexpr int drumforgeVelocities = 3;

// The letter of a velocity layer in a file name.
char drumforgeLetter(int velocity) noexcept;

// One velocity layer (0 soft .. 2 hard) and round robin of a kick: harder hits are louder,
// brighter, more driven and start higher; round robins differ a little in pitch, decay and
// noise.
Audio renderDrumforgeKick(const KickVoicing& base, int velocity, int roundRobin, uint32_t seed);

// The same for a snare: harder hits crack more and their wires ring brighter.
Audio renderDrumforgeSnare(const SnareVoicing& base, int velocity, int roundRobin, uint32_t seed);

} // namespace zarvo::synth
