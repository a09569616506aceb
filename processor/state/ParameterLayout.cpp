/*
 * Expands the rows of padParamTable and globalParamTable into JUCE parameter objects. createLayout
 * walks the tables, makeParameter picks the JUCE class from the row's kind, and rangeOf turns the
 * row's limits, step and centre into a range. The order of the pushes is the order of the
 * parameters, and the IDs given here are the keys under which values are stored, so both matter to
 * hosts and saved states.
 */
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
    // JUCE maps a value to ((v - min) / (max - min)) ^ skew; setting that to 0.5 at the centre and
    // solving for skew gives this. For attack, 0 to 200 with centre 20, it is log(0.5) / log(0.1),
    // about 0.30.
    return static_cast<float>(std::log(0.5) / std::log((centre - min) / (max - min)));
}

// False for linear rows too, because comparisons with NaN fail. A centre on either limit would put
// log(0) or log(1) into the skew.
bool hasCentre(const ParamEntry& entry)
{
    return entry.centre > entry.min && entry.centre < entry.max;
}

juce::NormalisableRange<float> rangeOf(const ParamEntry& entry)
{
    const float skew = hasCentre(entry) ? skewForCentre(entry.min, entry.max, entry.centre) : 1.0f;
    return {static_cast<float>(entry.min), static_cast<float>(entry.max), static_cast<float>(entry.step), skew};
}

juce::StringArray textsOf(const ChoiceList& list)
{
    juce::StringArray texts;
    for (int i = 0; i < list.size; ++i)
        texts.add(list.items[i]);
    return texts;
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter(const ParamEntry& entry, const juce::String& id,
                                                          const juce::String& name)
{
    const juce::ParameterID paramId{id, parameterVersion};
    switch (entry.kind)
    {
    case ParamKind::Float:
    {
        // Copied out so that the lambda holds the function itself and no reference to entry.
        const auto toText = entry.text;
        return std::make_unique<juce::AudioParameterFloat>(
            paramId, name, rangeOf(entry), static_cast<float>(entry.defaultValue),
            juce::AudioParameterFloatAttributes().withStringFromValueFunction([toText](float v, int)
                                                                              { return toText(v); }));
    }
    case ParamKind::Choice:
        return std::make_unique<juce::AudioParameterChoice>(paramId, name, textsOf(entry.choices),
                                                            static_cast<int>(entry.defaultValue));
    case ParamKind::Bool:
        return std::make_unique<juce::AudioParameterBool>(paramId, name, entry.defaultValue > 0.5);
    case ParamKind::Int:
        return std::make_unique<juce::AudioParameterInt>(paramId, name, static_cast<int>(entry.min),
                                                         static_cast<int>(entry.max),
                                                         static_cast<int>(entry.defaultValue));
    }
    // Reached only if kind holds none of the four enumerators; the result is then a null pointer.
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
        for (const auto& entry : padParamTable)
            parameters.push_back(makeParameter(entry, pid(pad, entry.id), namePrefix + entry.name));
    }

    for (const auto& entry : globalParamTable)
        parameters.push_back(makeParameter(entry, entry.id, entry.name));

    return {parameters.begin(), parameters.end()};
}
} // namespace zarvo
