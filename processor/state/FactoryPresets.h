#pragma once
#include <juce_core/juce_core.h>
#include <optional>
#include <utility>
#include <vector>

namespace zarvo
{

// One pad of a factory kit; files are relative to the library folder.
struct KitPad
{
    std::optional<juce::String> file;
    bool family = false;
    bool is808 = false;
    std::optional<juce::String> layer2;
};

struct Preset
{
    juce::String name;
    std::vector<KitPad> pads;
    std::vector<std::pair<juce::String, float>> params; // plain units, applied in order
    int genre = 0;
    float variation = 0.0f;
    std::optional<juce::String> breakFile;
    float tempo = 92.0f;
};

// The built-in kits behind the host's program list, built on first use.
const std::vector<Preset>& factoryPresets();

} // namespace zarvo
