/*
 * Builds bold or plain fonts from JUCE's names for the default faces, which resolve to typefaces
 * of the platform.
 */
#include "editor/widgets/Fonts.h"

namespace qxui
{
juce::Font font(float size, bool bold)
{
    return {juce::Font::getDefaultSansSerifFontName(), size, bold ? juce::Font::bold : juce::Font::plain};
}

juce::Font mono(float size, bool bold)
{
    return {juce::Font::getDefaultMonospacedFontName(), size, bold ? juce::Font::bold : juce::Font::plain};
}
} // namespace qxui
