#pragma once
#include <cstddef>
#include <juce_core/juce_core.h>

namespace zarvo
{

// Strict UTF-8: shortest forms only, no surrogate halves, nothing past
// U+10FFFF and no NUL byte. JUCE's own check lets overlong and surrogate forms
// through, and its string walkers step past the end of a truncated sequence,
// so every text from a state, a kit or a settings file passes here first.
bool isWellFormedUtf8(const char* data, std::size_t size) noexcept;

// The same check on a string's bytes, read up to its terminator without
// walking it as characters.
bool isWellFormedText(const juce::String& text) noexcept;

// The length of a string's UTF-8 bytes, counted without decoding them.
std::size_t rawByteCount(const juce::String& text) noexcept;

} // namespace zarvo
