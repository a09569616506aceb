/*
 * Checks how a MIDI file is turned into step words, a length and a status text. Most tests build a
 * juce::MidiFile, and import writes it to bytes and passes them to the reader with a fixed set of
 * pad roles and a step grid. One test feeds exported patterns back in and expects identical words.
 * The others use hand-made notes to pin down the pad mapping, channel choice, rounding, ratchets,
 * limits and error texts.
 */
#include "processor/interchange/midi/PatternPass.h"
#include "processor/interchange/midi/SmfReader.h"
#include "processor/interchange/midi/SmfWriter.h"
#include "processor/sequencer/Rng.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/Divisions.h"
#include "tests/interchange/midi/MidiFixtures.h"
#include <gtest/gtest.h>
#include <memory>

using midi_fixtures::FileNote;
using zarvo::Role;

namespace
{
// Pads not named below are percussion, which makes index 2 the first percussion pad, the one the
// tambourine test expects.
std::array<Role, 16> plainRoles()
{
    std::array<Role, 16> roles{};
    roles.fill(Role::Perc);
    roles[0] = Role::Kick;
    roles[1] = Role::Snare;
    roles[4] = Role::HatClosed;
    roles[5] = Role::HatOpen;
    roles[7] = Role::Cymbal;
    return roles;
}

// The default grid is a 1/16 step without swing, 240 ticks at 960 ppq. The type goes into the
// written file, so a test can ask for a kind the reader refuses.
zarvo::ImportedPattern import(const juce::MidiFile& file, zarvo::ImportGrid grid = {}, int type = 1)
{
    const auto bytes = midi_fixtures::bytesOf(file, type);
    return zarvo::readPatternMidi(bytes.getData(), bytes.getSize(), zarvo::PadNoteMap(plainRoles()), grid);
}

// Random steps without chance, humanize, reverse or pitch. A ratcheted step
// has both neighbours free (around the loop), so no two steps' hits
// interleave, and the last step is never ratcheted: its later hits would
// come back at the loop's start.
void fillRoundTrip(zv::Pattern& pattern, int length, std::uint32_t seed, int maxMicro)
{
    pm::Rng rng(seed);
    pattern.clear();
    pattern.length.store(length);
    for (int row = 0; row < zv::Pattern::numRows; ++row)
    {
        for (int j = 0; j < length; ++j)
        {
            if (rng.uniform() > 0.35f)
                continue;
            const int velocity = 1 + static_cast<int>(rng.next() % 127);
            // With maxMicro 49 the remainder is 0 to 98, which gives -49 to 49.
            const int micro =
                static_cast<int>(rng.next() % static_cast<std::uint32_t>(2 * maxMicro + 1)) - maxMicro;
            // Looks back at the step before and makes sure there is a step after; that later one
            // is kept empty by the extra increment below.
            const bool free = j + 1 < length && (j == 0 || !zarvo::stepIsOn(pattern.word(row, j - 1)));
            // The chance draw happens just when the step is free; a ratchet then has 2 to 4 hits.
            const int hits = free && rng.uniform() < 0.25f ? 2 + static_cast<int>(rng.next() % 3) : 1;
            pattern.setWord(row, j, zarvo::makeStep(velocity, 100, hits, false, 0, micro));
            // Passes over the next step, so it stays empty after the ratchet.
            if (hits > 1)
                ++j;
        }
        // Around the loop, the last step is the neighbour before step 0. It was filled after step
        // 0, so it can be cleared only now.
        if (length > 1 && zarvo::stepRatchet(pattern.word(row, 0)) > 1)
            pattern.setWord(row, length - 1, 0);
    }
}
} // namespace

TEST(PatternImport, ExportThenImportGivesTheSameStepWords)
{
    // maxMicro is the largest shift that still reads back to the same step under the case's swing.
    struct Case
    {
        int stepDivision;
        float swing;
        int length;
        int maxMicro;
    };
    // A note halfway between two steps belongs to the earlier one, so micro
    // shifts stop short of -50; swing narrows the room between steps further.
    const Case cases[] = {{0, 0.0f, 16, 49}, {1, 0.0f, 64, 49}, {2, 0.0f, 5, 49},  {3, 0.0f, 24, 49},
                          {4, 0.0f, 12, 49}, {0, 0.5f, 32, 20}, {1, 1.0f, 16, 12}, {3, 0.3f, 64, 20}};
    std::uint32_t seed = 40;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "division " << c.stepDivision << " swing " << c.swing << " length " << c.length);
        auto pattern = std::make_unique<zv::Pattern>();
        fillRoundTrip(*pattern, c.length, ++seed, c.maxMicro);
        const zarvo::PatternPlay play{c.stepDivision, c.swing, 7, 0.0f};
        const auto pass = zarvo::firstPass(*pattern, play);
        const auto file = zarvo::drumMidiFile(zarvo::passNotes(pass, {}), 120.0, pass.loopBeats, "K");
        // The notes are placed by ticks alone, so the reader needs the division and swing of the
        // export to find the same steps.
        const auto back = import(file, {zarvo::stepDivisionBeats(c.stepDivision), c.swing});
        ASSERT_TRUE(back.error.isEmpty()) << back.status();
        EXPECT_EQ(back.length, c.length);
        EXPECT_EQ(back.ignored, 0);
        EXPECT_FALSE(back.cut);
        // Compares all 64 steps and not just the pattern's length, so steps past the end must come
        // back as empty words.
        for (int row = 0; row < 16; ++row)
            for (int j = 0; j < 64; ++j)
                EXPECT_EQ(back.words[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)],
                          pattern->word(row, j))
                    << "row " << row << " step " << j;
    }
}

