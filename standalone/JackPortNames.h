#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{
// Names the output ports of this app's JACK client: "pad_1_L" ... "pad_16_R"
// for ports 3..34 while the pad outputs are live (each keeps its JUCE name
// "out_N" as an alias, so connections made by that name still find it), or
// back to "out_N". JUCE's device keeps its client to itself, so this opens a
// short-lived client of its own through libjack, loaded at run time as JUCE
// loads it: without libjack or a server nothing happens. Message thread; the
// call takes a few milliseconds. Returns how many ports were renamed.
int nameJackOutputPorts(const juce::String& clientBase, bool padNames);
} // namespace zarvo
