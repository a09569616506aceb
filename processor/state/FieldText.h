#pragma once
#include <cstddef>
#include <juce_core/juce_core.h>

namespace zarvo
{

// What single fields of a state or a kit may hold. Each check takes any
// string, well-formed or not, and reads only its bytes.

// An optional minus and one to nine digits: never more than an int holds.
bool isIntegerText(const juce::String& text) noexcept;

// A decimal number as JUCE writes one ("0.25", "-12", "1e-05"), at most 32
// characters, whose value is finite.
bool isFiniteNumberText(const juce::String& text);

// Letters, digits and underscores, 1 to 64 of them: a parameter ID.
bool isIdentifierText(const juce::String& text) noexcept;

// Well-formed UTF-8 of at most maxBytes without control characters.
bool isSingleLineText(const juce::String& text, std::size_t maxBytes) noexcept;

// A MIDI map: "controller:parameter" entries joined by ';' (letters, digits,
// '_', ':' and ';'), no digit run longer than an integer field, at most
// maxMidimapBytes.
inline constexpr std::size_t maxMidimapBytes = 16384;
bool isMidimapText(const juce::String& text) noexcept;

} // namespace zarvo
