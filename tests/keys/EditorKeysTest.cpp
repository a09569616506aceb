/*
 * Sends key presses straight to the editor's keyPressed and checks both halves of the answer: the
 * returned flag, which says whether the key was taken, and the state it left in the editor, the
 * processor and the undo history. The fixture builds an editor rig for each test, so selected pad,
 * page and history start fresh. A refused key matters as much as a taken one, because a false
 * return lets the key travel on to the host. One test needs no editor and checks the arrow
 * arithmetic alone.
 */
#include "editor/EditorRig.h"
#include "editor/keys/KeyHelp.h"
#include "editor/widgets/StepGrid.h"
#include "processor/sequencer/StepWord.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// JUCE maps this modifier to Cmd on macOS and to Ctrl on other systems, so the same tests hold on
// each platform.
const juce::ModifierKeys command{juce::ModifierKeys::commandModifier};
const juce::ModifierKeys commandShift{juce::ModifierKeys::commandModifier |
                                      juce::ModifierKeys::shiftModifier};

struct KeysFixture : testing::Test
{
    // Must stay the first member: the two references below are bound from it, and members are
    // initialised in the order they are declared.
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();

    bool press(int keyCode, juce::ModifierKeys mods = {})
    {
        return ed.keyPressed(juce::KeyPress(keyCode, mods, 0));
    }
    float hit(int pad) { return p.engine.padHit[static_cast<std::size_t>(pad)].load(); }
};
} // namespace

TEST_F(KeysFixture, SpaceStartsAndStopsTheSequencerAsPlayDoes)
{
    ASSERT_FALSE(p.freeRun.load());
    EXPECT_TRUE(press(juce::KeyPress::spaceKey));
    EXPECT_TRUE(p.freeRun.load());
    EXPECT_TRUE(ed.playButton.getToggleState());
    EXPECT_TRUE(press(juce::KeyPress::spaceKey));
    EXPECT_FALSE(p.freeRun.load());
    EXPECT_FALSE(ed.playButton.getToggleState());
}

TEST_F(KeysFixture, CommandZUndoesAndShiftZOrYRedoes)
{
    auto& pattern = ed.stepGrid->currentPattern();
    // The edit goes through the history, so there is one named step for the keys to take back and
    // bring again. The word then goes to 0, gridStepWord, 0 and gridStepWord as the presses
    // alternate.
    p.history().perform("GENERA", [&] { pattern.setWord(0, 0, zarvo::gridStepWord); });

    EXPECT_TRUE(press('z', command));
    EXPECT_EQ(pattern.word(0, 0), 0u);
    EXPECT_TRUE(press('Z', commandShift));
    EXPECT_EQ(pattern.word(0, 0), zarvo::gridStepWord);
    // A capital letter without shift still undoes: the shift modifier chooses redo, not the case
    // of the key code.
    EXPECT_TRUE(press('Z', command));
    EXPECT_EQ(pattern.word(0, 0), 0u);
    EXPECT_TRUE(press('y', command));
    EXPECT_EQ(pattern.word(0, 0), zarvo::gridStepWord);
    // Taken with nothing left too, so a host does not run its own undo instead.
    EXPECT_TRUE(press('y', command));
}

TEST_F(KeysFixture, CommandSOpensTheSaveDialogAndCommandDigitsSwitchPages)
{
    EXPECT_TRUE(press('s', command));
    EXPECT_TRUE(ed.saveDialog.isOpen());
    EXPECT_FALSE(press(juce::KeyPress::spaceKey)) << "keys belong to the open dialog";
    // Closed before the page keys are tried, since the editor refuses keys while the dialog is
    // open.
    ed.saveDialog.close();

    for (int page = 0; page < ZarvoEditor::numPages; ++page)
    {
        // Key '1' stands for page 0, so the key code is '1' plus the page index. The loop ends on
        // the last page, and the refused '7' must leave that page showing.
        EXPECT_TRUE(press('1' + page, command));
        EXPECT_EQ(ed.currentPage, page);
        EXPECT_TRUE(ed.page(page).isVisible());
    }
    EXPECT_FALSE(press('7', command));
    EXPECT_EQ(ed.currentPage, ZarvoEditor::mixPage);
}

TEST_F(KeysFixture, ArrowsWalkTheGridAndEnterOrPPlaysThePad)
{
    // Pads run four to a row from the bottom left. From 5, right gives 6, up adds four for 10,
    // left gives 9 and down returns to 5.
    ed.selectPad(5); // second row from the bottom, second column
    EXPECT_TRUE(press(juce::KeyPress::rightKey));
    EXPECT_EQ(p.selectedPad.load(), 6);
    EXPECT_TRUE(press(juce::KeyPress::upKey));
    EXPECT_EQ(p.selectedPad.load(), 10);
    EXPECT_TRUE(press(juce::KeyPress::leftKey));
    EXPECT_TRUE(press(juce::KeyPress::downKey));
    EXPECT_EQ(p.selectedPad.load(), 5);
    EXPECT_EQ(ed.padEditorPad, 5) << "the pad editor follows";

    EXPECT_TRUE(press(juce::KeyPress::returnKey));
    EXPECT_GT(hit(5), 0.0f);
    ed.selectPad(12);
    EXPECT_TRUE(press('p'));
    EXPECT_GT(hit(12), 0.0f);
}

