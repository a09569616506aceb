/*
 * Opens an editor on an offline host and checks the distortion page as built: parameter IDs in
 * child order, then the label and column of each pad's send knob.
 */
#include "editor/EditorRig.h"
#include "editor/PageLayout.h"
#include "processor/state/ParameterLayout.h"

using namespace editor_rig;

TEST(DistortionPage, HoldsOnlyItsWidgetsInBuildingOrderWithNothingOverlapping)
{
    EditorRig rig;
    auto& page = rig.editor->page(ZarvoEditor::distortionPage);
    juce::StringArray expected{"distOn", "distModel", "distDrive", "distTone", "distOut", "distMix"};
    for (int pad = 0; pad < zv::numPads; ++pad)
        expected.add(zarvo::pid(pad, "dist"));
    expected.add("brkDist");
    EXPECT_EQ(boundIds(rig.processor(), page), expected);
    EXPECT_EQ(page.getNumChildComponents(), expected.size()) << "nothing but parameter widgets";
    expectTidyLayout(page);

    // The send knobs carry their pad number and stand in the shared pad columns.
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        auto* k = widgetFor<qxui::Knob>(rig.processor(), page, zarvo::pid(pad, "dist"));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->getLabel(), juce::String(pad + 1));
        // Columns are 72 px apart and a knob's centre lies 33 px into its column: pad 1 at 22 + 33
        // = 55, pad 2 at 127.
        EXPECT_EQ(k->getBounds().getCentreX(), 22 + 72 * pad + 33) << "pad " << pad + 1;
    }
}
