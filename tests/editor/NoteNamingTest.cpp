/*
 * Checks that the note names in the pages' Italian help texts agree with the processor's note map.
 * The expected names come from scanning the map for the notes of a job and naming them with
 * PadGrid::noteName; they are then searched for in the joined label texts. Pinned literals catch a
 * change that would move the map and the texts together.
 */
#include "editor/EditorRig.h"
#include "editor/widgets/PadGrid.h"
#include "processor/engine/NoteMap.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// The notes the processor's note map gives one job, lowest first.
std::vector<int> notesFor(zarvo::NoteAction::Kind kind)
{
    std::vector<int> notes;
    for (int note = 0; note < 128; ++note)
        if (zarvo::mapNote(note, 1).kind == kind)
            notes.push_back(note);
    return notes;
}

// Takes just the two ends, so a hole between them would not show. Pads on notes 36 to 51 give
// "DO2-RE#3"; a job without notes gives an empty string.
juce::String rangeOf(zarvo::NoteAction::Kind kind)
{
    const auto notes = notesFor(kind);
    return notes.empty() ? juce::String()
                         : PadGrid::noteName(notes.front()) + "-" + PadGrid::noteName(notes.back());
}

juce::String pageTexts(ZarvoPage& page)
{
    juce::String all;
    // The line break keeps a search from matching across two labels.
    for (const auto& l : page.labels)
        all << l.text << "\n";
    return all;
}
} // namespace

TEST(NoteNaming, HelpTextsNameTheNotesThePadGridAndTheNoteMapUse)
{
    EditorRig rig;
    auto& ed = *rig.editor;
    const auto pads = rangeOf(zarvo::NoteAction::strikePad);
    const auto patterns = rangeOf(zarvo::NoteAction::selectPattern);
    const auto keys = PadGrid::noteName(notesFor(zarvo::NoteAction::chromatic).front());
    ASSERT_EQ(pads, "DO2-RE#3");
    ASSERT_EQ(patterns, "DO1-SOL1");
    ASSERT_EQ(keys, "DO4");

    for (const int pad : {0, 4, 15})
    {
        // The kit page names the selected pad's note, so its text is read again after each
        // selection.
        ed.selectPad(pad);
        const auto kit = pageTexts(ed.page(ZarvoEditor::kitPage));
        // Relies on pads following the order of their notes: pad 4 takes the fifth one, 40, which
        // is MI2.
        const int note = notesFor(zarvo::NoteAction::strikePad)[static_cast<std::size_t>(pad)];
        EXPECT_TRUE(kit.contains("con la nota " + PadGrid::noteName(note) + " (" + juce::String(note) + ")"))
            << kit;
        EXPECT_TRUE(kit.contains("Pad 1-16 = " + pads)) << kit;
        EXPECT_TRUE(kit.contains("pattern A-H = " + patterns)) << kit;
        EXPECT_TRUE(kit.contains("PAD CROMATICO = " + keys + " e sopra")) << kit;
    }
    EXPECT_EQ(PadGrid::noteName(notesFor(zarvo::NoteAction::strikePad)[4]), "MI2") << "what pad 5 shows";

    EXPECT_TRUE(pageTexts(ed.page(ZarvoEditor::loopPage)).contains("PATTERN (note " + patterns + ")"));
    EXPECT_TRUE(pageTexts(ed.page(ZarvoEditor::orvanePage)).contains("Le note da " + keys + " in su"));
}

TEST(NoteNaming, BrowserHintNamesNoFinder)
{
    EditorRig rig;
    const auto kit = pageTexts(rig.editor->page(ZarvoEditor::kitPage));
    EXPECT_FALSE(kit.contains("Finder"));
    EXPECT_TRUE(kit.contains("(anche dal file manager)"));
}
