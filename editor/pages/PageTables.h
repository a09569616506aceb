#pragma once
#include "editor/PluginEditor.h"
#include <initializer_list>

// Small layout tables shared by the effect pages.
namespace zarvo
{
// The per-pad columns of the DISTORSIONE, LO-FI and MIX pages: 16 columns
// 72 px apart, pad 1 at the left.
constexpr int padColumnLeft = 22;
constexpr int padColumnStep = 72;
constexpr int padColumnX(int padIndex)
{
    return padColumnLeft + padColumnStep * padIndex;
}

// One knob of a row: its parameter, its name and the x its box is placed at.
struct KnobCell
{
    const char* paramId;
    const char* label;
    int x;
};

// A row of knobs sharing a top, a diameter and a colour, built left to right.
inline void knobRow(ZarvoEditor& editor, ZarvoPage& page, std::initializer_list<KnobCell> cells, int y,
                    int diameter, juce::Colour colour)
{
    for (const auto& cell : cells)
        editor.knob(page, cell.paramId, cell.label, colour, cell.x, y, diameter);
}
} // namespace zarvo
