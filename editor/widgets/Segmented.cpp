/*
 * Draws a choice parameter as a grid of pills and sets it on a click. The selection is held as a
 * parameter index, and indexFor translates each option into one, for painting and for clicks
 * alike. A click writes only to the parameter; the attachment's callback then updates selected and
 * repaints, so host changes and clicks take the same path.
 */
#include "editor/widgets/Segmented.h"
#include "editor/widgets/ControlTip.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/LearnMenu.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
constexpr float cellCorner = 6.0f;
constexpr float hitSlack = Segmented::gap / 2.0f; // each cell takes half of the gaps around it
constexpr float overlayCorner = 5.0f;
constexpr float learningOutline = 2.0f;
constexpr juce::uint8 learningOutlineAlpha = 0x4C;
constexpr float boundDot = 5.0f;
constexpr float minTextScale = 0.8f;
} // namespace

Segmented::Segmented(juce::RangedAudioParameter* parameter, const juce::StringArray& optionLabels)
    : labels(optionLabels), accent(col::amber)
{
    learnMenuRequested = [this] { showLearnMenu(link, this); };
    if (parameter != nullptr)
    {
        // Without a parameter there is no attachment: index 0 stays selected and clicks do
        // nothing. The callback gets the value in the parameter's own range, so rounding it gives
        // the index.
        attachment = std::make_unique<juce::ParameterAttachment>(*parameter,
                                                                 [this](float value)
                                                                 {
                                                                     selected = juce::roundToInt(value);
                                                                     repaint();
                                                                 });
        // Runs the callback once, so selected holds the parameter's present value before the first
        // paint.
        attachment->sendInitialUpdate();
    }
}

Segmented::~Segmented() = default;

void Segmented::setRows(int newRows)
{
    // rows is a divisor in columns and cellArea, so it stays at least 1.
    rows = std::max(1, newRows);
    repaint();
}

void Segmented::setValueMap(std::vector<int> map)
{
    valueMap = std::move(map);
    repaint();
}

void Segmented::setAccent(juce::Colour colour)
{
    accent = colour;
    repaint();
}

void Segmented::setFontSize(float size)
{
    fontSize = size;
    repaint();
}

juce::String Segmented::getTooltip()
{
    // The qualified call reaches the text set on the component; an unqualified one would call this
    // method again without end.
    return joinTip(
        {juce::SettableTooltipClient::getTooltip(), purpose, choicesTip(labels), controllerTip(link)});
}

int Segmented::columns() const
{
    // Rounds up: 5 options in 2 rows need (5 + 1) / 2 = 3 columns. The limit of 1 covers an empty
    // label list.
    return std::max(1, (labels.size() + rows - 1) / rows);
}

int Segmented::indexFor(int option) const
{
    // With the map 0, 2, 5 option 2 stands for index 5, and a parameter at 3 lights nothing. An
    // option past the map's end gives -1, which mouseDown ignores.
    if (valueMap.empty())
        return option;
    return option >= 0 && option < static_cast<int>(valueMap.size())
               ? valueMap[static_cast<std::size_t>(option)]
               : -1;
}

int Segmented::selectedOption() const
{
    for (int i = 0; i < labels.size(); ++i)
        if (indexFor(i) == selected)
            return i;
    return -1;
}

juce::Rectangle<float> Segmented::cellArea(int option) const
{
    const int cols = columns();
    // At 100 pixels with 4 columns a cell is (100 - 9) / 4 = 22.75 wide, and option 1 starts at
    // 25.75.
    const float cellW =
        (static_cast<float>(getWidth()) - gap * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    const float cellH =
        (static_cast<float>(getHeight()) - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    const int col = option % cols, row = option / cols;
    return {static_cast<float>(col) * (cellW + gap), static_cast<float>(row) * (cellH + gap), cellW, cellH};
}

int Segmented::optionAt(juce::Point<float> p) const
{
    for (int i = 0; i < labels.size(); ++i)
        if (cellArea(i).expanded(hitSlack).contains(p))
            return i;
    return -1;
}

juce::Font Segmented::labelFont(bool lit) const
{
    return font(fontSize, lit);
}

void Segmented::paint(juce::Graphics& g)
{
    for (int i = 0; i < labels.size(); ++i)
    {
        const auto cell = cellArea(i);
        // The half-pixel inset puts the one-pixel outline on whole pixels.
        const juce::Rectangle<float> r{cell.getX() + 0.5f, cell.getY() + 0.5f, cell.getWidth() - 1.0f,
                                       cell.getHeight() - 1.0f};
        const bool on = indexFor(i) == selected;
        g.setColour(on ? accent : col::pill);
        g.fillRoundedRectangle(r, cellCorner);
        g.setColour(on ? accent : col::pillLine);
        g.drawRoundedRectangle(r, cellCorner, 1.0f);
        g.setColour(on ? col::onAccent : col::pillText);
        g.setFont(labelFont(on));
        g.drawFittedText(labels[i], r.toNearestInt(), juce::Justification::centred, 1, minTextScale);
    }

    if (link.learning())
    {
        g.setColour(col::amber.withAlpha(learningOutlineAlpha));
        g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(0.5f), overlayCorner, learningOutline);
    }
    else if (link.cc() >= 0)
    {
        g.setColour(col::amber);
        g.fillEllipse(static_cast<float>(getWidth()) - 6.0f, 1.0f, boundDot, boundDot);
    }
}

void Segmented::mouseDown(const juce::MouseEvent& e)
{
    if (isPopupClick(e.mods))
    {
        if (learnMenuRequested != nullptr)
            learnMenuRequested();
        return;
    }
    const int option = optionAt(e.position);
    const int index = indexFor(option);
    // Both are checked, since a map may hold a negative index for a real option. The host gets one
    // complete gesture per click.
    if (option >= 0 && index >= 0 && attachment != nullptr)
        attachment->setValueAsCompleteGesture(static_cast<float>(index));
}
} // namespace qxui
