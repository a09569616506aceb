#include "editor/widgets/Palette.h"
#include <array>

namespace qxui::col
{
juce::Colour role(int roleIndex)
{
    // CASSA, RULLANTE, RIM, SNAP, HAT, HAT APERTO, PIATTO, TOM, PERC, 808, FX, no role.
    static const std::array<juce::Colour, 12> colours{
        juce::Colour(0xFFD04A3Au), juce::Colour(0xFFE8862Au), juce::Colour(0xFFD4A516u),
        juce::Colour(0xFFE0C068u), juce::Colour(0xFF7D8F3Cu), juce::Colour(0xFFA3B55Au),
        juce::Colour(0xFF4FA59Au), juce::Colour(0xFF5B86C4u), juce::Colour(0xFF9A83C4u),
        juce::Colour(0xFFC75A8Au), juce::Colour(0xFF8B8F86u), juce::Colour(0xFF3A3F45u)};
    const auto last = static_cast<int>(colours.size()) - 1;
    const auto index = roleIndex < 0 || roleIndex > last ? last : roleIndex;
    return colours[static_cast<std::size_t>(index)];
}
} // namespace qxui::col
