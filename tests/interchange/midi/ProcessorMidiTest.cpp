/*
 * Runs MIDI import and export through a whole processor inside an offline host, with files in a
 * temporary folder of the test's own. An import is expected to replace the current pattern as one
 * undo step, and a failed one to leave both pattern and history as they were. Exported files are
 * checked by name and by reading them back, and the status text is checked along the way.
 */
#include "processor/host/OfflineHost.h"
#include "processor/library/AppFolder.h"
#include "processor/sequencer/StepWord.h"
#include "support/UniqueTemp.h"
#include "tests/interchange/midi/MidiFixtures.h"
#include <gtest/gtest.h>

namespace
{
struct ProcessorMidi : ::testing::Test
{
    // A failed ASSERT in SetUp keeps the test body from running without its folder.
    void SetUp() override { ASSERT_TRUE(folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File write(const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto f = folder.getChildFile(name);
        f.replaceWithData(bytes.getData(), bytes.getSize());
        return f;
    }

    zarvo::OfflineHost host{48000.0, 256};
    // Refers into host, so it must stay declared after it: members are initialised in order of
    // declaration.
    ZarvoProcessor& p = host.processor();
    // GoogleTest builds a new fixture for each test, so each gets a folder name of its own.
    juce::File folder = testing_support::uniqueTempFolder("zarvo-midi");
};
} // namespace

TEST_F(ProcessorMidi, ImportFillsTheCurrentPatternAsOneUndoableStep)
{
    // The value is the zero-based pattern index, so imports now go to patterns[2].
    host.setParameter("pattern", 2.0f);
    auto& pattern = p.engine.patterns[2];
    // A step and a mute that the file doesn't hold. The import has to clear both, and undo has to
    // bring both back.
    pattern.setWord(9, 9, zarvo::makeStep(50));
    pattern.setRowMuted(3, true);
    const auto before = midi_fixtures::wordsOf(pattern);

    // Notes 36, 38 and 42 are pads 0, 2 and 6. Ticks 480 and 1680 are steps 2 and 7, and the end
    // at 1920 makes the length 8.
    const auto file = write(
        "groove.mid", midi_fixtures::bytesOf(midi_fixtures::drumFile(
                          {{0, 36, 110, 10}, {480, 38, 90, 10}, {7 * 240, 42, 70, 10}}, 960, 60, 8 * 240)));
    ASSERT_TRUE(p.importMidiPattern(file));
    EXPECT_EQ(p.getStatus(), "MIDI: 3 note, 0 ignorate");
    EXPECT_EQ(pattern.length.load(), 8);
    EXPECT_EQ(zarvo::stepVelocity(pattern.word(0, 0)), 110);
    EXPECT_EQ(zarvo::stepVelocity(pattern.word(2, 2)), 90);
    EXPECT_EQ(zarvo::stepVelocity(pattern.word(6, 7)), 70);
    EXPECT_FALSE(zarvo::stepIsOn(pattern.word(9, 9)));
    EXPECT_FALSE(pattern.isRowMuted(3));

    ASSERT_TRUE(p.history().canUndo());
    EXPECT_EQ(p.history().undoLabel(), "IMPORTA MIDI");
    ASSERT_TRUE(p.history().undo());
    EXPECT_EQ(midi_fixtures::wordsOf(pattern), before);
    EXPECT_TRUE(pattern.isRowMuted(3));
}

TEST_F(ProcessorMidi, AFileThatBringsNothingLeavesThePatternAndSaysWhy)
{
    auto& pattern = p.engine.patterns[0];
    pattern.setWord(1, 1, zarvo::makeStep(77));
    const auto before = midi_fixtures::wordsOf(pattern);
    const int steps = p.history().size();
    // Three ways to bring nothing: bytes that begin like a MIDI file but aren't one, a valid file
    // without notes, and a path that doesn't exist.
    for (const auto& file : {write("text.mid", juce::MemoryBlock("MThd nonsense", 13)),
                             write("empty.mid", midi_fixtures::bytesOf(midi_fixtures::drumFile({}))),
                             folder.getChildFile("missing.mid")})
    {
        SCOPED_TRACE(file.getFileName());
        EXPECT_FALSE(p.importMidiPattern(file));
        EXPECT_TRUE(p.getStatus().startsWith("MIDI: ")) << p.getStatus();
        EXPECT_EQ(midi_fixtures::wordsOf(pattern), before);
    }
    EXPECT_EQ(p.history().size(), steps);
}

TEST_F(ProcessorMidi, EveryPatternGoesToItsOwnFileNamedAfterTheKit)
{
    // The slash can't be part of a file name, so the expected names below go through
    // createLegalFileName.
    p.kitName = "Groove/Kit";
    // Pattern i gets its one step on row i at step i, so a file's content shows which pattern it
    // came from.
    for (int i = 0; i < 8; ++i)
        p.engine.patterns[static_cast<std::size_t>(i)].setWord(i, i, zarvo::makeStep(100));
    EXPECT_EQ(p.exportPatternsMidi(folder), 8);
    EXPECT_TRUE(p.getStatus().contains("8 pattern")) << p.getStatus();
    EXPECT_TRUE(p.getStatus().contains("come scritti")) << p.getStatus();
    for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H"})
    {
        const auto file =
            folder.getChildFile(juce::File::createLegalFileName("Groove/Kit") + " - " + letter + ".mid");
        ASSERT_TRUE(file.existsAsFile()) << file.getFullPathName();
    }
    juce::MemoryBlock bytes;
    // D is pattern 3, so its file must hold note 39 at tick 720.
    ASSERT_TRUE(folder.getChildFile(juce::File::createLegalFileName("Groove/Kit") + " - D.mid")
                    .loadFileAsData(bytes));
    juce::MidiFile back;
    int type = 0;
    ASSERT_TRUE(midi_fixtures::readBack(bytes, back, type));
    const auto notes = midi_fixtures::noteOns(back);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].note, 36 + 3);
    EXPECT_EQ(notes[0].tick, 3 * 240);

