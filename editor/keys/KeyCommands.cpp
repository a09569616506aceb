/*
 * Arranges keyboard focus once in buildKeys, then turns key presses into editor actions in
 * keyPressed. The tests there run in a fixed order: open dialogs, Alt, command combinations, then
 * plain keys, so a later test can rely on the earlier ones having failed. Returning true takes the
 * key; false lets it travel on up the component chain. buildKeys also creates the undo buttons,
 * which get controlName as their callback from parameter index to text, and the hidden keys panel.
 */
#include "editor/PluginEditor.h"
#include "editor/keys/KeyHelp.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/UndoButtons.h"

// The editor's keys: what each one does and which it leaves to the host.

namespace
{
constexpr float keyVelocity = 0.85f;              // a pad played from the keyboard
const char* const genericControlName = "COMANDO"; // a control without a name of its own
constexpr int undoLeft = 836, undoTop = 76, undoWidth = 350, undoHeight = 22;

juce::juce_wchar lower(int keyCode)
{
    // Folds case so that one comparison with a lower-case letter matches whether the key code is
    // 'Z' or 'z'.
    return juce::CharacterFunctions::toLowerCase(static_cast<juce::juce_wchar>(keyCode));
}
} // namespace

void ZarvoEditor::buildKeys()
{
    setWantsKeyboardFocus(true);
    // A JUCE button that holds the focus treats Return as a click, and keys would reach it before
    // the editor.
    for (auto* b : {&kitButton, &playButton, &libraryButton})
        b->setWantsKeyboardFocus(false);
    for (auto& tab : tabs)
        tab.setWantsKeyboardFocus(false);
    if (genreBox != nullptr)
        genreBox->setWantsKeyboardFocus(false);
    // A pad clicked while the browser had the keys gives them back to the editor.
    if (padGrid != nullptr)
        padGrid->onClick = [this, click = padGrid->onClick](int pad)
        {
            // The handler the grid had before is captured by copy, so it still runs first.
            if (click)
                click(pad);
            // JUCE expects a component to be on screen when it asks for the focus.
            if (isShowing())
                grabKeyboardFocus();
        };

    undoButtons = new qxui::UndoButtons(proc.history(), [this](int index) { return controlName(index); });
    undoButtons->setBounds(undoLeft, undoTop, undoWidth, undoHeight);
    addAndMakeVisible(undoButtons);
    ownedWidgets.add(undoButtons);

    keysPanel = new qxui::KeysPanel();
    keysPanel->setBounds(0, 0, editorWidth, editorHeight);
    // Added without being made visible, because keyPressed gives up its keys while this panel is
    // visible.
    addChildComponent(keysPanel);
    ownedWidgets.add(keysPanel);
}

juce::String ZarvoEditor::controlName(int parameterIndex) const
{
    const auto& all = proc.getParameters();
    // An index outside the list gives an empty name, not the generic one.
    if (parameterIndex < 0 || parameterIndex >= all.size())
        return {};
    const auto* parameter = all[parameterIndex];
    juce::String name = genericControlName;
    for (const auto* k : knobs)
        if (k->getParameter() == parameter && k->getLabel().isNotEmpty())
            name = k->getLabel();
    // A pad's controls ("p<n>_...") say which pad they belong to.
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*>(parameter))
    {
        // With "p12_tune" the text between the first "p" and the next "_" is "12", so a knob
        // labelled TONO gives "PAD 12 TONO". "play_mode" yields "lay" and fails the digit test.
        // The separate empty test is needed because containsOnly is true for an empty string, as
        // "p_x" would give.
        const auto& id = withId->paramID;
        const auto number =
            id.fromFirstOccurrenceOf("p", false, false).upToFirstOccurrenceOf("_", false, false);
        if (id.startsWith("p") && id.contains("_") && number.containsOnly("0123456789") &&
            number.isNotEmpty())
            return "PAD " + number + " " + name;
    }
    return name;
}

void ZarvoEditor::togglePlay()
{
    const bool running = !proc.freeRun.load();
    proc.freeRun.exchange(running);
    // Without a notification, so updating the button does not set off its own click handling.
    playButton.setToggleState(running, juce::dontSendNotification);
}

void ZarvoEditor::showKeys()
{
    if (keysPanel != nullptr)
        keysPanel->open();
}

bool ZarvoEditor::keyPressed(const juce::KeyPress& key)
{
    // The open dialogs keep their keys.
    if (saveDialog.isOpen() || (keysPanel != nullptr && keysPanel->isVisible()))
        return false;
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    if (mods.isAltDown())
        return false;

    // Command means Ctrl on Windows and Linux. Every path in this block returns, so Ctrl+P never
    // plays a pad.
    if (mods.isCommandDown())
    {
        const auto c = lower(code);
        // Taken even with nothing to undo, so the host does not act on them instead.
        if (c == 'z' || (c == 'y' && !mods.isShiftDown()))
        {
            // Plain Z undoes; what is left here is Shift+Z or Y, and both redo.
            if (c == 'z' && !mods.isShiftDown())
                proc.history().undo();
            else
                proc.history().redo();
            return true;
        }
        if (c == 's' && !mods.isShiftDown())
        {
            showSaveDialog();
            return true;
        }
        // '1' maps to page 0 and '3' to page 2; with six pages '7' is refused. The digits are
        // consecutive codes, which holds for up to nine pages.
        if (code >= '1' && code < '1' + numPages && !mods.isShiftDown())
        {
            showPage(code - '1');
            return true;
        }
        return false;
    }
    if (mods.isCtrlDown()) // the Control key on a Mac, where Command is the command key
        return false;

    // Clamped because the value is used as an array index below.
    const int pad = juce::jlimit(0, zv::numPads - 1, proc.selectedPad.load());
    if (code == juce::KeyPress::spaceKey)
    {
        togglePlay();
        return true;
    }
    // At an edge padAfterArrow returns the same pad, which still counts as handled, so the arrow
    // does not leak out. Only -1, meaning no arrow key, falls through.
    if (const int next = zarvo::padAfterArrow(pad, code); next >= 0 && !mods.isShiftDown())
    {
        selectPad(next);
        return true;
    }
    if (code == juce::KeyPress::returnKey || (lower(code) == 'p' && !mods.isShiftDown()))
    {
        // Only leaves the velocity in the pad's slot; a second press before the slot is read
        // replaces the value instead of queueing another hit.
        proc.engine.padHit[static_cast<std::size_t>(pad)].exchange(keyVelocity);
        return true;
    }
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        if (currentPage == kitPage)
        {
            clearPadSound(pad);
            return true;
        }
        // The grid's answer decides whether the key is taken; on pages other than these two it is
        // passed on.
        if (currentPage == loopPage && stepGrid != nullptr)
            return stepGrid->clearSelectedStep();
    }
    return false;
}
