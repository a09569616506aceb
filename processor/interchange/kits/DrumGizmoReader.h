#pragma once
#include "processor/interchange/kits/ImportedKit.h"

namespace zarvo
{

// A DrumGizmo kit: drumkit.xml names each instrument's instrument.xml, whose
// samples (graded by their power) become velocity layers, and the midimap.xml
// beside it gives each instrument its note. Of a sample's microphone channels
// the preferred pair is taken (wanted names, else the overhead pair, else the
// first two); the pad plays the files those channels are in.
ImportedKit readDrumGizmoKit(const juce::File& drumkitXml, const juce::StringArray& wantedChannels = {});

// True when the document's root is DrumGizmo's.
bool isDrumGizmoKitXml(const juce::XmlElement& root);

// Samples of one instrument become at most this many velocity layers.
inline constexpr int drumGizmoLayers = 8;

} // namespace zarvo
