#pragma once

#include "processor/library/synth/Dsp.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace zarvo
{

// One file of the built-in library: where it goes, relative to the library folder, and how
// it is made from a seed (the seed comes from the path, so every file has its own noise).
struct BuiltInSound
{
    juce::String path;
    std::function<synth::Audio(uint32_t seed)> render;
};

using SoundTable = std::vector<BuiltInSound>;

// Every sound of the built-in library, built on first use and kept.
const SoundTable& builtInSounds();

// The seed of a sound: a hash of its relative path.
uint32_t soundSeed(const juce::String& path) noexcept;

} // namespace zarvo
