#pragma once
#include "processor/PluginProcessor.h"
#include <string>

// A state with every part in use, and the means to damage its text, shared by
// the state, kit and fuzz tests.
namespace statetest
{

// Every parameter at an odd value (on/off and choice parameters between their
// steps too, as a host may set them), all eight patterns of differing lengths
// with every step field used, row mutes, two files on every pad layer, a
// break, a selection and a MIDI map. The same seed gives the same state.
void fillEverything(ZarvoProcessor& p, int seed);

// Every parameter at a normalised value drawn from the seed.
void setOddValues(ZarvoProcessor& p, int seed);

juce::MemoryBlock saveState(ZarvoProcessor& p);

// The XML text inside a state blob, and a blob framed around any bytes the
// way copyXmlToBinary frames its text (so damage reaches the text parser).
std::string blobText(const juce::MemoryBlock& blob);
juce::MemoryBlock frameText(const std::string& text);

// Replaces the value of the first attribute called name (as name="...") with
// the given raw bytes; false when there is no such attribute.
bool replaceAttribute(std::string& text, const std::string& name, const std::string& value);

} // namespace statetest
