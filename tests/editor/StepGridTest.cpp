/*
 * Drives a grid of 16 rows and 32 columns with synthetic mouse events and menu ids, then reads
 * back the packed step words of the processor's current pattern. A plain press on an empty step
 * starts painting, while one on a lit step waits for a vertical velocity drag. Menu tests look ids
 * up by text and hand them to applyMenuResult, so no popup is opened. The counter behind onChange
 * tells edits that report a change from those that merely repaint, and the last tests look at
 * pixels and at where the menu would open.
 */
#include "editor/widgets/StepGrid.h"
#include "editor/EditorRig.h"
#include "processor/sequencer/StepWord.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
const juce::ModifierKeys shiftClick{juce::ModifierKeys::leftButtonModifier |
                                    juce::ModifierKeys::shiftModifier};
const juce::ModifierKeys altClick{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier};

struct StepGridFixture : ::testing::Test
{
    zarvo::OfflineHost host{48000.0, 256};
    // Declared after the host whose processor it refers to, so it is built later and destroyed
    // first.
    StepGrid grid{host.processor()};
    int changes = 0;

    StepGridFixture()
    {
        grid.setBounds(0, 0, 1172, 384); // the LOOP page's size
        grid.onChange = [this] { ++changes; };
    }

    // Looked up again on every call, since the grid follows the pattern parameter.
    zv::Pattern& pattern() { return grid.currentPattern(); }
    std::uint32_t word(int row, int step) { return pattern().word(row, step); }
    juce::Point<float> at(int row, int column) { return grid.cellArea(row, column).getCentre(); }

    void press(juce::Point<float> p, juce::ModifierKeys mods = leftButton)
    {
        grid.mouseDown(mouseAt(grid, p, mods));
    }
    // The press position goes along with the current one, so the grid can measure how far the
    // pointer has travelled.
    void drag(juce::Point<float> p, juce::Point<float> from)
    {
        grid.mouseDrag(mouseAt(grid, p, leftButton, from, true));
    }
    void release(juce::Point<float> p) { grid.mouseUp(mouseAt(grid, p, juce::ModifierKeys())); }
    void click(int row, int column, juce::ModifierKeys mods = leftButton)
    {
        press(at(row, column), mods);
        release(at(row, column));
    }

    // The id of a menu item by its text, searched through the submenus too; 0 when absent.
    static int idOf(const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == text)
                return it.getItem().itemID;
        return 0;
    }
    // The pointer leads into the menu's own items, so the menu has to outlive its use; a temporary
    // menu lasts until the end of the full expression.
    static const juce::PopupMenu::Item* itemOf(const juce::PopupMenu& menu, int id)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().itemID == id)
                return &it.getItem();
        return nullptr;
    }
};
} // namespace

TEST_F(StepGridFixture, GeometryFollowsTheHeaderAndThirtyTwoColumns)
{
    EXPECT_FLOAT_EQ(grid.rowHeight(), 24.0f);
    EXPECT_FLOAT_EQ(grid.columnWidth(), (1172.0f - 150.0f) / 32.0f);
    EXPECT_EQ(grid.columnAt(150.0f), 0);
    // The last pixels still fall inside the grid: (1171 - 150) / 31.9375 is 31.97, so column 31,
    // and 383 / 24 is 15.96, so row 15.
    EXPECT_EQ(grid.columnAt(1171.0f), 31);
    EXPECT_EQ(grid.rowAt(383.0f), 15);
    grid.setViewPage(1);
    EXPECT_EQ(grid.stepOfColumn(0), 32);
    grid.setViewPage(5);
    EXPECT_EQ(grid.getViewPage(), 1) << "only two view pages";
}

TEST_F(StepGridFixture, ClickingAnEmptyStepWritesTheDefaultWord)
{
    press(at(2, 3));
    // Written as a literal, not as zarvo::gridStepWord, so a change to that constant or to the
    // packing shows here. The word is there at the press, before the release.
    EXPECT_EQ(word(2, 3), 0x40C84064u);
    EXPECT_EQ(grid.gesture(), StepGrid::Gesture::painting);
    EXPECT_EQ(changes, 1);
    release(at(2, 3));
    EXPECT_EQ(grid.gesture(), StepGrid::Gesture::idle);
    EXPECT_EQ(word(2, 4), 0u);
    EXPECT_EQ(word(3, 3), 0u);
}

