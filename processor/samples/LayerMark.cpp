#include "processor/samples/LayerMark.h"

namespace zarvo
{

bool isLayerMark(const juce::String& path)
{
    return path.startsWith(layerMarkPrefix);
}

juce::String makeLayerMark(const juce::String& name)
{
    // One line: the mark travels in newline-joined pad file lists.
    return juce::String(layerMarkPrefix) + name.removeCharacters("\r\n");
}

juce::String layerMarkName(const juce::String& path)
{
    return isLayerMark(path) ? path.substring(juce::String(layerMarkPrefix).length()) : juce::String();
}

} // namespace zarvo
