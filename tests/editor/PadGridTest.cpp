/*
 * Tests the 4 x 4 pad grid by calling its mouse and drag handlers directly and painting it into
 * images. A left press is followed from the hit cell to the selected pad, the strike velocity in
 * the engine and the pad shown by the editor. Drags are followed through hover and drop, and
 * painting is checked by counting pixels near an expected colour. The fixture shares one rig, so
 * tests that repeat presses reset the hit and selection themselves.
 */
#include "editor/EditorRig.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/WaveView.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct PadGridFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
    PadGrid& grid = *ed.padGrid;
};

struct PointCase
{
    int x, y, pad;
};
} // namespace

// The KIT page's grid is 396 x 384: cells of 93 x 90 with 8 px gaps.
TEST_F(PadGridFixture, PadAtCountsFromTheBottomLeftAndGapsHitNothing)
{
    // The points below are written for this size, so a different layout stops the test here.
    ASSERT_EQ(grid.getBounds(), juce::Rectangle<int>(332, 34, 396, 384));
    // Columns repeat every 101 px and rows every 98. For {210, 200}, column 2 starts at 202 and
    // the third row from the top at 196; that is row 1 from the bottom, so the pad is 1 * 4 + 2 =
    // 6. For {200, 200}, x falls in the gap from 194 to 201, so the answer is -1.
    const PointCase cases[] = {
        {0, 294, 0},    {92, 383, 0},  {101, 300, 1}, {303, 294, 3},  {5, 5, 12},   {395, 5, 15},
        {210, 200, 6},  {5, 98, 8},    {5, 196, 4},   {93, 5, -1},    {100, 5, -1}, {5, 90, -1},
        {5, 97, -1},    {200, 200, -1}, {-1, 5, -1},  {5, -1, -1},    {5, 384, -1}, {396, 5, -1},
        {392, 383, 3}, {303, 286, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(grid.padAt({c.x, c.y}), c.pad) << c.x << ", " << c.y;
    // Round trip: the centre of a pad's cell must lead back to the same pad.
    for (int pad = 0; pad < zv::numPads; ++pad)
        EXPECT_EQ(grid.padAt(grid.cellBounds(pad).getCentre()), pad);
}

TEST_F(PadGridFixture, ClickSelectsAndPlaysLouderTowardsTheTop)
{
    const auto cell = grid.cellBounds(6);
    struct Case
    {
        float y;
        float velocity;
    };
    // 1.05 - 0.8 * depth, clamped to 0.2..1: the very top plays full, the bottom edge 0.25.
    const auto top = static_cast<float>(cell.getY());
    // Cells are 90 px high: 3 px down gives 1.05 - 0.8 * 3 / 90 = 1.023, clamped to 1, and 45 px
    // down gives 0.65.
    const Case cases[] = {{top, 1.0f}, {top + 3.0f, 1.0f}, {top + 45.0f, 0.65f}, {top + 89.9f, 0.25f}};
    for (const auto& c : cases)
    {
        // Reset for each case, so neither the hit nor the selection can be left over from the one
        // before.
        p.engine.padHit[6] = 0.0f;
        p.selectedPad = 0;
        grid.mouseDown(mouseAt(grid, {static_cast<float>(cell.getCentreX()), c.y}, leftButton));
        EXPECT_NEAR(p.engine.padHit[6].load(), c.velocity, 2e-3f) << c.y;
        EXPECT_EQ(p.selectedPad.load(), 6);
        EXPECT_EQ(ed.padEditorPad, 6);
    }
    // getBottom is one past the last pixel row, so this point lies 89 px down and the depth is 89
    // / 90.
    EXPECT_NEAR(grid.velocityAt(6, static_cast<float>(cell.getBottom() - 1)), 1.05f - 0.8f * 89.0f / 90.0f, 1e-5f);
}

TEST_F(PadGridFixture, ClickInAGapOrPopupClickPlaysNothing)
{
    p.selectedPad = 2;
    int menuPad = -1;
    grid.onMenu = [&](int pad, juce::Point<int>) { menuPad = pad; };
    // x = 96 lies in the gap between the first two columns, 93 to 100.
    grid.mouseDown(mouseAt(grid, {96.0f, 20.0f}, leftButton));
    grid.mouseDown(mouseAt(grid, {20.0f, 300.0f}, rightButton));
    // Lands on pad 1 after the right click on pad 0, so menuPad ends at 1.
    grid.mouseDown(mouseAt(grid, {120.0f, 300.0f}, ctrlClick));
    for (const auto& hit : p.engine.padHit)
        EXPECT_EQ(hit.load(), 0.0f);
    EXPECT_EQ(p.selectedPad.load(), 2);
    EXPECT_EQ(menuPad, 1) << "right button and Ctrl both ask for the menu of their pad";
}

TEST(PadGridNames, NoteAndRoleNames)
{
    // The octave number is note / 12 - 1, rounded down: 36 gives 2, 51 gives 3 and 60 gives 4.
    EXPECT_EQ(PadGrid::noteName(36), "DO2");
    EXPECT_EQ(PadGrid::noteName(37), "DO#2");
    EXPECT_EQ(PadGrid::noteName(43), "SOL2");
    EXPECT_EQ(PadGrid::noteName(51), "RE#3");
    EXPECT_EQ(PadGrid::noteName(60), "DO4");
    EXPECT_EQ(PadGrid::roleName(zarvo::Role::Kick), "CASSA");
    EXPECT_EQ(PadGrid::roleName(zarvo::Role::HatOpen), "HAT APERTO");
    EXPECT_EQ(PadGrid::roleName(zarvo::Role::Bass), "808");
    EXPECT_EQ(PadGrid::roleName(zarvo::Role::None), "");
}

TEST_F(PadGridFixture, PaintsRoleColourFlashSelectionAndHover)
{
    p.installSet(0, 0, testing_support::makeSet(testing_support::makeSample(4800, 48000.0, [](int) { return 0.5f; }),
                                                "Kick Hard"));
    // The stripe and flash checks below compare against the colour of this role.
    ASSERT_EQ(p.padRole(0), zarvo::Role::Kick);
    p.selectedPad = 5;
    const auto kick = qxui::col::role(static_cast<int>(zarvo::Role::Kick));
    const auto cell0 = grid.cellBounds(0);
    const auto stripe = juce::Rectangle<int>(cell0.getX() + 10, cell0.getBottom() - 9, cell0.getWidth() - 20, 3);

    auto image = snapshot(grid);
    // The stripe is 3 px high, so the count has to exceed what one full row of it could give.
    EXPECT_GT(countNear(image, stripe, kick, 10), stripe.getWidth()) << "role stripe";
    const auto bodyPoint = juce::Point<int>(cell0.getX() + 12, cell0.getY() + 30);
    // Red minus green at one point of the pad's body: small while the pad is unlit, large once the
    // kick colour shines through.
    const auto warmth = [&](const juce::Image& im) {
        const auto c = im.getPixelAt(bodyPoint.x, bodyPoint.y);
        return c.getRed() - c.getGreen();
    };
    EXPECT_LT(warmth(image), 15) << "unlit pad";
    const auto selected = grid.cellBounds(5);
    EXPECT_GT(countNear(image, {selected.getX() + 10, selected.getY(), selected.getWidth() - 20, 2}, qxui::col::amber,
                        20),
              20);

    // Set by hand, so the lit state can be painted without a strike.
    grid.flash[0] = 1.0f;
    juce::DragAndDropTarget::SourceDetails drag("qxfile", nullptr, grid.cellBounds(9).getCentre());
    ASSERT_TRUE(grid.isInterestedInDragSource(drag));
    grid.itemDragEnter(drag);
    EXPECT_EQ(grid.getHoverPad(), 9);
    image = snapshot(grid);
    EXPECT_GT(warmth(image), 60) << "a hit lights the pad in its role colour";
    const auto hovered = grid.cellBounds(9);
    EXPECT_GT(countNear(image, {hovered.getX() + 10, hovered.getY(), hovered.getWidth() - 20, 2}, qxui::col::sabbia,
                        20),
              20);
    grid.itemDragExit(drag);
    EXPECT_EQ(grid.getHoverPad(), -1);
}

TEST_F(PadGridFixture, AcceptsOnlyBrowserDragsAndDropsOnPadsOnly)
{
    juce::DragAndDropTarget::SourceDetails other("knob", nullptr, {10, 10});
    EXPECT_FALSE(grid.isInterestedInDragSource(other));

    std::vector<int> drops;
    grid.onDrop = [&](int pad) { drops.push_back(pad); };
    juce::DragAndDropTarget::SourceDetails onGap("qxfile", nullptr, {96, 10});
    // Move comes before drop, as in a real drag, and the position in the gap leaves no pad to
    // load.
    grid.itemDragMove(onGap);
    grid.itemDropped(onGap);
    EXPECT_TRUE(drops.empty()) << "a drop on a gap loads nothing";
    juce::DragAndDropTarget::SourceDetails onPad("qxfile", nullptr, grid.cellBounds(3).getCentre());
    grid.itemDragMove(onPad);
    EXPECT_EQ(grid.getHoverPad(), 3);
    grid.itemDropped(onPad);
    EXPECT_EQ(grid.getHoverPad(), -1);
    // Stops the test before drops[0] is read if nothing arrived, and also rules out a double call.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], 3);
}

TEST_F(PadGridFixture, ShownNameFollowsSourceAndLoading)
{
    EXPECT_EQ(PadGrid::shownName(p, 4), "");
    p.installSet(4, 0, testing_support::makeSet(testing_support::makeSample(100, 48000.0, [](int) { return 0.1f; }),
                                                "Snare Dry"));
    EXPECT_EQ(PadGrid::shownName(p, 4), "Snare Dry");
    // The loading text wins over the set's name. The flag is still up when the source changes
    // below, so "808" wins over both.
    p.padSlots[4].loading[0] = true;
    // The ellipsis is not ASCII, so the literal has to be decoded as UTF-8.
    EXPECT_EQ(PadGrid::shownName(p, 4), juce::String::fromUTF8("carico\xe2\x80\xa6"));
    rig.setValue(zarvo::pid(4, "src"), 1.0f);
    EXPECT_EQ(PadGrid::shownName(p, 4), "808");
    // Raised by hand above, so it is lowered by hand too.
    p.padSlots[4].loading[0] = false;
}