TEST_F(StepGridFixture, DraggingRightPaintsOnlyEmptyStepsOfThePressedRow)
{
    // The arguments run velocity, probability, hits, reverse, pitch and micro. Step 5 lies in the
    // path of the drag, and step 4 lies one row below it.
    const auto soft = zarvo::makeStep(40, 50, 3, true, 5, -10);
    pattern().setWord(1, 5, soft);
    pattern().setWord(2, 4, soft);
    const auto start = at(1, 2);
    press(start);
    drag(at(1, 3), start);
    drag(at(1, 8), start); // a quick move skips columns; they are painted too
    release(at(1, 8));
    for (int step = 2; step <= 8; ++step)
        EXPECT_EQ(word(1, step), step == 5 ? soft : zarvo::gridStepWord) << "step " << step;
    EXPECT_EQ(word(1, 9), 0u);
    EXPECT_EQ(word(1, 1), 0u);
    EXPECT_EQ(word(2, 4), soft) << "other rows stay as they were";
    EXPECT_EQ(word(2, 5), 0u);
}

TEST_F(StepGridFixture, PaintingStopsAtThePatternLength)
{
    pattern().length.store(16);
    // The pattern ends at step 15, so a drag from column 12 to column 20 fills 12 to 15 and leaves
    // the columns after them empty.
    const auto start = at(0, 12);
    press(start);
    drag(at(0, 20), start);
    for (int step = 12; step < 16; ++step)
        EXPECT_EQ(word(0, step), zarvo::gridStepWord);
    for (int step = 16; step <= 20; ++step)
        EXPECT_EQ(word(0, step), 0u) << "step " << step;
}

TEST_F(StepGridFixture, DraggingAnOnStepSetsItsVelocityAndKeepsTheOtherFields)
{
    // Velocity moves by 1.5 per pixel, drops the fraction and stays within 1 to 127: 90 + 30 is
    // 120, 100 + 30 is held at 127 and 10 - 150 at 1. Two pixels still count as no movement, while
    // 2.5 add 3.75 and turn 60 into 63.
    struct Case
    {
        int velocity;
        float up; // pixels dragged upwards
        int expected;
    };
    const Case cases[] = {{90, 20.0f, 120}, {100, 20.0f, 127}, {100, -20.0f, 70},
                          {10, -100.0f, 1}, {60, 2.0f, 60},    {60, 2.5f, 63}};
    for (const auto& c : cases)
    {
        const auto before = zarvo::makeStep(c.velocity, 50, 2, true, 3, 10);
        pattern().setWord(4, 6, before);
        const auto start = at(4, 6);
        press(start);
        EXPECT_EQ(word(4, 6), before) << "a press changes nothing";
        EXPECT_EQ(grid.gesture(), StepGrid::Gesture::velocityPending);
        drag(start.translated(0.0f, -c.up), start);
        release(start.translated(0.0f, -c.up));
        EXPECT_EQ(word(4, 6), zarvo::withVelocity(before, c.expected)) << c.velocity << " dragged " << c.up;
    }
}

TEST_F(StepGridFixture, APressWithoutMovementLeavesTheStepOn)
{
    const auto before = zarvo::makeStep(77);
    pattern().setWord(0, 0, before);
    const int changesBefore = changes;
    click(0, 0);
    EXPECT_EQ(word(0, 0), before);
    EXPECT_EQ(changes, changesBefore + 1) << "a plain click still reports a change";
}

TEST_F(StepGridFixture, ShiftAccentsAndAltReverses)
{
    pattern().setWord(3, 1, zarvo::makeStep(100, 75, 2, false, -5, 20));
    click(3, 1, shiftClick);
    EXPECT_EQ(word(3, 1), zarvo::makeStep(127, 75, 2, false, -5, 20));
    // The accent toggles between 127 and 90; the 100 from before the first click is not brought
    // back.
    click(3, 1, shiftClick);
    EXPECT_EQ(word(3, 1), zarvo::makeStep(90, 75, 2, false, -5, 20));
    click(3, 1, altClick);
    EXPECT_EQ(word(3, 1), zarvo::makeStep(90, 75, 2, true, -5, 20));
    click(3, 1, altClick);
    EXPECT_EQ(word(3, 1), zarvo::makeStep(90, 75, 2, false, -5, 20));
    EXPECT_EQ(changes, 0) << "accent and reverse edits only repaint";

    click(3, 2, shiftClick);
    EXPECT_EQ(word(3, 2), zarvo::makeStep(127)) << "Shift on an empty step makes an accent";
    EXPECT_EQ(grid.gesture(), StepGrid::Gesture::idle);
}