TEST(PatternImport, NotesGoToPadsByNumberOrByTheRoleOfTheKitsPads)
{
    // 36-51 are the pads; 35 a kick, 40 a snare but inside the pad range,
    // 57 a crash to the cymbal pad, 59 a ride, 54 a tambourine to the first
    // percussion pad, 82 and 90 no drum notes.
    const std::vector<FileNote> notes{{0, 35, 100, 10},   {240, 40, 90, 10}, {480, 57, 80, 10},
                                      {720, 59, 70, 10},  {960, 54, 60, 10}, {1200, 82, 50, 10},
                                      {1440, 51, 40, 10}, {1680, 90, 30, 10}};
    // The file ends at tick 3840, which is 16 steps. That sets the imported length, although the
    // last note is at step 7.
    const auto result = import(midi_fixtures::drumFile(notes, 960, 60, 3840));
    ASSERT_TRUE(result.error.isEmpty());
    // Counts the ignored notes too: six of the eight reach a pad, while 82 and 90 do not.
    EXPECT_EQ(result.notes, 8);
    EXPECT_EQ(result.ignored, 2);
    EXPECT_EQ(result.status(), "MIDI: 8 note, 2 ignorate");
    auto velocityAt = [&](int row, int step) {
        return zarvo::stepVelocity(
            result.words[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)]);
    };
    EXPECT_EQ(velocityAt(0, 0), 100);
    EXPECT_EQ(velocityAt(4, 1), 90);
    EXPECT_EQ(velocityAt(7, 2), 80);
    EXPECT_EQ(velocityAt(7, 3), 70);
    EXPECT_EQ(velocityAt(2, 4), 60); // the first pad with the percussion role
    EXPECT_EQ(velocityAt(15, 6), 40);
    EXPECT_EQ(result.length, 16);
}

TEST(PatternImport, OtherChannelsCountOnlyWithoutChannelTen)
{
    const std::vector<FileNote> mixed{{0, 36, 100, 10}, {240, 38, 100, 1}};
    // One note on channel 10 is enough to leave out the note on channel 1, which isn't even
    // counted.
    const auto a = import(midi_fixtures::drumFile(mixed));
    EXPECT_EQ(a.notes, 1);
    EXPECT_TRUE(zarvo::stepIsOn(a.words[0][0]));
    EXPECT_FALSE(zarvo::stepIsOn(a.words[2][1]));

    const std::vector<FileNote> noTen{{0, 36, 100, 1}, {240, 38, 100, 2}};
    // With nothing on channel 10, notes from both other channels are taken.
    const auto b = import(midi_fixtures::drumFile(noTen));
    EXPECT_EQ(b.notes, 2);
    EXPECT_TRUE(zarvo::stepIsOn(b.words[2][1]));
}

TEST(PatternImport, NotesLandOnTheNearestStepWithTheirOffsetAsMicroShift)
{
    // At 480 ppq, one 1/16 step is 120 ticks.
    const std::vector<FileNote> notes{
        {130, 36, 100, 10},                                        // step 1, +8
        {350, 37, 100, 10},                                        // step 3, -8
        {600, 38, 100, 10}, {630, 38, 90, 10},  {650, 38, 80, 10}, // three hits in step 5: a ratchet
        {960, 39, 100, 10}, {1000, 39, 80, 10}, {1040, 39, 80, 10} // spread evenly over step 8: three hits
    };
    const auto r = import(midi_fixtures::drumFile(notes, 480, 10, 16 * 120));
    ASSERT_TRUE(r.error.isEmpty());
    // 130 is 10 ticks after step 1 at 120. 10 of 120 ticks is 8.3 hundredths of a step, rounded to
    // 8.
    EXPECT_EQ(zarvo::stepMicro(r.words[0][1]), 8);
    EXPECT_EQ(zarvo::stepMicro(r.words[1][3]), -8);
    // The offsets of 0, 30 and 50 ticks are uneven, but they are all nearest to step 5. They merge
    // into one ratchet that keeps the first hit's velocity.
    EXPECT_EQ(zarvo::stepRatchet(r.words[2][5]), 3);
    EXPECT_EQ(zarvo::stepVelocity(r.words[2][5]), 100);
    EXPECT_EQ(zarvo::stepRatchet(r.words[3][8]), 3);
    EXPECT_EQ(zarvo::stepMicro(r.words[3][8]), 0);
    // The hit at 1040 is nearer to step 9 at 1080 than to step 8 at 960. Since the three hits are
    // 40 ticks apart, a third of a step, they are read as one ratchet on step 8 and step 9 stays
    // empty.
    EXPECT_FALSE(zarvo::stepIsOn(r.words[3][9]));
    EXPECT_EQ(r.length, 16);
}

