/*
 * Draws a sample's waveform with its start marker, slice lines, the slice being played and two
 * lines of text. Setters store a value and ask for a repaint only when it differs, so they can be
 * called repeatedly at little cost. Paint does all the drawing from that state, using a cache of
 * one low/high pair per pixel column. The cache is cleared when the sample changes and rebuilt by
 * paint when its size does not match the width.
 */
#include "editor/widgets/WaveView.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr int minDrawnFrames = 4;         // shorter samples draw as "nessun campione"
constexpr int readsPerColumn = 64;        // frames read per column at most, evenly spaced
constexpr float amplitudeScale = 0.48f;   // of the wave band's height, for a full-peak sample
constexpr float minPeak = 0.05f;          // quiet samples are not blown up beyond this
constexpr float startShownAbove = 0.001f; // a start marker closer to 0 is not drawn
constexpr float cornerRadius = 6.0f;
constexpr int textInset = 8; // texts start this far from the sides
constexpr int stripTop = 3;  // the title strip starts this far down
constexpr int titleStrip = 14, infoStrip = 14;

// A 1 px line at a column position, on whole pixels so that it stays sharp.
float crisp(float column)
{
    return std::floor(static_cast<float>(WaveView::margin) + column);
}
} // namespace

WaveView::WaveView() : colour(qxui::col::oliva)
{
    // Lets clicks through to whatever lies behind, for this component and its children.
    setInterceptsMouseClicks(false, false);
}

void WaveView::setSample(std::shared_ptr<const zv::Sample> newSample)
{
    // Compares pointers, not contents: the same object handed in again is taken as unchanged and
    // keeps its cached peaks.
    if (newSample == sample)
        return;
    sample = std::move(newSample);
    peaks.clear();
    repaint();
}

void WaveView::setColour(juce::Colour newColour)
{
    if (newColour == colour)
        return;
    colour = newColour;
    peaks.clear();
    repaint();
}

void WaveView::setStart(float newStart)
{
    // Non-finite input has to be replaced before the clamp and the comparison, since NaN differs
    // from everything, itself included, and would cause a repaint on every call.
    newStart = juce::jlimit(0.0f, 1.0f, std::isfinite(newStart) ? newStart : 0.0f);
    if (newStart != start)
    {
        start = newStart;
        repaint();
    }
}

void WaveView::setReverse(bool shouldReverse)
{
    if (shouldReverse != reverse)
    {
        reverse = shouldReverse;
        repaint();
    }
}

void WaveView::setSlices(int count)
{
    count = std::max(count, 0);
    if (count != slices)
    {
        slices = count;
        repaint();
    }
}

void WaveView::setPlayHead(float position)
{
    // All invalid or negative positions become -1, the one value for no play head, so going from
    // -0.5 to -2 does not repaint.
    if (!std::isfinite(position) || position < 0.0f)
        position = -1.0f;
    if (position != playHead)
    {
        playHead = position;
        repaint();
    }
}

void WaveView::setTitle(const juce::String& newTitle)
{
    if (newTitle != title)
    {
        title = newTitle;
        repaint();
    }
}

void WaveView::setInfo(const juce::String& newInfo)
{
    if (newInfo != info)
    {
        info = newInfo;
        repaint();
    }
}

void WaveView::setEmptyText(const juce::String& newText)
{
    if (newText != emptyText)
    {
        emptyText = newText;
        repaint();
    }
}

juce::Rectangle<int> WaveView::titleArea() const
{
    return {textInset, stripTop, std::max(getWidth() - 2 * textInset, 0), titleStrip};
}

juce::Rectangle<int> WaveView::infoArea() const
{
    return {textInset, std::max(getHeight() - stripTop - infoStrip, 0),
            std::max(getWidth() - 2 * textInset, 0), infoStrip};
}

juce::Rectangle<int> WaveView::waveArea() const
{
    const int top = titleArea().getBottom();
    // Takes what is left between the two text strips: at height 100 the title ends at 17 and the
    // info starts at 83, leaving 66. A component too low for both gets height 0, never a negative
    // one.
    return {0, top, getWidth(), std::max(infoArea().getY() - top, 0)};
}

juce::Font WaveView::titleFont()
{
    return qxui::font(10.0f, true);
}

juce::Font WaveView::infoFont()
{
    return qxui::font(9.5f);
}

juce::Font WaveView::emptyFont()
{
    return qxui::font(11.0f);
}

