/*
 * Holds the arrow-key arithmetic for the pad grid and the overlay that lists the keys.
 * padAfterArrow is a pure function of pad and key code. KeysPanel takes the focus in open, draws
 * one row per keyHelp entry, and on a click or key press goes through close, which hands the focus
 * back to its parent.
 */
#include "editor/keys/KeyHelp.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"

namespace zarvo
{
namespace
{
constexpr int gridColumns = 4;
constexpr int gridPads = 16;
} // namespace

int padAfterArrow(int pad, int keyCode)
{
    // Pads count from 0 here: pad 7 is in column 3, so right leaves it at 7 instead of wrapping to
    // 8, the start of the next row.
    const int column = pad % gridColumns;
    if (keyCode == juce::KeyPress::leftKey)
        return column > 0 ? pad - 1 : pad;
    if (keyCode == juce::KeyPress::rightKey)
        return column < gridColumns - 1 ? pad + 1 : pad;
    // Up adds a whole row: 5 becomes 9, while 13 would become 17 and so stays.
    if (keyCode == juce::KeyPress::upKey) // the grid's rows count from the bottom
        return pad + gridColumns < gridPads ? pad + gridColumns : pad;
    if (keyCode == juce::KeyPress::downKey)
        return pad - gridColumns >= 0 ? pad - gridColumns : pad;
    return -1;
}
} // namespace zarvo

namespace qxui
{
namespace
{
constexpr int panelWidth = 560, lineHeight = 22, titleHeight = 40, margin = 20, keysWidth = 170;
constexpr float corner = 8.0f, backdropAlpha = 0.55f;
} // namespace

KeysPanel::KeysPanel()
{
    setWantsKeyboardFocus(true);
}

void KeysPanel::open()
{
    // Must come before the focus request, since a hidden component cannot take the keyboard.
    setVisible(true);
    toFront(true);
    grabKeyboardFocus();
}

void KeysPanel::close()
{
    setVisible(false);
    if (auto* parent = getParentComponent())
        if (parent->isShowing())
            parent->grabKeyboardFocus();
}

juce::Rectangle<int> KeysPanel::panelArea() const
{
    // Grows with the list: nine entries give 40 + 22 * 9 + 20 = 258 pixels.
    const int height = titleHeight + lineHeight * static_cast<int>(zarvo::keyHelp.size()) + margin;
    return getLocalBounds().withSizeKeepingCentre(panelWidth, height);
}

void KeysPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(backdropAlpha));
    const auto panel = panelArea();
    g.setColour(col::panel);
    g.fillRoundedRectangle(panel.toFloat(), corner);
    g.setColour(col::border);
    g.drawRoundedRectangle(panel.toFloat(), corner, 1.0f);

    g.setColour(col::amber);
    g.setFont(font(15.0f, true));
    g.drawText("Tasti", panel.getX() + margin, panel.getY() + 10, panel.getWidth() - 2 * margin, 22,
               juce::Justification::centredLeft);
    int y = panel.getY() + titleHeight;
    for (const auto& line : zarvo::keyHelp)
    {
        const int left = panel.getX() + margin;
        g.setColour(col::text);
        g.setFont(font(11.5f, true));
        g.drawText(juce::String::fromUTF8(line.keys), left, y, keysWidth, lineHeight,
                   juce::Justification::centredLeft);
        g.setColour(col::dim);
        g.setFont(font(11.5f));
        // The text gets what the key column and both margins leave, 560 - 40 - 170 = 350 pixels,
        // and is squeezed into one line if it is longer.
        g.drawFittedText(juce::String::fromUTF8(line.what), left + keysWidth, y,
                         panel.getRight() - margin - left - keysWidth, lineHeight,
                         juce::Justification::centredLeft, 1);
        y += lineHeight;
    }
}

void KeysPanel::mouseDown(const juce::MouseEvent&)
{
    close();
}

bool KeysPanel::keyPressed(const juce::KeyPress&)
{
    close();
    // Taking the key keeps it from acting as well: Space closes the list without starting the
    // sequencer.
    return true;
}
} // namespace qxui
