#pragma once
#include "processor/PluginProcessor.h"
#include <utility>
#include <vector>

namespace zarvo
{
// A ready-made setting of the whole lo-fi bus, one button on the LO-FI page.
struct LofiRecipe
{
    juce::String name;
    // Parameter ID and value in the parameter's own units, in the order they are set.
    std::vector<std::pair<juce::String, float>> values;
};

// The six recipes, built on first use and shared by every editor.
const std::vector<LofiRecipe>& lofiRecipes();

// Message thread: sets every value of the recipe as a user change the host
// hears about, then posts "Lo-fi: <name>" as the status line. IDs the tree
// does not hold are passed over. The pads' lo-fi routing is left alone.
void applyLofiRecipe(ZarvoProcessor& processor, const LofiRecipe& recipe);

// Message thread: tells whether every value of a recipe is still in place, as
// applying it left the parameters (snapped to their steps). The parameters are
// found once, when it is made.
class LofiRecipeMark
{
public:
    LofiRecipeMark(juce::AudioProcessorValueTreeState& parameters, const LofiRecipe& recipe);
    bool inPlace() const;

private:
    // Each parameter with the normalised value the recipe leaves in it.
    std::vector<std::pair<juce::RangedAudioParameter*, float>> held;
};
} // namespace zarvo
