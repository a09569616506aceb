/*
 * Paints the pads and turns mouse positions back into pad indices. cellBounds and padAt hold the
 * same geometry in opposite directions, so a change to cell size, gap or row order has to be made
 * in both. Each repaint reads name, role, mute and selection afresh from the processor. A press
 * goes through padAt to onMenu or onClick, and a plain click then leaves its velocity for the
 * engine.
 */
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"
#include <algorithm>
#include <iterator>

namespace
{
// Equals the three 8-pixel gaps between four cells. A change to gap, columns or rows must change
// this too, or the cells no longer fill the component.
constexpr int outerRoom = 24; // the grid's size minus this, over 4, is a cell
constexpr float corner = 7.0f;
constexpr float loudest = 1.0f;
constexpr float softest = 0.2f;
constexpr float topVelocity = 1.05f; // velocity at the cell's top edge before clamping
constexpr float velocityFall = 0.8f; // lost from the top to the bottom edge
constexpr juce::uint8 shadowAlpha = 0x73;
constexpr juce::uint8 emptyAlpha = 0x99;
constexpr juce::uint8 noteAlpha = 0xB2;

const juce::String& loadingText()
{
    static const auto text = juce::String::fromUTF8("carico\xe2\x80\xa6");
    return text;
}

// An id the processor does not know gives a null pointer and reads as off. Values are floats, so
// anything above 0.5 counts as on.
bool paramOn(const ZarvoProcessor& p, int pad, const char* suffix)
{
    const auto* value = p.parameters.getRawParameterValue(zarvo::pid(pad, suffix));
    return value != nullptr && value->load() > 0.5f;
}
} // namespace

PadGrid::PadGrid(ZarvoProcessor& processor) : proc(processor) {}

juce::Rectangle<int> PadGrid::cellBounds(int pad) const
{
    if (pad < 0 || pad >= zv::numPads)
        return {};
    // Integer division drops up to three pixels at the right and bottom. With a width of 424 a
    // cell is 100 wide, so index 5 is column 1 on screen row 2 and starts at x = 108.
    const int cw = (getWidth() - outerRoom) / columns;
    const int ch = (getHeight() - outerRoom) / rows;
    const int c = pad % columns;
    const int r = rows - 1 - pad / columns; // screen row, 0 at the top
    return {c * (cw + gap), r * (ch + gap), cw, ch};
}

int PadGrid::padAt(juce::Point<int> point) const
{
    const int cw = (getWidth() - outerRoom) / columns;
    const int ch = (getHeight() - outerRoom) / rows;
    // Negative points are refused before dividing, because -3 / 108 truncates to 0 and would land
    // in column 0. Cells have no size while a side is under 28 pixels.
    if (cw <= 0 || ch <= 0 || point.x < 0 || point.y < 0)
        return -1;
    const int c = point.x / (cw + gap);
    const int r = point.y / (ch + gap);
    // The remainder tests find the gaps: with 100-pixel cells x = 105 falls in column 0 but lies
    // 105 past its left edge, so it hits no pad.
    if (c >= columns || r >= rows || point.x - c * (cw + gap) >= cw || point.y - r * (ch + gap) >= ch)
        return -1;
    return (rows - 1 - r) * columns + c;
}

float PadGrid::velocityAt(int pad, float y) const
{
    const auto cell = cellBounds(pad);
    if (cell.isEmpty())
        return 0.0f;
    const float depth = (y - static_cast<float>(cell.getY())) / static_cast<float>(cell.getHeight());
    // The top edge gives 1.05, cut to 1, so the top sixteenth of a cell plays at full level; the
    // middle gives 0.65. softest is reached only by a y below the cell.
    return juce::jlimit(softest, loudest, topVelocity - velocityFall * depth);
}

juce::String PadGrid::shownName(const ZarvoProcessor& processor, int pad)
{
    if (pad < 0 || pad >= zv::numPads)
        return {};
    // The order decides what wins: a pad switched to this source shows "808" even while its slot
    // is still loading.
    if (paramOn(processor, pad, "src"))
        return "808";
    const auto& slot = processor.padSlots[static_cast<std::size_t>(pad)];
    if (slot.loading[0])
        return loadingText();
    return slot.name;
}

juce::String PadGrid::noteName(int note)
{
    static const char* const names[] = {"DO",  "DO#", "RE",   "RE#", "MI",  "FA",
                                        "FA#", "SOL", "SOL#", "LA",  "LA#", "SI"};
    // A negative note would give a negative remainder and an index outside the table. Note 127 is
    // SOL9: 127 % 12 is 7, and 127 / 12 - 1 is 9.
    note = std::max(note, 0);
    return juce::String(names[note % 12]) + juce::String(note / 12 - 1);
}

juce::String PadGrid::noteRange(int first, int count)
{
    return noteName(first) + "-" + noteName(first + std::max(count, 1) - 1);
}

juce::String PadGrid::roleName(zarvo::Role role)
{
    // Indexed by the role's integer value, in the same order as the colours in col::role, so a new
    // role needs its entry in both.
    static const char* const names[] = {"CASSA",  "RULLANTE", "RIM",  "SNAP", "HAT", "HAT APERTO",
                                        "PIATTO", "TOM",      "PERC", "808",  "FX"};
    const auto index = static_cast<int>(role);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? juce::String(names[index])
                                                                    : juce::String();
}

void PadGrid::paint(juce::Graphics& g)
{
    for (int pad = 0; pad < zv::numPads; ++pad)
        paintPad(g, pad);
}

