#pragma once
#include "processor/interchange/kits/ImportedKit.h"

namespace zarvo
{

// A Hydrogen drumkit.xml: each instrument with its layers (velocity range,
// gain, pitch) from its first component that has any, its gain and volume,
// pan, mute group and MIDI note. Layers that share one velocity range become
// round robins of one layer. Samples resolve inside the file's folder.
ImportedKit readHydrogenKit(const juce::File& drumkitXml);

// True when the document's root is Hydrogen's.
bool isHydrogenKitXml(const juce::XmlElement& root);

} // namespace zarvo
