/*
 * Clicks a segmented selector bound to a choice parameter of an offline processor and compares
 * three views of it: the parameter's index, the option the widget reports and the pixels it
 * paints. The fixture builds the widget on its own host, and clicks are aimed through cellArea, so
 * layout and hit testing have to agree. Mouse events are handed directly to mouseDown instead of
 * coming from a window.
 */
#include "editor/EditorRig.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct SegmentedFixture : ::testing::Test
{
    zarvo::OfflineHost host{48000.0, 256};

    int index(const juce::String& id) { return juce::roundToInt(host.processor().parameters.getRawParameterValue(id)->load()); }

    // The widget is bound to a parameter that the host's processor owns, so it must be gone before
    // the fixture is; the tests keep it in a local.
    std::unique_ptr<qxui::Segmented> make(const juce::String& id, const juce::StringArray& labels, int rows,
                                          juce::Rectangle<int> bounds)
    {
        auto s = std::make_unique<qxui::Segmented>(host.processor().parameters.getParameter(id), labels);
        s->setRows(rows);
        s->setBounds(bounds);
        return s;
    }
    // A press alone is enough: the selector acts on mouseDown, and no mouseUp follows.
    static void click(qxui::Segmented& s, juce::Point<float> p) { s.mouseDown(mouseAt(s, p, leftButton)); }
};
} // namespace

TEST_F(SegmentedFixture, FiveOptionsInTwoRowsLeaveTheSixthCellEmpty)
{
    // Five options in two rows round up to three columns: 0 to 2 above, 3 and 4 below.
    auto s = make("p1_choke", {"NO", "1", "2", "3", "4"}, 2, {0, 0, 200, 50});
    EXPECT_EQ(s->columns(), 3);
    for (int option = 0; option < 5; ++option)
    {
        click(*s, s->cellArea(option).getCentre());
        EXPECT_EQ(index("p1_choke"), option);
    }
    // Column 2 of row 1 holds no option.
    const auto sixth = juce::Rectangle<float>(2.0f * (s->cellArea(0).getWidth() + 3.0f), s->cellArea(3).getY(),
                                              s->cellArea(0).getWidth(), s->cellArea(0).getHeight());
    EXPECT_EQ(s->optionAt(sixth.getCentre()), -1);
    click(*s, sixth.getCentre());
    EXPECT_EQ(index("p1_choke"), 4) << "a click in the empty cell changes nothing";
}

TEST_F(SegmentedFixture, GapsBetweenCellsBelongToTheirNeighbours)
{
    auto s = make("p1_choke", {"NO", "1", "2", "3", "4"}, 2, {0, 0, 200, 50});
    const auto a = s->cellArea(0), b = s->cellArea(1), below = s->cellArea(3);
    for (float x = a.getRight(); x < b.getX(); x += 0.5f)
        EXPECT_GE(s->optionAt({x, a.getCentreY()}), 0) << "horizontal gap at " << x;
    for (float y = a.getBottom(); y < below.getY(); y += 0.5f)
        EXPECT_GE(s->optionAt({a.getCentreX(), y}), 0) << "vertical gap at " << y;
    EXPECT_EQ(s->optionAt({-5.0f, 10.0f}), -1);
}

TEST_F(SegmentedFixture, ValueMapHighlightsOnlyTheIndexItStandsFor)
{
    const juce::StringArray labels{"1/16", "1/16.", "1/8T", "1/8", "1/8.", "1/4"};
    auto s = make("dlyDiv", labels, 1, {0, 0, 366, 22});
    // Entry i is the parameter index that option i stands for: index 7 lights option 3, a click on
    // option 5 sets index 10, and index 9, which no entry has, lights nothing.
    s->setValueMap({4, 5, 6, 7, 8, 10});
    auto* p = host.processor().parameters.getParameter("dlyDiv");
    const auto litCells = [&] {
        const auto image = snapshot(*s);
        juce::Array<int> lit;
        for (int i = 0; i < labels.size(); ++i)
        {
            const auto c = s->cellArea(i);
            if (near(image.getPixelAt(juce::roundToInt(c.getX()) + 4, juce::roundToInt(c.getCentreY())),
                     qxui::col::amber))
                lit.add(i);
        }
        return lit;
    };

    p->setValueNotifyingHost(p->convertTo0to1(7.0f));
    EXPECT_EQ(s->selectedOption(), 3);
    EXPECT_EQ(litCells(), juce::Array<int>({3}));

    p->setValueNotifyingHost(p->convertTo0to1(9.0f)); // 1/4T: not on the map
    EXPECT_EQ(s->selectedOption(), -1);
    EXPECT_TRUE(litCells().isEmpty());

    click(*s, s->cellArea(5).getCentre());
    EXPECT_EQ(index("dlyDiv"), 10);
}

TEST_F(SegmentedFixture, ClickIsOneGestureAndPopupClickIsNone)
{
    auto s = make("p1_choke", {"NO", "1", "2", "3", "4"}, 1, {0, 0, 200, 22});
    int menus = 0;
    s->learnMenuRequested = [&menus] { ++menus; };
    GestureRecorder recorder(host.processor());
    const auto id = juce::String(host.processor().parameterIndex("p1_choke"));

    click(*s, s->cellArea(2).getCentre());
    const juce::StringArray gesture{"begin " + id, "change " + id, "end " + id};
    EXPECT_EQ(recorder.events, gesture);

    // Cleared so that the list covers the right click alone. The index 2 below is what the left
    // click set; a selection by this press would have made it 4.
    recorder.events.clear();
    s->mouseDown(mouseAt(*s, s->cellArea(4).getCentre(), rightButton));
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(index("p1_choke"), 2);
}
