/*
 * Turns the peaks of the pads' own outputs into bar heights. follow reads the peaks and stores the
 * heights in shown; paint draws what follow last stored, so a bar moves only after follow has run
 * and the grid is repainted.
 */
#include "editor/widgets/PadOutputLevels.h"
#include "editor/widgets/Palette.h"
#include <cmath>

namespace
{
constexpr int barWidth = 3;
constexpr int barInset = 4; // from the cell's right, top and bottom edges
} // namespace

float PadOutputLevels::share(float peak)
{
    // Written as a negation so that NaN counts as silence too. A peak of 0.5 is about -6 dB, which
    // gives (-6 + 48) / 48, or 0.87.
    if (!(peak > 0.0f))
        return 0.0f;
    const float db = 20.0f * std::log10(peak);
    return juce::jlimit(0.0f, 1.0f, (db - floorDb) / -floorDb);
}

bool PadOutputLevels::follow(const ZarvoProcessor& processor)
{
    bool moved = false;
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        const int output = processor.padOutput(pad);
        const float level =
            output > zv::mainOutput && output <= zv::numPads
                ? share(processor.engine.padOutputs.level[static_cast<std::size_t>(output - 1)].load())
                : 0.0f;
        auto& bar = shown[static_cast<std::size_t>(pad)];
        // Small changes wait until they add up to more than visibleStep; the second test lets a
        // bar already below that step empty fully when the level reaches 0.
        if (std::abs(level - bar) > visibleStep || (level == 0.0f && bar != 0.0f))
        {
            bar = level;
            moved = true;
        }
    }
    return moved;
}

void PadOutputLevels::paint(juce::Graphics& g, const ZarvoProcessor& processor, int pad,
                            juce::Rectangle<int> cell) const
{
    if (processor.padOutput(pad) == zv::mainOutput)
        return;
    const auto track = juce::Rectangle<int>(cell.getRight() - barInset - barWidth, cell.getY() + barInset,
                                            barWidth, std::max(cell.getHeight() - 2 * barInset, 0))
                           .toFloat();
    g.setColour(qxui::col::border);
    g.fillRect(track);
    const float h = track.getHeight() * shown[static_cast<std::size_t>(pad)];
    g.setColour(qxui::col::amber);
    g.fillRect(track.withTop(track.getBottom() - h));
}