TEST(PadArrows, StopAtTheGridsEdges)
{
    struct Case
    {
        int pad, key, expected;
    };
    // Arrows neither wrap nor leave the grid: right from 3 stays at 3 instead of going to 4, and
    // up from 12 stays because 16 does not exist. A key that is no arrow gives -1, which cannot be
    // mistaken for a pad.
    const Case cases[] = {{0, juce::KeyPress::leftKey, 0},   {0, juce::KeyPress::downKey, 0},
                          {3, juce::KeyPress::rightKey, 3},  {15, juce::KeyPress::upKey, 15},
                          {12, juce::KeyPress::upKey, 12},   {12, juce::KeyPress::downKey, 8},
                          {7, juce::KeyPress::rightKey, 7},  {4, juce::KeyPress::leftKey, 4},
                          {9, juce::KeyPress::rightKey, 10}, {1, 'x', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(zarvo::padAfterArrow(c.pad, c.key), c.expected) << "pad " << c.pad << " key " << c.key;
}

TEST_F(KeysFixture, DeleteClearsTheSelectedStepOnTheLoopPageAsOneUndoStep)
{
    ed.showPage(ZarvoEditor::loopPage);
    auto& grid = *ed.stepGrid;
    EXPECT_FALSE(press(juce::KeyPress::deleteKey)) << "no step chosen yet";

    // A click on an empty cell both turns the step on and selects it, which gives Delete its
    // target.
    const auto at = grid.cellArea(3, 4).getCentre();
    grid.mouseDown(mouseAt(grid, at, leftButton));
    grid.mouseUp(mouseAt(grid, at, juce::ModifierKeys()));
    ASSERT_TRUE(zarvo::stepIsOn(grid.currentPattern().word(3, 4)));

    EXPECT_TRUE(press(juce::KeyPress::deleteKey));
    EXPECT_EQ(grid.currentPattern().word(3, 4), 0u);
    EXPECT_EQ(p.history().undoLabel(), "CANCELLA PASSO");
    p.history().undo();
    EXPECT_TRUE(zarvo::stepIsOn(grid.currentPattern().word(3, 4)));
}

TEST_F(KeysFixture, KeysTheEditorDoesNotUseGoToTheHost)
{
    const juce::KeyPress unused[] = {
        juce::KeyPress('q'),
        juce::KeyPress(juce::KeyPress::F5Key),
        juce::KeyPress(juce::KeyPress::tabKey),
        juce::KeyPress(juce::KeyPress::escapeKey),
        juce::KeyPress('q', command, 0),
        juce::KeyPress('n', commandShift, 0),
        juce::KeyPress('z', juce::ModifierKeys::altModifier, 0),
        juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier, 0),
        juce::KeyPress(juce::KeyPress::deleteKey), // on the MIX page
    };
    // The page matters for the last key in the list: Delete is taken on the loop page once a step
    // is selected, but must be refused here.
    ed.showPage(ZarvoEditor::mixPage);
    for (const auto& key : unused)
        EXPECT_FALSE(ed.keyPressed(key)) << key.getTextDescription();
    EXPECT_FALSE(p.freeRun.load());
}

TEST_F(KeysFixture, TheEditorTakesTheFocusAndNoButtonKeepsIt)
{
    EXPECT_TRUE(ed.getWantsKeyboardFocus());
    // A std::function, because the lambda calls itself and could not name itself if declared with
    // auto.
    std::function<void(juce::Component&)> walk = [&](juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            auto* b = dynamic_cast<juce::Button*>(child);
            // A focused JUCE button reacts to Return itself, so it would take the key from the
            // editor. Direct children of the save dialog are exempt.
            if (b != nullptr && child->getParentComponent() != &ed.saveDialog)
            {
                EXPECT_FALSE(b->getWantsKeyboardFocus()) << b->getButtonText();
            }
            walk(*child);
        }
    };
    walk(ed);
}

TEST_F(KeysFixture, TheKitMenusKeysItemShowsTheListAndAnyKeyClosesIt)
{
    // JUCE keeps item ID 0 for a menu closed without a choice, so 0 can mean that the item was not
    // found.
    int keysId = 0;
    const auto menu = ed.buildKitMenu({});
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == "Tasti")
            keysId = it.getItem().itemID;
    ASSERT_NE(keysId, 0);
    ed.runKitCommand(keysId, {});
    ASSERT_TRUE(ed.keysPanel->isVisible());
    EXPECT_FALSE(press(juce::KeyPress::spaceKey)) << "the list is in front";
    EXPECT_TRUE(ed.keysPanel->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(ed.keysPanel->isVisible());
    EXPECT_GE(zarvo::keyHelp.size(), 8u);
}
