#include "processor/state/ParameterLayout.h"

#include <cmath>
#include <memory>
#include <vector>

namespace zarvo
{
namespace
{
// Version hint that hosts use to tell parameter sets of different releases apart.
constexpr int parameterVersion = 1;

// The skew that puts `centre` at the middle of the control.
float skewForCentre(double min, double max, double centre)
{
    return static_cast<float>(std::log(0.5) / std::log((centre - min) / (max - min)));
}

bool hasCentre(const ParamSpec& spec)
{
    return spec.centre > spec.min && spec.centre < spec.max;
}

juce::NormalisableRange<float> rangeOf(const ParamSpec& spec)
{
    const float skew = hasCentre(spec) ? skewForCentre(spec.min, spec.max, spec.centre) : 1.0f;
    return {static_cast<float>(spec.min), static_cast<float>(spec.max), static_cast<float>(spec.step), skew};
}

juce::StringArray textsOf(const ChoiceList& list)
{
    juce::StringArray texts;
    for (int i = 0; i < list.size; ++i)
        texts.add(list.items[i]);
    return texts;
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter(const ParamSpec& spec, const juce::String& id,
                                                          const juce::String& name)
{
    const juce::ParameterID paramId{id, parameterVersion};
    switch (spec.kind)
    {
    case ParamKind::Float:
    {
        const auto toText = spec.text;
        return std::make_unique<juce::AudioParameterFloat>(
            paramId, name, rangeOf(spec), static_cast<float>(spec.defaultValue),
            juce::AudioParameterFloatAttributes().withStringFromValueFunction([toText](float v, int)
                                                                              { return toText(v); }));
    }
    case ParamKind::Choice:
        return std::make_unique<juce::AudioParameterChoice>(paramId, name, textsOf(spec.choices),
                                                            static_cast<int>(spec.defaultValue));
    case ParamKind::Bool:
        return std::make_unique<juce::AudioParameterBool>(paramId, name, spec.defaultValue > 0.5);
    case ParamKind::Int:
        return std::make_unique<juce::AudioParameterInt>(paramId, name, static_cast<int>(spec.min),
                                                         static_cast<int>(spec.max),
                                                         static_cast<int>(spec.defaultValue));
    }
    jassertfalse;
    return {};
}
} // namespace

juce::String pid(int padIndex, const char* suffix)
{
    return "p" + juce::String(padIndex + 1) + "_" + suffix;
}

juce::StringArray divNames()
{
    return textsOf(divisions);
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.reserve(static_cast<size_t>(numParameters));

    for (int pad = 0; pad < numLayoutPads; ++pad)
    {
        const juce::String namePrefix = "Pad " + juce::String(pad + 1) + " ";
        for (const auto& spec : padParamTable)
            parameters.push_back(makeParameter(spec, pid(pad, spec.id), namePrefix + spec.name));
    }

    for (const auto& spec : globalParamTable)
        parameters.push_back(makeParameter(spec, spec.id, spec.name));

    return {parameters.begin(), parameters.end()};
}
} // namespace zarvo