void PadGrid::paintPad(juce::Graphics& g, int pad)
{
    namespace col = qxui::col;
    const auto cell = cellBounds(pad);
    const int x = cell.getX(), y = cell.getY(), cw = cell.getWidth(), ch = cell.getHeight();
    const auto area = cell.toFloat();
    const auto role = proc.padRole(pad);
    const auto c = col::role(static_cast<int>(role));
    // flash is written from outside, so it is clamped before it drives the gradient: at 1 the top
    // mixes in 0.65 of the role colour, at 0 only 0.1.
    const float f = juce::jlimit(0.0f, 1.0f, flash[static_cast<std::size_t>(pad)]);

    g.setColour(juce::Colours::black.withAlpha(shadowAlpha));
    g.fillRoundedRectangle(area.translated(0.0f, 2.0f), corner);

    g.setGradientFill(juce::ColourGradient(col::panelHi.interpolatedWith(c, 0.1f + 0.55f * f), area.getX(),
                                           area.getY(), col::module.interpolatedWith(c, 0.05f + 0.35f * f),
                                           area.getX(), area.getBottom(), false));
    g.fillRoundedRectangle(area, corner);

    g.setColour(c);
    g.fillRoundedRectangle(juce::Rectangle<float>(static_cast<float>(x + 8), static_cast<float>(y + ch - 9),
                                                  static_cast<float>(cw - 16), 3.0f),
                           1.5f);

    // Selection wins over the drag highlight, so the selected pad keeps its amber frame while an
    // entry hovers over it.
    if (pad == proc.selectedPad.load())
    {
        g.setColour(col::amber);
        g.drawRoundedRectangle(area.reduced(1.0f), corner, 2.0f);
    }
    else if (pad == hoverPad)
    {
        g.setColour(col::sabbia);
        g.drawRoundedRectangle(area.reduced(1.0f), corner, 2.0f);
    }
    else
    {
        g.setColour(col::border);
        g.drawRoundedRectangle(area.reduced(0.5f), corner, 1.0f);
    }

    const juce::Rectangle<int> top(x + 8, y + 6, cw - 16, ch - 12);
    g.setColour(col::dim);
    g.setFont(qxui::mono(11.0f, true));
    g.drawText(juce::String(pad + 1), top, juce::Justification::topLeft, false);
    g.setColour(c);
    g.setFont(qxui::font(9.0f, true));
    g.drawText(roleName(role), top, juce::Justification::topRight, true);

    const juce::Rectangle<int> nameArea(x + 8, y + 22, cw - 16, std::max(ch - 50, 0));
    const auto name = shownName(proc, pad);
    if (name.isNotEmpty())
    {
        g.setColour(col::text);
        g.setFont(qxui::font(12.0f, true));
        g.drawFittedText(name, nameArea, juce::Justification::centred, 2);
    }
    else
    {
        g.setColour(col::dim.withAlpha(emptyAlpha));
        g.setFont(qxui::font(10.0f));
        g.drawFittedText(juce::String::fromUTF8("vuoto \xc2\xb7 trascina qui"), nameArea,
                         juce::Justification::centred, 2);
    }

    const juce::Rectangle<int> bottom(x + 8, y + 12, cw - 16, std::max(ch - 24, 0));
    const auto& slot = proc.padSlots[static_cast<std::size_t>(pad)];
    if (slot.sets[1] != nullptr && !slot.sets[1]->isEmpty())
    {
        g.setColour(col::sabbia);
        g.setFont(qxui::font(8.5f, true));
        g.drawText("+2", bottom, juce::Justification::bottomRight, false);
    }
    if (paramOn(proc, pad, "mute"))
    {
        g.setColour(col::rosso);
        g.setFont(qxui::font(8.5f, true));
        g.drawText("MUTE", bottom, juce::Justification::bottomLeft, false);
    }
    g.setColour(col::dim.withAlpha(noteAlpha));
    g.setFont(qxui::mono(8.5f));
    g.drawText(noteName(firstPadNote + pad), bottom, juce::Justification::centredBottom, false);
    outputLevels.paint(g, proc, pad, cell);
}

void PadGrid::mouseDown(const juce::MouseEvent& e)
{
    const int pad = padAt(e.position.toInt());
    if (pad < 0)
        return;
    // Ctrl is tested as well because isPopupMenu counts a ctrl-click on macOS only.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
    {
        if (onMenu)
            onMenu(pad, e.getScreenPosition());
        return;
    }
    if (onClick)
        onClick(pad);
    // onClick has already run, so the pad is reported before its hit is posted. The new velocity
    // replaces whatever the slot still held.
    proc.engine.padHit[static_cast<std::size_t>(pad)].exchange(velocityAt(pad, e.position.y));
    repaint();
}

bool PadGrid::isInterestedInDragSource(const SourceDetails& details)
{
    return details.description.toString() == dragDescription;
}

void PadGrid::itemDragEnter(const SourceDetails& details)
{
    setHoverPad(padAt(details.localPosition));
}

void PadGrid::itemDragMove(const SourceDetails& details)
{
    setHoverPad(padAt(details.localPosition));
}

void PadGrid::itemDragExit(const SourceDetails&)
{
    setHoverPad(-1);
}

void PadGrid::itemDropped(const SourceDetails& details)
{
    // JUCE may not send itemDragExit after a drop, so the highlight is cleared here, even when the
    // drop lands in a gap.
    hoverPad = -1;
    repaint();
    const int pad = padAt(details.localPosition);
    if (pad >= 0 && onDrop)
        onDrop(pad);
}

void PadGrid::setHoverPad(int pad)
{
    if (pad != hoverPad)
    {
        hoverPad = pad;
        repaint();
    }
}
