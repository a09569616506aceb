/*
 * Checks the orvane, distortion, lo-fi and mix pages as the editor builds them. boundWidgets()
 * pairs a page's widgets with the parameters they drive, and the tests compare those pairs with
 * the parameter tree and with fixed points on the page. The last test goes further and works the
 * delay division in both directions, from parameter to widget and from click to parameter.
 */
#include "editor/EditorRig.h"
#include "editor/PageWalk.h"
#include "editor/pages/LofiRecipes.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// The references point into the rig, which therefore has to be declared before them.
struct EffectPagesFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
};

// Counts direct children only, classes derived from W included; a widget nested inside another
// component is left out.
template <typename W>
int countOf(ZarvoPage& page)
{
    int n = 0;
    for (auto* c : page.getChildren())
        n += dynamic_cast<W*>(c) != nullptr ? 1 : 0;
    return n;
}
} // namespace

// A widget on an ID the tree lacks would show its label and change nothing,
// so every widget of the four effect pages must name a catalogue parameter.
TEST_F(EffectPagesFixture, EveryWidgetOfTheEffectPagesNamesACatalogueParameter)
{
    for (const int index :
         {ZarvoEditor::orvanePage, ZarvoEditor::distortionPage, ZarvoEditor::lofiPage, ZarvoEditor::mixPage})
    {
        auto& page = ed.page(index);
        for (const auto& w : boundWidgets(p, page))
        {
            // Page name and bounds go into each message, since a widget without a parameter has no
            // ID to be found by.
            const auto where = ZarvoEditor::pageName(index) + " " + w.component->getBounds().toString();
            EXPECT_TRUE(w.paramId.isNotEmpty()) << where << " is wired to no parameter of the catalogue";
            EXPECT_NE(p.parameters.getParameter(w.paramId), nullptr) << where;
            // An existing ID is not enough for a knob: it must also be attached, or turning it
            // would change nothing.
            if (auto* k = dynamic_cast<qxui::Knob*>(w.component))
            {
                EXPECT_TRUE(k->isAttached()) << where << " knob \"" << k->getLabel() << "\" is inert";
            }
        }
    }
    EXPECT_EQ(p.learnTarget.load(), -1) << "walking the pages leaves no learn armed";
}

TEST_F(EffectPagesFixture, LofiAndMixPagesHoldTheirWidgets)
{
    auto& lofi = ed.page(ZarvoEditor::lofiPage);
    EXPECT_EQ(countOf<qxui::Knob>(lofi), 15);
    EXPECT_EQ(countOf<qxui::Toggle>(lofi), 18);
    EXPECT_EQ(countOf<juce::TextButton>(lofi), 6);
    EXPECT_EQ(lofi.sections.size(), 6u);

    auto& mix = ed.page(ZarvoEditor::mixPage);
    // Four knobs for each of the 16 pads and 16 more outside the pad columns, 80 in all.
    EXPECT_EQ(countOf<qxui::Knob>(mix), 16 * 4 + 3 + 4 + 4 + 5);
    EXPECT_EQ(countOf<qxui::Segmented>(mix), 2);
    EXPECT_EQ(countOf<qxui::Toggle>(mix), 1);
    EXPECT_EQ(mix.sections.size(), 5u);
    EXPECT_EQ(mix.labels.size(), 17u) << "16 pad numbers and TEMPO";

    const auto& recipes = zarvo::lofiRecipes();
    // Stops the test here if the table is shorter, because the loop indexes six entries.
    ASSERT_EQ(recipes.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        auto* b = buttonNamed(lofi, recipes[static_cast<std::size_t>(i)].name);
        ASSERT_NE(b, nullptr);
        // Buttons are 90 px wide and 96 px apart, so the first starts at 230 and the sixth at 710.
        EXPECT_EQ(b->getBounds(), juce::Rectangle<int>(230 + 96 * i, 48, 90, 26)) << "in table order";
    }
}

