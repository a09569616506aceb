/*
 * Shows a modal-looking panel over its parent that asks for one line of text. open fills in the
 * texts and makes it visible, and the button, Return and Escape all lead to confirm or close.
 * Closing merely hides the component, so the same object serves again. The caller's onConfirm
 * decides whether an entered name is accepted.
 */
#include "editor/widgets/NameDialog.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
constexpr int panelWidth = 420, panelHeight = 150;
constexpr int padding = 16;
constexpr int titleHeight = 20, promptHeight = 16, fieldHeight = 26;
constexpr int buttonWidth = 110, buttonHeight = 28, buttonGap = 8;
constexpr float titleSize = 14.0f, promptSize = 11.0f, fieldSize = 14.0f;
constexpr float panelCorner = 8.0f;
constexpr juce::uint8 backdropAlpha = 0x99;
} // namespace

NameDialog::NameDialog()
{
    setWantsKeyboardFocus(true);
    field.setFont(font(fieldSize));
    // Return and Escape reach keyPressed below instead of staying in the field.
    field.setEscapeAndReturnKeysConsumed(false);
    addAndMakeVisible(field);
    okButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { close(); };
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    setVisible(false);
}

void NameDialog::open(const juce::String& newTitle, const juce::String& newPrompt,
                      const juce::String& initialText)
{
    title = newTitle;
    prompt = newPrompt;
    // The false suppresses the change notification, so filling in the initial text does not look
    // like typing.
    field.setText(initialText, false);
    // The dialog takes its parent's size at this moment, so it should be added to a parent before
    // it is opened.
    if (auto* parent = getParentComponent())
        setBounds(parent->getLocalBounds());
    setVisible(true);
    toFront(false);
    repaint();
    // JUCE can give keyboard focus only to a component that is really on screen, which fails while
    // a parent is hidden or has no window.
    if (isShowing())
    {
        field.grabKeyboardFocus();
        field.selectAll();
    }
}

void NameDialog::close()
{
    setVisible(false);
}

void NameDialog::confirm()
{
    // A false result from the callback keeps the dialog open with the text intact for another try.
    // With no callback set, confirming simply closes.
    if (onConfirm == nullptr || onConfirm(field.getText()))
        close();
}

juce::Rectangle<int> NameDialog::panelArea() const
{
    return getLocalBounds().withSizeKeepingCentre(panelWidth, panelHeight);
}

void NameDialog::resized()
{
    auto area = panelArea().reduced(padding);
    // Skips the title and prompt rows that paint draws from the same constants, plus a 4 px gap.
    // Of the 118 px inside the padding, 78 remain for the field and the buttons.
    area.removeFromTop(titleHeight + promptHeight + 4);
    field.setBounds(area.removeFromTop(fieldHeight));
    auto buttons = area.removeFromBottom(buttonHeight);
    // Slices come off the right, so Cancel sits in the corner and OK to its left.
    cancelButton.setBounds(buttons.removeFromRight(buttonWidth));
    buttons.removeFromRight(buttonGap);
    okButton.setBounds(buttons.removeFromRight(buttonWidth));
}

void NameDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(backdropAlpha));
    const auto panel = panelArea();
    g.setColour(col::panelHi);
    g.fillRoundedRectangle(panel.toFloat(), panelCorner);
    g.setColour(col::border);
    g.drawRoundedRectangle(panel.toFloat().reduced(0.5f), panelCorner, 1.0f);

    auto text = panel.reduced(padding);
    g.setColour(col::text);
    g.setFont(font(titleSize, true));
    g.drawText(title, text.removeFromTop(titleHeight), juce::Justification::centredLeft, true);
    g.setColour(col::dim);
    g.setFont(font(promptSize));
    g.drawText(prompt, text.removeFromTop(promptHeight), juce::Justification::centredLeft, true);
}

bool NameDialog::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        confirm();
        return true;
    }
    return false;
}

void NameDialog::mouseDown(const juce::MouseEvent& e)
{
    // Children receive their own clicks, so this handles the panel's bare surface and the
    // backdrop, and a press on the backdrop cancels.
    if (!panelArea().contains(e.getPosition()))
        close();
}
} // namespace qxui
