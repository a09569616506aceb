/*
 * Stores a pad's output as an attribute and reads it back, treating a number outside the pad range
 * as the main mix in both directions.
 */
#include "processor/routing/PadOutputState.h"
#include "processor/engine/PadOutputs.h"

namespace zarvo
{

namespace
{
const juce::Identifier outAttr{"out"};
} // namespace

void writePadOutput(juce::ValueTree& padElement, int output)
{
    if (output > zv::mainOutput && output <= zv::numPads)
        padElement.setProperty(outAttr, output, nullptr);
    else
        padElement.removeProperty(outAttr, nullptr);
}

int readPadOutput(const juce::ValueTree& padElement)
{
    const auto text = padElement.getProperty(outAttr).toString().trim();
    // The two-digit limit keeps getIntValue from overflowing. "07" reads as 7, "-1" and "3.5" fail
    // here, and "99" passes but fails the range check below.
    if (text.isEmpty() || !text.containsOnly("0123456789") || text.length() > 2)
        return zv::mainOutput;
    const int output = text.getIntValue();
    return output > zv::mainOutput && output <= zv::numPads ? output : zv::mainOutput;
}

juce::String padOutputName(int output)
{
    return output > zv::mainOutput && output <= zv::numPads ? "OUT " + juce::String(output)
                                                            : juce::String("MAIN");
}

} // namespace zarvo
