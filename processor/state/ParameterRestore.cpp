#include "processor/state/ParameterRestore.h"
#include <cmath>
#include <map>

namespace zarvo
{

namespace
{
// The layout AudioProcessorValueTreeState writes: one PARAM child a parameter.
const juce::Identifier paramTag{"PARAM"}, idAttr{"id"}, valueAttr{"value"};

// How far a parameter may sit from its stored value and count as on it: the
// float rounding of a range's mapping (a skewed range maps a plain value back
// a step of 1e-7 away), far below the finest step of any parameter.
constexpr float onValueTolerance = 1.0e-6f;
} // namespace

void restoreParameters(juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& tree)
{
    std::map<juce::String, float> stored;
    for (const auto& child : tree)
        if (child.hasType(paramTag) && child.hasProperty(valueAttr))
            stored.emplace(child.getProperty(idAttr).toString(),
                           static_cast<float>(child.getProperty(valueAttr)));

    parameters.replaceState(tree);

    for (auto* param : parameters.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(param);
        if (ranged == nullptr)
            continue;
        const auto found = stored.find(ranged->getParameterID());
        const float target =
            found != stored.end() ? ranged->convertTo0to1(found->second) : ranged->getDefaultValue();
        if (std::abs(ranged->getValue() - target) > onValueTolerance)
            ranged->setValueNotifyingHost(target);
    }
}

} // namespace zarvo
