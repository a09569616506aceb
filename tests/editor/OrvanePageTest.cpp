/*
 * Tests the page that holds the glide, grain, generator, glitch and tape stop parameters. Widgets
 * are looked up by parameter id, and the division checks run both ways: a value set on the
 * parameter must show in the widget, and a click or slider change must reach the parameter.
 * Divisions are stored as indices, which the knobs show as names and the selectors as a few
 * options.
 */
#include "editor/EditorRig.h"
#include "editor/PageLayout.h"
#include "processor/state/Divisions.h"

using namespace editor_rig;

namespace
{
struct OrvaneFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoPage& page = rig.editor->page(ZarvoEditor::orvanePage);

    // Returns a reference, so a missing widget has to throw; the test then fails with the id
    // instead of dereferencing null.
    template <typename W>
    W& widget(const juce::String& id)
    {
        auto* w = widgetFor<W>(rig.processor(), page, id);
        if (w == nullptr)
            throw std::runtime_error(("no widget for " + id).toStdString());
        return *w;
    }
};
} // namespace

TEST_F(OrvaneFixture, HoldsOnlyItsWidgetsInBuildingOrderWithNothingOverlapping)
{
    // The order counts, since the two lists are compared entry by entry.
    const juce::StringArray expected{
        "keysPad",   "bendRange", "revDiv",                                                   // glide
        "grSize",    "grDensity", "grSpray", "grPitch",  "grRev",    "grStretch", "grStereo", // grains
        "grSync",    "grDiv",                                                                 //
        "genOn",     "genDiv",    "genProb", "genCount", "genDecay", "genPitch",  "genRev",   // generator
        "genSpread", "genScale",                                                              //
        "glOn",      "glDiv",     "glProb",  "glRev",    "glPitch",  "glStutter", "glMix",    // glitch
        "tsOn",      "tsTime"};                                                               // tape stop
    EXPECT_EQ(boundIds(rig.processor(), page), expected);
    // A child without a parameter would not appear among the ids, but it would raise this count.
    EXPECT_EQ(page.getNumChildComponents(), expected.size()) << "nothing but parameter widgets";
    EXPECT_EQ(page.sections.size(), 4u);
    expectTidyLayout(page);
}

TEST_F(OrvaneFixture, DivisionSelectorsHighlightOnlyTheDivisionsTheyShow)
{
    struct Case
    {
        const char* id;
        int index;
        int option; // -1: no option lit
    };
    // Option numbers are not division indices: glDiv lights option 1 for index 7 and option 4 for
    // index 14, while an index without an option, such as 5, lights none.
    const Case cases[] = {{"glDiv", 7, 1}, {"glDiv", 14, 4}, {"glDiv", 5, -1}, {"glDiv", 16, -1},
                          {"grDiv", 0, 0}, {"grDiv", 4, 4},  {"grDiv", 5, -1}, {"grDiv", 16, -1}};
    for (const auto& c : cases)
    {
        rig.setValue(c.id, static_cast<float>(c.index));
        EXPECT_EQ(widget<qxui::Segmented>(c.id).selectedOption(), c.option) << c.id << " at " << c.index;
    }

    // A click on "1/2" stores the glitch division it stands for.
    auto& glitch = widget<qxui::Segmented>("glDiv");
    // The loop left glDiv at 16, where nothing is lit; clicking option 3 then stores index 12.
    glitch.mouseDown(mouseAt(glitch, glitch.cellArea(3).getCentre(), leftButton));
    EXPECT_EQ(juce::roundToInt(rig.value("glDiv")), 12);
}

TEST_F(OrvaneFixture, DivisionKnobsStepThroughTheDivisionsAndShowTheirNames)
{
    for (const char* id : {"revDiv", "genDiv"})
    {
        auto& k = widget<qxui::Knob>(id);
        EXPECT_DOUBLE_EQ(k.slider.getMinimum(), 0.0) << id;
        EXPECT_DOUBLE_EQ(k.slider.getMaximum(), pm::numDivisions - 1.0) << id;
        EXPECT_EQ(k.valueText(), "1/8") << id << " default";

        k.slider.setValue(9.4, juce::sendNotificationSync); // a drag lands between two steps
        // The slider's 9.4 is rounded to index 9, and the synchronous notification has already
        // reached the parameter by now.
        EXPECT_EQ(juce::roundToInt(rig.value(id)), 9) << id;
        EXPECT_EQ(k.valueText(), "1/4T") << id;

        rig.setValue(id, 16.0f);
        EXPECT_EQ(k.valueText(), "4 bar") << id << " follows automation";
    }
}
