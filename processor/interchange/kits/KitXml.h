#pragma once
#include <juce_core/juce_core.h>
#include <memory>

namespace zarvo
{

// Largest kit description read (drumkit.xml, instrument.xml, midimap.xml).
inline constexpr juce::int64 maxKitXmlBytes = 8 * 1024 * 1024;

// Another program's kit document, checked by the state guard (size, UTF-8,
// depth, element count, no document type) before JUCE parses it. Unlike our
// own documents these keep their values as element text. Empty, with the
// reason in problem (Italian), when it cannot be read.
std::unique_ptr<juce::XmlElement> readKitXml(const juce::File& file, juce::String& problem);

// The trimmed text of the first child element named tag (case-blind), or fallback.
juce::String childText(const juce::XmlElement& parent, const char* tag, const juce::String& fallback = {});
// childText as a finite number, or fallback.
double childNumber(const juce::XmlElement& parent, const char* tag, double fallback);

} // namespace zarvo
