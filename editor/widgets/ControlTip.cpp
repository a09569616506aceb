/*
 * Formats the text fragments that make up a control's tooltip, and since joinTip drops empty ones,
 * callers can pass optional fragments without checking them first.
 */
#include "editor/widgets/ControlTip.h"

namespace qxui
{
namespace
{
constexpr int maxValueTextLength = 32;
// The escaped bytes are the UTF-8 form of the middle dot, so joinTip has to decode them with
// fromUTF8.
const char* const partSeparator = " \xc2\xb7 ";
} // namespace

juce::String joinTip(std::initializer_list<juce::String> parts)
{
    juce::StringArray kept;
    for (const auto& part : parts)
        if (part.isNotEmpty())
            kept.add(part);
    return kept.joinIntoString(juce::String::fromUTF8(partSeparator));
}

juce::String rangeTip(const juce::RangedAudioParameter& parameter)
{
    return "da " + parameter.getText(0.0f, maxValueTextLength) + " a " +
           parameter.getText(1.0f, maxValueTextLength);
}

juce::String choicesTip(const juce::StringArray& options)
{
    return options.joinIntoString(" / ");
}

juce::String controllerTip(const LearnLink& link)
{
    const int cc = link.cc();
    return cc >= 0 ? "CC " + juce::String(cc) : juce::String();
}
} // namespace qxui
