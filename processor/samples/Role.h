#pragma once

namespace zarvo
{

// What a pad's sound is, as far as pattern generation, factory kits and the
// editor's colours are concerned.
enum class Role
{
    Kick = 0,
    Snare = 1,
    Rim = 2,
    Clap = 3,
    HatClosed = 4,
    HatOpen = 5,
    Cymbal = 6,
    Tom = 7,
    Perc = 8,
    Bass = 9,
    Fx = 10,
    None = 11
};

} // namespace zarvo
