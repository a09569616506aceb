#pragma once
#include <juce_graphics/juce_graphics.h>

namespace qxui
{
// The platform's default sans-serif face at the given height; nothing is embedded.
juce::Font font(float size, bool bold = false);
// The platform's default monospaced face at the given height.
juce::Font mono(float size, bool bold = false);
} // namespace qxui