void WaveView::buildPeaks(int columns)
{
    // Each pair starts at zero, so lo <= 0 <= hi holds whatever is read and each drawn column
    // touches the centre line.
    peaks.assign(static_cast<std::size_t>(std::max(columns, 0)), {0.0f, 0.0f});
    if (sample == nullptr || columns <= 0)
        return;
    // Wide integers, because len * k can exceed 32 bits: 10 million frames times 800 columns is 8
    // billion.
    const auto len = static_cast<long long>(sample->numFrames());
    const float* left = sample->left.data();
    // A right channel whose length differs from the left, such as an empty one, is not read; the
    // left then stands in for it, and the average below is just the left value.
    const float* right = sample->right.size() == sample->left.size() ? sample->right.data() : left;
    for (int k = 0; k < columns; ++k)
    {
        const auto from = len * k / columns;
        // Columns share out the frames without gaps: 10 frames over 4 columns give column 1 frames
        // 2 to 4. With fewer frames than columns the range would be empty, so it is widened to one
        // frame and neighbours repeat it.
        const auto to = std::min(std::max(len * (k + 1) / columns, from + 1), len);
        const auto step = std::max((to - from) / readsPerColumn, 1LL);
        auto& [lo, hi] = peaks[static_cast<std::size_t>(k)];
        for (auto i = from; i < to; i += step)
        {
            const float v = 0.5f * (left[i] + right[i]);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
}

void WaveView::paint(juce::Graphics& g)
{
    namespace col = qxui::col;
    const int w = getWidth();
    const int h = getHeight();
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(col::screen);
    g.fillRoundedRectangle(bounds, cornerRadius);
    g.setColour(col::border);
    g.drawRoundedRectangle(bounds.reduced(0.5f), cornerRadius, 1.0f);
    const auto band = waveArea();
    // A whole pixel, so that the 1 px centre line stays sharp; the waveform is drawn around the
    // same value.
    const float centre = std::floor(static_cast<float>(band.getCentreY()));
    g.setColour(col::grid);
    g.fillRect(
        juce::Rectangle<float>(static_cast<float>(margin), centre, static_cast<float>(w - 2 * margin), 1.0f));

    if (sample == nullptr || sample->numFrames() < minDrawnFrames)
    {
        g.setColour(col::dim);
        g.setFont(emptyFont());
        g.drawText(emptyText, band, juce::Justification::centred, true);
    }
    else
    {
        // At least 1 even at zero width. That makes a cleared cache always differ in size, which
        // is what triggers the rebuild after a new sample.
        const int columns = std::max(w - 9, 0) + 1;
        if (static_cast<int>(peaks.size()) != columns)
            buildPeaks(columns);
        // Normalises to the sample's own peak: in a band 100 high, a peak of 0.5 gives a scale of
        // 96, so that peak reaches 48 px from the centre. A peak of 0.01 is divided by 0.05
        // instead and stays small.
        const float scale =
            amplitudeScale * static_cast<float>(band.getHeight()) / std::max(sample->peak, minPeak);
        const float startColumn = start * static_cast<float>(columns);
        const auto faint = colour.withAlpha(static_cast<juce::uint8>(0x40));
        const auto strong = colour.withAlpha(static_cast<juce::uint8>(0xD9));
        for (int k = 0; k < columns; ++k)
        {
            const auto [lo, hi] = peaks[static_cast<std::size_t>(k)];
            // Reverse mirrors only the place of drawing: of 100 columns, the first one lands at
            // 99. The cache stays in sample order, so flipping needs no rebuild, and the faint
            // part before the start is still judged by k.
            const int drawn = reverse ? columns - 1 - k : k;
            const float top = centre - hi * scale;
            // The extra pixel keeps silent columns visible as a 1 px line.
            const float bottom = centre - lo * scale + 1.0f;
            g.setColour(static_cast<float>(k) < startColumn ? faint : strong);
            g.fillRect(juce::Rectangle<float>(static_cast<float>(margin + drawn), top, 1.0f, bottom - top));
        }
        if (start > startShownAbove)
        {
            // Mirrored like the columns, so that the marker stays at the edge between faint and
            // strong: a start of 0.25 shows at 0.75.
            const float marker = reverse ? 1.0f - start : start;
            g.setColour(col::amber);
            g.fillRect(juce::Rectangle<float>(crisp(marker * static_cast<float>(columns)), 3.0f, 1.0f,
                                              static_cast<float>(h - 6)));
        }
        if (slices > 0)
        {
            const float sliceWidth = static_cast<float>(columns) / static_cast<float>(slices);
            g.setColour(col::text.withAlpha(static_cast<juce::uint8>(0x2E)));
            // Starts at 1 because only the inner borders get a line: 8 slices draw 7.
            for (int k = 1; k < slices; ++k)
                g.fillRect(juce::Rectangle<float>(crisp(static_cast<float>(k) * sliceWidth), 3.0f, 1.0f,
                                                  static_cast<float>(h - 6)));
            // The play head shows only when there are slices. A position of 1.0 with 8 slices
            // would give index 8, so the index is held at the last slice, 7.
            if (playHead >= 0.0f)
            {
                // The whole slice that holds the play head is shaded.
                const int current =
                    std::min(static_cast<int>(playHead * static_cast<float>(slices)), slices - 1);
                g.setColour(col::amber.withAlpha(static_cast<juce::uint8>(0x40)));
                g.fillRect(juce::Rectangle<float>(static_cast<float>(margin) +
                                                      static_cast<float>(current) * sliceWidth,
                                                  2.0f, sliceWidth, static_cast<float>(h - 4)));
            }
        }
    }

    // Both texts come last, on top of the waveform, and are drawn even when there is no sample.
    if (title.isNotEmpty())
    {
        g.setColour(col::text.withAlpha(static_cast<juce::uint8>(0xD9)));
        g.setFont(titleFont());
        g.drawText(title, titleArea(), juce::Justification::centredLeft, true);
    }
    if (info.isNotEmpty())
    {
        g.setColour(col::dim);
        g.setFont(infoFont());
        g.drawText(info, infoArea(), juce::Justification::centredRight, true);
    }
}
