#pragma once
#include "processor/samples/Role.h"
#include "processor/sequencer/Pattern.h"
#include "processor/sequencer/Rng.h"
#include <array>
#include <cstdint>

// Message-thread tools that write whole patterns: clear lives on zv::Pattern,
// generation, variation and copying live here. Every word, flag and length is
// written with one atomic store, so the sequencer may keep playing meanwhile.

namespace zarvo
{

inline constexpr int generatedLength = 32;

// Template symbols, one per sixteenth step:
//   "x" hit 100        "X" accent 124      "o" soft 52
//   "g" ghost 44 at 60%                    "?" 84 at 50%
//   "r" reversed 96    "2" "3" "4" ratchets of 2, 3, 4 hits at 88, 84, 80
//   "." rest; any other character writes an empty step.
// Steps 0..31 of the row are written (the template repeats when shorter);
// steps 32..63 are left alone. With variation v > 0 a rest becomes a ghost
// (46 at 70%) with chance 0.06 v, and a hit has its velocity nudged by up to
// +-21 (kept within 20..127) with chance 0.25 v. With v <= 0 nothing is drawn.
void writeTrack(zv::Pattern& p, int row, const char* templ, pm::Rng& rng, float variation);

// Replaces the pattern by the genre's template (length 32, every other step
// off, row mutes kept), choosing each row's pad from the pads' roles.
void generatePattern(zv::Pattern& p, int genre, const std::array<Role, 16>& roles, unsigned seed,
                     float variation);

// Varies the pattern in place: empty steps may become ghosts, soft hits may
// drop out, hits may turn into ratchets. Amount 0 changes nothing.
void mutatePattern(zv::Pattern& p, unsigned seed, float amount);

// Makes to an exact copy of from: every step word, the row mutes and the length.
void copyPattern(const zv::Pattern& from, zv::Pattern& to);

// The word of one template symbol with no variation (0 for a rest or an unknown symbol).
std::uint32_t templateWord(char symbol);

} // namespace zarvo