TEST(PatternImport, BadFilesSayWhyAndBringNothing)
{
    // The says field is a piece of the expected status, so the rest of the wording may change.
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        const char* says;
    };
    const auto text = juce::String::fromUTF8("questo non \xc3\xa8 un file MIDI");
    juce::MidiFile onlyTempo;
    // A readable file whose one track holds a tempo and no notes, so it gets its own message
    // instead of the one for unreadable data.
    juce::MidiMessageSequence conductor;
    conductor.addEvent(juce::MidiMessage::tempoMetaEvent(500000), 0.0);
    onlyTempo.setTicksPerQuarterNote(960);
    onlyTempo.addTrack(conductor);
    // The first note is at tick 65280, or step 272, while 64 steps end at tick 15360.
    const std::vector<FileNote> far{{960 * 4 * 17, 36, 100, 10}, {960 * 4 * 20, 37, 100, 10}};
    const std::vector<FileNote> one{{0, 36, 100, 10}};

    const Case cases[] = {
        {"not MIDI", juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()), "non è un file MIDI"},
        {"empty", juce::MemoryBlock(), "non è un file MIDI"},
        {"cut short",
         [&]
         {
             auto b = midi_fixtures::bytesOf(midi_fixtures::drumFile(one));
             // The last track chunk is now shorter than the length its header declares.
             b.setSize(b.getSize() - 6);
             return b;
         }(),
         "non è un file MIDI"},
        {"type 2", midi_fixtures::bytesOf(midi_fixtures::drumFile(one), 2), "tipo 2"},
        {"no notes", midi_fixtures::bytesOf(onlyTempo), "nessuna nota"},
        {"only past 64 steps", midi_fixtures::bytesOf(midi_fixtures::drumFile(far)), "oltre i 64 passi"},
        {"no note fits", midi_fixtures::bytesOf(midi_fixtures::drumFile({{0, 90, 100, 10}})),
         "nessuna adatta"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Calls the reader directly, because import starts from a juce::MidiFile and some of these
        // bytes don't form one.
        const auto r =
            zarvo::readPatternMidi(c.bytes.getData(), c.bytes.getSize(), zarvo::PadNoteMap(plainRoles()), {});
        EXPECT_TRUE(r.status().startsWith("MIDI: ")) << r.status();
        EXPECT_TRUE(r.status().contains(juce::String::fromUTF8(c.says))) << r.status();
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(PatternImport, LongFilesAreCutAtSixtyFourStepsAndSaySo)
{
    std::vector<FileNote> notes;
    // One note per step for 80 steps: 64 are kept and the last 16 are counted as beyond.
    for (int j = 0; j < 80; ++j)
        notes.push_back({j * 240, 36, 100, 10});
    const auto r = import(midi_fixtures::drumFile(notes));
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.length, 64);
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(r.beyond, 16);
    EXPECT_TRUE(r.status().contains("tagliato")) << r.status();
    EXPECT_TRUE(zarvo::stepIsOn(r.words[0][63]));
}

TEST(PatternImport, HugeDenseAndDegenerateFilesImportQuickly)
{
    // 200,000 notes; a tempo change on every tick; notes of zero length.
    std::vector<FileNote> many;
    many.reserve(200000);
    // Notes 7 ticks apart pile many hits on each step. Those from tick 15360 on are past the
    // 64-step limit but still count in the total.
    for (int i = 0; i < 200000; ++i)
        many.push_back({i * 7, 36 + i % 16, 1 + i % 127, 10});
    juce::MidiMessageSequence zeroAndTempo;
    // The tempo differs on each tick, so no change repeats the one before.
    for (int tick = 0; tick < 3840; ++tick)
        zeroAndTempo.addEvent(juce::MidiMessage::tempoMetaEvent(400000 + tick), tick);
    for (int j = 0; j < 16; ++j)
    {
        // The note-on is added before the note-off at the same tick; the reader must still keep
        // the note although it has no length.
        zeroAndTempo.addEvent(juce::MidiMessage::noteOn(10, 36, static_cast<juce::uint8>(100)), j * 240);
        zeroAndTempo.addEvent(juce::MidiMessage::noteOff(10, 36), j * 240);
    }
    juce::MidiFile tempoFile;
    tempoFile.setTicksPerQuarterNote(960);
    tempoFile.addTrack(zeroAndTempo);

    const auto huge = import(midi_fixtures::drumFile(many, 960, 0));
    const auto tempo = import(tempoFile);

    EXPECT_TRUE(huge.error.isEmpty());
    EXPECT_EQ(huge.notes, 200000);
    EXPECT_TRUE(huge.cut);
    EXPECT_EQ(huge.length, 64);
    ASSERT_TRUE(tempo.error.isEmpty()) << tempo.status();
    for (int j = 0; j < 16; ++j)
        EXPECT_TRUE(zarvo::stepIsOn(tempo.words[0][static_cast<std::size_t>(j)])) << j;
    EXPECT_EQ(tempo.length, 16);
}