    // With a chance of 40 the file can hold just one outcome, so the status speaks of the first
    // pass and no longer of steps as written.
    p.engine.patterns[0].setWord(0, 0, zarvo::makeStep(100, 40));
    ASSERT_TRUE(p.exportPatternMidi(0, folder.getChildFile("chance.mid")));
    EXPECT_TRUE(p.getStatus().contains("primo giro")) << p.getStatus();
}

TEST_F(ProcessorMidi, DragFileIsFreshInTheAppFoldersTempAreaAndReadsBackAsTheCurrentPattern)
{
    host.setParameter("pattern", 1.0f);
    // Stays at this value for the rest of the test, so the pattern is written and read with the
    // same step size.
    host.setParameter("stepDiv", 2.0f); // 1/8
    auto& pattern = p.engine.patterns[1];
    pattern.length.store(12);
    pattern.setWord(0, 0, zarvo::makeStep(100));
    // Shifts and a ratchet are included because they come back from note times, not from stored
    // step words.
    pattern.setWord(4, 5, zarvo::makeStep(60, 100, 2, false, 0, -20));
    pattern.setWord(11, 11, zarvo::makeStep(127, 100, 1, false, 0, 30));
    const auto expected = midi_fixtures::wordsOf(pattern);

    const auto file = p.patternMidiForDrag();
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.isAChildOf(zarvo::appFolder()));
    EXPECT_EQ(file.getFileExtension(), ".mid");

    // Read back into another pattern of the same instance.
    host.setParameter("pattern", 6.0f);
    ASSERT_TRUE(p.importMidiPattern(file)) << p.getStatus();
    EXPECT_EQ(midi_fixtures::wordsOf(p.engine.patterns[6]), expected);

    // A later drag writes the pattern as it is then.
    host.setParameter("pattern", 1.0f);
    pattern.setWord(2, 3, zarvo::makeStep(99));
    const auto again = p.patternMidiForDrag();
    host.setParameter("pattern", 7.0f);
    ASSERT_TRUE(p.importMidiPattern(again));
    // Compares with the pattern as it is now, including the step added after the first drag.
    EXPECT_EQ(midi_fixtures::wordsOf(p.engine.patterns[7]), midi_fixtures::wordsOf(pattern));
}
