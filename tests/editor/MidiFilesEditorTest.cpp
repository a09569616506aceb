/*
 * Exercises the editor's MIDI import and export: a drag handle that writes the current pattern to
 * a file, a switch for MIDI output, and the step grid's menu entry and file drop. The fixture
 * gives the tests one rig with its editor, processor and loop page. The drag call and the menu's
 * import handler are replaced by recorders, while the files themselves are written to disk and
 * read by the import. Results are read back from the engine's patterns.
 */
#include "editor/EditorRig.h"
#include "editor/midi/MidiDragHandle.h"
#include "editor/midi/MidiOutSwitch.h"
#include "editor/widgets/StepGrid.h"
#include "interchange/midi/MidiFixtures.h"
#include "processor/sequencer/StepWord.h"
#include "support/UniqueTemp.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// Looks at direct children only and returns the first match; a widget nested deeper gives null, so
// callers assert on the result.
template <typename T>
T* findOnPage(juce::Component& page)
{
    for (auto* child : page.getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

struct MidiFilesEditor : ::testing::Test
{
    // Declared first because the references below are bound from it, and members are initialised
    // in order.
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& proc = rig.processor();
    juce::Component& loop = ed.page(ZarvoEditor::loopPage);

    zv::Pattern& pattern(int i) { return proc.engine.patterns[static_cast<std::size_t>(i)]; }
    // Goes through the parameter, so the host is notified; the index has to be normalised to 0..1
    // first.
    void choosePattern(int i)
    {
        auto* p = proc.parameters.getParameter("pattern");
        p->setValueNotifyingHost(p->convertTo0to1(static_cast<float>(i)));
    }
};
} // namespace

TEST_F(MidiFilesEditor, DraggingTheHandleHandsOverAFreshFileOfTheCurrentPattern)
{
    auto* handle = findOnPage<qxui::MidiDragHandle>(loop);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->isVisible());
    juce::StringArray dragged;
    int drags = 0;
    handle->performDrag = [&](const juce::StringArray& files)
    {
        dragged = files;
        ++drags;
    };

    choosePattern(3);
    pattern(3).length.store(20);
    pattern(3).setWord(0, 0, zarvo::makeStep(120));
    // Sets more arguments than the plain step above, so the round trip through the file has to
    // carry them as well.
    pattern(3).setWord(9, 13, zarvo::makeStep(45, 100, 3, false, 0, 15));
    const auto centre = handle->getLocalBounds().getCentre().toFloat();
    handle->mouseDown(mouseAt(*handle, centre, leftButton));
    // The distance from the press decides: 2 px starts nothing, 30 px starts the drag, and going
    // on to 60 px in the same press must not start a second one.
    handle->mouseDrag(mouseAt(*handle, centre + juce::Point<float>(2.0f, 0.0f), leftButton, centre, true));
    EXPECT_EQ(drags, 0) << "a nudge is no drag";
    handle->mouseDrag(mouseAt(*handle, centre + juce::Point<float>(30.0f, 5.0f), leftButton, centre, true));
    handle->mouseDrag(mouseAt(*handle, centre + juce::Point<float>(60.0f, 5.0f), leftButton, centre, true));
    handle->mouseUp(mouseAt(*handle, centre + juce::Point<float>(60.0f, 5.0f), leftButton, centre, true));
    ASSERT_EQ(drags, 1) << "one drag per press";
    ASSERT_EQ(dragged.size(), 1);
    const juce::File file(dragged[0]);
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.hasFileExtension("mid"));

    // The import writes into the current pattern, so switching to 5 leaves 3 untouched for the
    // comparison.
    choosePattern(5);
    ASSERT_TRUE(proc.importMidiPattern(file)) << proc.getStatus();
    EXPECT_EQ(midi_fixtures::wordsOf(pattern(5)), midi_fixtures::wordsOf(pattern(3)));
}

TEST_F(MidiFilesEditor, MidiOutSwitchSetsTheProcessorAndFollowsARestoredState)
{
    auto* sw = findOnPage<qxui::MidiOutSwitch>(loop);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->getButtonText(), "MIDI OUT");
    EXPECT_FALSE(sw->getToggleState());
    sw->triggerClick();
    // triggerClick posts a message instead of clicking at once, so the loop has to run before the
    // flag is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_TRUE(proc.midiOut.enabled.load());
    proc.midiOut.enabled = false; // as a restored state would
    // The flag was written directly, without a click, so the switch has to pick the change up
    // itself while messages run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(400);
    EXPECT_FALSE(sw->getToggleState());
}

TEST_F(MidiFilesEditor, StepMenuAndADropOnTheGridImportAMidiFile)
{
    ASSERT_NE(ed.stepGrid, nullptr);
    int asked = 0;
    const auto chooser = ed.stepGrid->onImportMidi;
    ASSERT_TRUE(chooser != nullptr);
    // Swapped for a counter once a handler is known to be set, so the menu choice is counted and
    // the handler does not run.
    ed.stepGrid->onImportMidi = [&] { ++asked; };
    const auto menu = ed.stepGrid->buildStepMenu(0, 0);
    bool listed = false;
    // The second argument makes the iterator enter submenus, so the entry may sit at any depth.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        listed = listed ||
                 (it.getItem().itemID == StepGrid::menuImportMidi && it.getItem().text == "Importa MIDI...");
    EXPECT_TRUE(listed);
    ed.stepGrid->applyMenuResult(0, 0, StepGrid::menuImportMidi);
    EXPECT_EQ(asked, 1);

    const auto folder = testing_support::uniqueTempFolder("zarvo-midi-drop");
    ASSERT_TRUE(folder.createDirectory());
    juce::MidiMessageSequence track;
    // 480 ticks at 960 per quarter is two sixteenths, so step 2; note 38 is two above pad 0's note
    // 36, so row 2.
    track.addEvent(juce::MidiMessage::noteOn(10, 38, static_cast<juce::uint8>(99)), 480.0);
    track.addEvent(juce::MidiMessage::noteOff(10, 38), 500.0);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(960);
    midi.addTrack(track);
    const auto file = folder.getChildFile("drop.mid");
    {
        // The inner scope closes the stream, so the whole file is on disk before the drop reads
        // it.
        juce::FileOutputStream out(file);
        ASSERT_TRUE(midi.writeTo(out));
    }
    ed.showPage(ZarvoEditor::loopPage);
    // The drop position is given in editor coordinates, so the grid's centre is converted from its
    // own.
    const auto inGrid = ed.getLocalPoint(ed.stepGrid, ed.stepGrid->getLocalBounds().getCentre());
    ed.filesDropped(juce::StringArray(file.getFullPathName()), inGrid.x, inGrid.y);
    const auto& current = pattern(proc.currentPatternIndex());
    EXPECT_EQ(zarvo::stepVelocity(current.word(2, 2)), 99) << proc.getStatus();
    EXPECT_EQ(proc.history().undoLabel(), "IMPORTA MIDI");
    folder.deleteRecursively();
}
