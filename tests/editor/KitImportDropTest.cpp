/*
 * Drops an SFZ kit on a live editor, follows it into the processor's pad slots, swaps one pad's
 * sound through the imported-instrument menu, then undoes both steps. Loading finishes apart from
 * these calls, so the test waits around the drop and again after the undos.
 */
#include "editor/EditorRig.h"
#include "editor/kits/KitImportActions.h"
#include "editor/widgets/PadGrid.h"
#include "interchange/KitFixtures.h"
#include "processor/interchange/kits/ImportedKit.h"
#include "support/LoaderWait.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// An SFZ mapping with five instruments, one file each.
juce::File sfzKit(const kit_fixtures::KitFolder& folder)
{
    juce::StringArray lines;
    for (const int note : {36, 38, 42, 46, 60})
    {
        folder.wav("s/n" + juce::String(note) + ".wav");
        lines.add("<region> sample=s/n" + juce::String(note) + ".wav key=" + juce::String(note));
    }
    return folder.text("drums.sfz", lines.joinIntoString("\n"));
}
} // namespace

TEST(KitImportDrop, ADroppedKitFillsThePadsAsOneUndoableStepAndEachPadCanTakeAnotherInstrument)
{
    kit_fixtures::KitFolder folder;
    EditorRig rig;
    auto& ed = *rig.editor;
    auto& p = rig.processor();
    ASSERT_TRUE(testing_support::waitForLoads(p));
    const auto before = p.padSlots[0].files[0];

    // The drop handler takes editor coordinates, so the cell centre is converted from the grid's
    // own space first.
    const auto centre = ed.getLocalPoint(ed.padGrid, ed.padGrid->cellBounds(7).getCentre());
    ed.filesDropped({sfzKit(folder).getFullPathName()}, centre.x, centre.y);
    ASSERT_TRUE(testing_support::waitForLoads(p));
    EXPECT_TRUE(p.getStatus().startsWith("Kit importato (SFZ)")) << p.getStatus();
    EXPECT_TRUE(p.padSlots[0].files[0][0].endsWith("n36.wav"));
    EXPECT_TRUE(p.padSlots[2].files[0][0].endsWith("n38.wav"));
    EXPECT_EQ(p.history().undoLabel(), "IMPORTA KIT drums");

    // The pad menu lists the kit's instruments; picking one is its own step.
    const auto menu = qxui::importedInstrumentMenu(p, 1, 1000);
    EXPECT_EQ(menu.getNumItems(), 5 + 1); // five instruments and "Nessuno"
    // Instrument ids are the base plus one plus a zero-based index: 1000 + 1 + 4 is the fifth,
    // note 60. Index 5 is past the end and must be refused.
    ASSERT_TRUE(qxui::applyImportedInstrumentChoice(p, 1, 1000 + 1 + 4, 1000));
    EXPECT_TRUE(p.padSlots[1].files[0][0].endsWith("n60.wav"));
    EXPECT_FALSE(qxui::applyImportedInstrumentChoice(p, 1, 1000 + 1 + 5, 1000));

    // The first undo takes back the pad choice, the second the whole import.
    ASSERT_TRUE(p.history().undo());
    ASSERT_TRUE(p.history().undo());
    ASSERT_TRUE(testing_support::waitForLoads(p));
    EXPECT_EQ(p.padSlots[0].files[0], before) << "undo brings the kit the pads had back";
}