TEST_F(StepGridFixture, ClicksBeyondTheLengthChangeNothing)
{
    pattern().length.store(16);
    for (const auto mods : {leftButton, shiftClick, altClick})
        click(5, 20, mods);
    grid.setViewPage(1);
    click(5, 0);
    for (int step = 0; step < zv::Pattern::maxSteps; ++step)
        EXPECT_EQ(word(5, step), 0u);
    EXPECT_EQ(changes, 0);
}

TEST_F(StepGridFixture, TheSecondViewPageEditsSteps33To64)
{
    pattern().length.store(64);
    grid.setViewPage(1);
    click(7, 0);
    click(7, 31);
    EXPECT_EQ(word(7, 32), zarvo::gridStepWord);
    EXPECT_EQ(word(7, 63), zarvo::gridStepWord);
    EXPECT_EQ(word(7, 0), 0u);
}

TEST_F(StepGridFixture, TheHeaderAuditionsThePadOrTogglesTheMute)
{
    auto& p = host.processor();
    const float y = at(3, 0).y;
    // The 150-pixel header has two zones: x 60 plays and selects the row's pad, x 130 hits the
    // mute box.
    press({60.0f, y});
    EXPECT_FLOAT_EQ(p.engine.padHit[3].load(), 0.85f);
    EXPECT_EQ(p.selectedPad.load(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(pattern().isRowMuted(3));

    press({130.0f, y});
    EXPECT_TRUE(pattern().isRowMuted(3));
    EXPECT_FLOAT_EQ(p.engine.padHit[4].load(), 0.0f);
    press({130.0f, y});
    EXPECT_FALSE(pattern().isRowMuted(3));
    EXPECT_EQ(changes, 1) << "the mute box only repaints";
}

TEST_F(StepGridFixture, EditsGoToThePatternTheParameterSelects)
{
    host.setParameter("pattern", 5.0f);
    click(0, 0);
    EXPECT_EQ(host.processor().engine.patterns[5].word(0, 0), zarvo::gridStepWord);
    EXPECT_EQ(host.processor().engine.patterns[0].word(0, 0), 0u);
}

TEST_F(StepGridFixture, RowFillsRewriteAllSixtyFourSteps)
{
    pattern().length.store(16);
    // Step 3 is on beforehand and no multiple of 4, so the fill has to clear as well as set; the
    // length of 16 does not limit it.
    pattern().setWord(2, 3, zarvo::makeStep(50));
    const auto menu = grid.buildStepMenu(2, 0);
    grid.applyMenuResult(2, 0, idOf(menu, "Riga: ogni 4 passi"));
    for (int step = 0; step < zv::Pattern::maxSteps; ++step)
        EXPECT_EQ(word(2, step), step % 4 == 0 ? zarvo::gridStepWord : 0u) << "step " << step + 1;

    grid.applyMenuResult(2, 0, idOf(menu, "Riga: ogni 2 passi"));
    EXPECT_EQ(word(2, 62), zarvo::gridStepWord);
    EXPECT_EQ(word(2, 63), 0u);
    // Each fill starts over: step 4, lit by the two fills before, is off after the fill of eight,
    // which lights 56 = 7 * 8.
    grid.applyMenuResult(2, 0, idOf(menu, "Riga: ogni 8 passi"));
    EXPECT_EQ(word(2, 56), zarvo::gridStepWord);
    EXPECT_EQ(word(2, 4), 0u);
    grid.applyMenuResult(2, 0, idOf(menu, "Svuota la riga"));
    for (int step = 0; step < zv::Pattern::maxSteps; ++step)
        EXPECT_EQ(word(2, step), 0u);
}

TEST_F(StepGridFixture, MenuSwitchesAStepOnAndOffAndFlipsReverse)
{
    // Row and step count from 0 while the menu's caption counts from 1, hence pad 7 and step 10.
    auto menu = grid.buildStepMenu(6, 9);
    EXPECT_EQ(idOf(menu, "Accendi"), StepGrid::menuOnOff);
    EXPECT_EQ(idOf(menu, "Pad 7 " + juce::String::fromUTF8("\xc2\xb7") + " passo 10"), 0)
        << "the header has no id";
    grid.applyMenuResult(6, 9, StepGrid::menuOnOff);
    EXPECT_EQ(word(6, 9), zarvo::makeStep(100, 100, 1, false, 0, 0));

    menu = grid.buildStepMenu(6, 9);
    EXPECT_EQ(idOf(menu, "Spegni"), StepGrid::menuOnOff);
    grid.applyMenuResult(6, 9, StepGrid::menuOnOff);
    EXPECT_EQ(word(6, 9), 0u);

    grid.applyMenuResult(6, 9, StepGrid::menuReverse);
    EXPECT_EQ(word(6, 9), zarvo::makeStep(100, 100, 1, true)) << "reverse on an empty step turns it on";
    EXPECT_TRUE(itemOf(grid.buildStepMenu(6, 9), StepGrid::menuReverse)->isTicked);

    // JUCE returns 0 when a menu is dismissed, so 0 must leave the step as it is.
    grid.applyMenuResult(6, 9, 0);
    grid.applyMenuResult(6, 9, StepGrid::menuFillCaption);
    EXPECT_EQ(word(6, 9), zarvo::makeStep(100, 100, 1, true)) << "dismissing or the caption change nothing";
}

TEST_F(StepGridFixture, MenuFieldItemsLandInTheirFieldsWithinTheLimits)
{
    enum Field
    {
        velocity,
        hits,
        probability,
        pitch,
        micro
    };
    const auto read = [](Field f, std::uint32_t w)
    {
        switch (f)
        {
        case velocity:
            return zarvo::stepVelocity(w);
        case hits:
            return zarvo::stepRatchet(w);
        case probability:
            return zarvo::stepProbability(w);
        case pitch:
            return zarvo::stepPitch(w);
        case micro:
            return zarvo::stepMicro(w);
        }
        return 0;
    };
    // No case expects one of these starting values in its field, so an edit that does nothing
    // fails its case.
    const auto start = zarvo::makeStep(64, 75, 2, true, 5, -10);
    // Puts the field back to its starting value, to see that nothing else moved.
    const auto restore = [](Field f, std::uint32_t w)
    {
        switch (f)
        {
        case velocity:
            return zarvo::withVelocity(w, 64);
        case hits:
            return zarvo::withRatchet(w, 2);
        case probability:
            return zarvo::withProbability(w, 75);
        case pitch:
            return zarvo::withPitch(w, 5);
        case micro:
            return zarvo::withMicro(w, -10);
        }
        return w;
    };
    struct Case
    {
        const char* item; // the menu text, or empty for an id of the range that no item shows
        int id;
        Field field;
        int expected;
    };
    // Each field has its own id range with an offset: velocity 100 + v, hits 10 + n, probability
    // 300 + p, pitch 524 + p and micro 750 + m. So 517 is -7 semitones and 710 is -40%. Id 559
    // would be 35 semitones and is held at 24.
    const Case cases[] = {
        {"127", 227, velocity, 127},
        {"30", 130, velocity, 30},
        {"", 101, velocity, 1},
        {"un colpo", 11, hits, 1},
        {"4 colpi", 14, hits, 4},
        {"3 colpi", 13, hits, 3},
        {"100%", 400, probability, 100},
        {"10%", 310, probability, 10},
        {"", 300, probability, 0},
        {"+12 semitoni", 536, pitch, 12},
        {"-7 semitoni", 517, pitch, -7},
        {"0 semitoni", 524, pitch, 0},
        {"", 559, pitch, 24},
        {"", 500, pitch, -24},
        {"-40%", 710, micro, -40},
        {"+20%", 770, micro, 20},
        {"", 799, micro, 49},
        {"", 700, micro, -50},
    };
    const auto menu = grid.buildStepMenu(8, 4);
    for (const auto& c : cases)
    {
        if (juce::String(c.item).isNotEmpty())
        {
            EXPECT_EQ(idOf(menu, c.item), c.id) << c.item;
        }
        // The step is reset for each case; putting the edited field back and comparing the whole
        // word then shows whether a neighbouring field moved.
        pattern().setWord(8, 4, start);
        grid.applyMenuResult(8, 4, c.id);
        const auto w = word(8, 4);
        EXPECT_EQ(read(c.field, w), c.expected) << "id " << c.id;
        EXPECT_EQ(restore(c.field, w), start) << "id " << c.id << " moved another field";
    }
    EXPECT_EQ(idOf(menu, "Intonazione (808 e glide)"), 0) << "submenus carry no id";
}

TEST_F(StepGridFixture, MenuTicksTheStepsValues)
{
    pattern().setWord(0, 0, zarvo::makeStep(110, 50, 3, false, -3, 10));
    const auto menu = grid.buildStepMenu(0, 0);
    // The ids of the step's own values: 100 + 110, 10 + 3, 300 + 50, 524 - 3 and 750 + 10.
    for (const int id : {210, 13, 350, 521, 760})
        EXPECT_TRUE(itemOf(menu, id)->isTicked) << id;
    for (const int id : {227, 11, 400, 524, 750, 2})
        EXPECT_FALSE(itemOf(menu, id)->isTicked) << id;
    EXPECT_FALSE(itemOf(menu, StepGrid::menuFillCaption)->isEnabled);
}

TEST_F(StepGridFixture, PaintsCellsInsideAndBeyondTheLength)
{
    pattern().length.store(16);
    pattern().setWord(0, 0, zarvo::makeStep(127, 100, 4, true, 12, -20));
    pattern().setRowMuted(1, true);
    const auto image = snapshot(grid);
    // Reduced by 3 to keep clear of the cell's edges; a count equal to the area means that all its
    // pixels match.
    const auto beyond = grid.cellArea(0, 20).toNearestInt().reduced(3);
    EXPECT_EQ(countNear(image, beyond, qxui::col::bg, 2), beyond.getWidth() * beyond.getHeight());
    const auto bar = grid.cellArea(5, 4).toNearestInt().reduced(3);
    EXPECT_EQ(countNear(image, bar, qxui::col::panelHi, 2), bar.getWidth() * bar.getHeight());
    // Row 1 begins at y 24, and the 4 by 4 patch inside its mute box has to match in all 16
    // pixels.
    const auto muteBox = juce::Rectangle<int>(124, 24 + 5, 4, 4);
    EXPECT_EQ(countNear(image, muteBox, qxui::col::rosso, 4), 16);
}

TEST_F(StepGridFixture, ThePlayStepIsShadedInsideTheLengthOnly)
{
    pattern().length.store(16);
    // An empty cell of column 6 has the module colour; the play step lays amber over it at alpha
    // 0x38, 56 of 255 or about 22%.
    const auto shaded =
        qxui::col::module.overlaidWith(qxui::col::amber.withAlpha(static_cast<juce::uint8>(0x38)));
    const auto cell = grid.cellArea(9, 6).toNearestInt().reduced(3);
    host.processor().engine.currentStep.store(6);
    EXPECT_EQ(countNear(snapshot(grid), cell, shaded, 3), cell.getWidth() * cell.getHeight());
    host.processor().engine.currentStep.store(7);
    EXPECT_EQ(countNear(snapshot(grid), cell, qxui::col::module, 2), cell.getWidth() * cell.getHeight());
    // Step 20 is past the length of 16, so its cell keeps the background colour although the
    // engine stands on it.
    host.processor().engine.currentStep.store(20);
    const auto beyond = grid.cellArea(9, 20).toNearestInt().reduced(3);
    EXPECT_EQ(countNear(snapshot(grid), beyond, qxui::col::bg, 2), beyond.getWidth() * beyond.getHeight());
}

TEST(StepMenuPlace, OpensAtTheClickedCellOfTheShownPage)
{
    editor_rig::EditorRig rig;
    auto& ed = *rig.editor;
    ed.showPage(ZarvoEditor::loopPage);
    auto& grid = *ed.stepGrid;
    grid.currentPattern().length.store(64);
    struct Case
    {
        int viewPage, row, step;
    };
    // The step counts through the whole pattern, while cellArea takes a column of the shown page:
    // step 40 on page 1 is column 40 - 32 = 8.
    const Case cases[] = {{0, 0, 0}, {0, 9, 17}, {0, 15, 31}, {1, 3, 40}, {1, 15, 63}};
    for (const auto& c : cases)
    {
        grid.setViewPage(c.viewPage);
        const auto cell = grid.cellArea(c.row, c.step - 32 * c.viewPage);
        const auto target = grid.stepMenuOptions(c.row, c.step).getTargetScreenArea();
        // The popup's target is in screen coordinates, so the cell is converted to them and
        // rounded outwards to whole pixels before the two are compared.
        const auto expected = grid.localAreaToGlobal(cell).getSmallestIntegerContainer();
        EXPECT_EQ(target, expected) << "row " << c.row << " step " << c.step;
        EXPECT_TRUE(target.contains(grid.localPointToGlobal(cell.getCentre()).toInt()));
        EXPECT_LT(target.getWidth(), 40) << "one cell, not the whole grid";
        // Below the header band, inside the grid.
        EXPECT_GE(ed.getLocalArea(nullptr, target).getY(), qxui::headerHeight);
    }
}