// What stands where: a point inside each widget and the parameter it drives.
TEST_F(EffectPagesFixture, WidgetsSitWhereTheirParametersBelong)
{
    // The point is in page coordinates, like the widget bounds it is tested against.
    struct Spot
    {
        int page;
        juce::Point<int> at;
        const char* paramId;
    };
    // Left edge of the last pad column: 22 + 72 * 15 = 1102.
    const int padColumn16 = 22 + 72 * 15;
    const Spot spots[] = {
        {ZarvoEditor::lofiPage, {30, 50}, "lfOn"},
        {ZarvoEditor::lofiPage, {150, 40}, "lfMix"},
        {ZarvoEditor::lofiPage, {15, 150}, "lfRate"}, // the long name widens its box to the left
        {ZarvoEditor::lofiPage, {600, 150}, "lfWow"},
        {ZarvoEditor::lofiPage, {1100, 150}, "lfCrackle"},
        {ZarvoEditor::lofiPage, {130, 280}, "lfHi"},
        {ZarvoEditor::lofiPage, {padColumn16 + 5, 410}, "p16_lofi"},
        {ZarvoEditor::lofiPage, {150, 450}, "brkLofi"},
        {ZarvoEditor::mixPage, {30, 50}, "p1_level"},
        {ZarvoEditor::mixPage, {22 + 72 + 10, 120}, "p2_pan"},
        {ZarvoEditor::mixPage, {padColumn16 + 10, 190}, "p16_rvb"},
        {ZarvoEditor::mixPage, {padColumn16 + 10, 260}, "p16_dly"},
        {ZarvoEditor::mixPage, {200, 380}, "compModel"},
        {ZarvoEditor::mixPage, {700, 390}, "revLevel"},
        {ZarvoEditor::mixPage, {1000, 395}, "dlyDiv"},
        {ZarvoEditor::mixPage, {1100, 430}, "dlyLevel"},
        {ZarvoEditor::mixPage, {330, 560}, "outLimit"},
        {ZarvoEditor::mixPage, {430, 560}, "master"},
    };
    for (const auto& s : spots)
    {
        // Stays empty when no widget covers the point, which then fails the comparison. Were two
        // boxes to overlap there, the later one in the list would win.
        juce::String found;
        for (const auto& w : boundWidgets(p, ed.page(s.page)))
            if (w.component->getBounds().contains(s.at))
                found = w.paramId;
        EXPECT_EQ(found, s.paramId) << ZarvoEditor::pageName(s.page) << " at " << s.at.toString();
    }
    auto* master = widgetFor<qxui::Knob>(p, ed.page(ZarvoEditor::mixPage), "master");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->getAccent(), qxui::col::amber);
    EXPECT_EQ(widgetFor<qxui::Knob>(p, ed.page(ZarvoEditor::mixPage), "revLevel")->getAccent(),
              qxui::col::lilla);
}

TEST_F(EffectPagesFixture, DelayDivisionShowsOnlyItsSixDivisions)
{
    auto* division = widgetFor<qxui::Segmented>(p, ed.page(ZarvoEditor::mixPage), "dlyDiv");
    ASSERT_NE(division, nullptr);
    ASSERT_EQ(division->numOptions(), 6);
    struct Case
    {
        int choice;
        int option;
    };
    // Options are not choices shifted by a constant: choice 4 is option 0 and 7 is option 3, but
    // 10 is option 5. A choice without a cell, such as 9 between them, must give -1 rather than
    // light a neighbour.
    for (const auto c : {Case{7, 3}, Case{9, -1}, Case{10, 5}, Case{4, 0}, Case{0, -1}, Case{16, -1}})
    {
        rig.setValue("dlyDiv", static_cast<float>(c.choice));
        // Read straight after the change, with no tick or pumped messages in between, so the
        // widget has to follow at once.
        EXPECT_EQ(division->selectedOption(), c.option) << "choice " << c.choice;
    }
    // The other direction: a click in a cell must write the choice the cell stands for, not the
    // cell's index.
    division->mouseDown(mouseAt(*division, division->cellArea(1).getCentre(), leftButton));
    EXPECT_EQ(rig.value("dlyDiv"), 5.0f) << "\"1/16.\" stands for choice 5";
    division->mouseDown(mouseAt(*division, division->cellArea(5).getCentre(), leftButton));
    EXPECT_EQ(rig.value("dlyDiv"), 10.0f) << "\"1/4\" stands for choice 10, not 5";
}
