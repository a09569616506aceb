/*
 * Writes small MIDI files to a temporary folder, reads them into an event list and plays that list
 * in blocks as a renderer would. Reading turns ticks into sample positions; playAll turns block
 * offsets back into absolute positions, so the results can be compared with worked-out times. One
 * test fills the list by hand to check order and block edges, and another gives the reader damaged
 * files.
 */
#include "processor/host/MidiFileEvents.h"
#include "tests/samples/AudioFixtures.h"
#include <chrono>
#include <gtest/gtest.h>

// MIDI files become events stamped in samples, through the file's tempo map.
namespace
{
constexpr double rate = 48000.0;
// At 120 BPM a quarter lasts half a second, or 24000 samples, so one tick is 50 samples.
constexpr int ticksPerQuarter = 480;

juce::MidiMessage at(juce::MidiMessage m, double tick)
{
    m.setTimeStamp(tick);
    return m;
}

bool writeMidi(const juce::File& file, const juce::MidiFile& midi)
{
    // A JUCE file output stream appends to an existing file, so old content has to go first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    // Type 1 allows several tracks, which the tempo test needs.
    return out.openedOk() && midi.writeTo(out, 1);
}

struct Played
{
    std::int64_t position;
    int note;
};

// Every event in the list, block by block, as absolute positions.
std::vector<Played> playAll(zarvo::MidiEventList& events, std::int64_t length, int block)
{
    std::vector<Played> out;
    juce::MidiBuffer buffer;
    // The list remembers how far it has been read. Going back to the start lets one list be played
    // again with another block size.
    events.rewind();
    for (std::int64_t start = 0; start < length; start += block)
    {
        // The buffer is reused and not cleared here, so copyBlock must replace its content;
        // leftovers would be counted twice.
        events.copyBlock(start, block, buffer);
        for (const auto m : buffer)
        {
            EXPECT_GE(m.samplePosition, 0);
            EXPECT_LT(m.samplePosition, block);
            // With blocks of 256, an event at 256 has offset 0 in the second block: 256 + 0.
            out.push_back({start + m.samplePosition, m.getMessage().getNoteNumber()});
        }
    }
    return out;
}
} // namespace

TEST(MidiFileEvents, TempoChangesInAnyTrackTimeEveryTrack)
{
    sampletest::TempFolder dir;
    juce::MidiMessageSequence tempo, notes;
    tempo.addEvent(at(juce::MidiMessage::tempoMetaEvent(500000), 0));        // 120 BPM
    // Put in the notes track on purpose: it must also slow down what follows it in the other
    // tracks.
    notes.addEvent(at(juce::MidiMessage::tempoMetaEvent(1000000), 960));     // 60 BPM after one second
    tempo.addEvent(at(juce::MidiMessage::textMetaEvent(1, "kept out"), 10)); // meta: dropped
    const juce::uint8 sysex[] = {0x7e, 0x7f, 0x09, 0x01};
    tempo.addEvent(at(juce::MidiMessage::createSysExMessage(sysex, 4), 20)); // sysex: dropped
    const double ticks[] = {0, 480, 960, 1440, 1920};
    for (int i = 0; i < 5; ++i)
        notes.addEvent(at(juce::MidiMessage::noteOn(10, 36 + i, 0.8f), ticks[i]));
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(tempo);
    midi.addTrack(notes);
    ASSERT_TRUE(writeMidi(dir.file("tempo.mid"), midi));

    zarvo::MidiEventList events;
    const auto read = zarvo::readMidiFile(dir.file("tempo.mid"), rate, events);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_DOUBLE_EQ(read.lastSeconds, 3.0);
    const auto played = playAll(events, 4 * 48000, 256);
    // The first three notes are 480 ticks apart at half a second each: 0, 24000, 48000. From tick
    // 960 on a quarter takes a full second, so the next two come at 96000 and 144000.
    const std::int64_t expected[] = {0, 24000, 48000, 96000, 144000};
    ASSERT_EQ(played.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(played[static_cast<std::size_t>(i)].position, expected[i]) << "note " << i;
        EXPECT_EQ(played[static_cast<std::size_t>(i)].note, 36 + i);
    }
}

TEST(MidiFileEvents, SmpteTimeIgnoresTempo)
{
    // Written byte by byte: JUCE's own SMPTE setter shifts a negative value.
    const juce::uint8 track[] = {
        0,    0xff, 0x51, 3,  0x03, 0xd0, 0x90, // a tempo, which SMPTE time ignores
        0x8b, 0x5c, 0x90, 40, 64,               // 1500 ticks later: 1.5 s
        0,    0xff, 0x2f, 0,
    };
    juce::MemoryOutputStream file;
    file.write("MThd", 4);
    // The header's length in bytes: the three 16-bit fields that follow. MIDI files store numbers
    // with the high byte first.
    file.writeIntBigEndian(6);
    file.writeShortBigEndian(0);                          // type 0
    file.writeShortBigEndian(1);                          // one track
    file.writeShortBigEndian(static_cast<short>(0xe728)); // 25 frames a second, 40 ticks a frame
    file.write("MTrk", 4);
    file.writeIntBigEndian(static_cast<int>(sizeof(track)));
    file.write(track, sizeof(track));
    sampletest::TempFolder dir;
    ASSERT_TRUE(dir.file("smpte.mid").replaceWithData(file.getData(), file.getDataSize()));

    zarvo::MidiEventList events;
    const auto read = zarvo::readMidiFile(dir.file("smpte.mid"), rate, events);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(events.size(), 1u);
    // 25 frames of 40 ticks make 1000 ticks a second, so tick 1500 is 1.5 s, or 72000 samples,
    // whatever the tempo says.
    EXPECT_EQ(events.lastPosition(), 72000);
}

TEST(MidiFileEvents, DamagedFilesAreRefusedWithAReason)
{
    sampletest::TempFolder dir;
    const std::pair<const char*, juce::String> cases[] = {
        {"text.mid", "this is not MIDI at all\n"},
        {"empty.mid", ""},
        {"header-only.mid", "MThd"},
    };
    for (const auto& [name, content] : cases)
    {
        ASSERT_TRUE(dir.file(name).replaceWithText(content));
        zarvo::MidiEventList events;
        const auto read = zarvo::readMidiFile(dir.file(name), rate, events);
        EXPECT_FALSE(read.ok) << name;
        // The reason must name the file, so that a user who gave several can tell which one was
        // refused.
        EXPECT_TRUE(read.error.contains(name)) << read.error;
        // A failed read must not leave a half-filled list behind.
        EXPECT_TRUE(events.empty()) << name;
    }
    zarvo::MidiEventList events;
    EXPECT_FALSE(zarvo::readMidiFile(dir.file("missing.mid"), rate, events).ok);
}

TEST(MidiEventList, BlocksHandOutEveryEventOnceInOrder)
{
    zarvo::MidiEventList events;
    // Added out of order; two share position 256, which is a block edge.
    events.add(juce::MidiMessage::noteOn(1, 3, 1.0f), 256);
    events.add(juce::MidiMessage::noteOn(1, 1, 1.0f), 0);
    events.add(juce::MidiMessage::noteOn(1, 4, 1.0f), 256);
    events.add(juce::MidiMessage::noteOn(1, 2, 1.0f), 255);
    events.add(juce::MidiMessage::noteOn(1, 5, 1.0f), 1000);
    events.add(juce::MidiMessage::noteOn(1, 9, 1.0f), -5); // before the render: never played
    events.add(juce::MidiMessage::textMetaEvent(1, "x"), 10);
    // Events at the same position must keep the order they were added in: note 3 before note 4 at
    // 256.
    events.sort();
    // Seven were added and the text event was not taken. The one at -5 counts here, but playback
    // starts at 0 and never reaches it.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(events.lastPosition(), 1000);

    // With blocks of 7, positions 255 and 256 share the block that starts at 252. With 256 they
    // fall on either side of an edge, and 4096 takes everything in a single block.
    for (const int block : {1, 7, 256, 4096})
    {
        const auto played = playAll(events, 2048, block);
        ASSERT_EQ(played.size(), 5u) << "block " << block;
        const std::int64_t positions[] = {0, 255, 256, 256, 1000};
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(played[static_cast<std::size_t>(i)].note, i + 1) << "block " << block;
            EXPECT_EQ(played[static_cast<std::size_t>(i)].position, positions[i]) << "block " << block;
        }
    }
}

TEST(MidiFileEvents, SeventyFiveThousandNotesReadWhole)
{
    sampletest::TempFolder dir;
    constexpr int notes = 75000;
    juce::MidiMessageSequence track;
    for (int i = 0; i < notes; ++i)
    {
        track.addEvent(at(juce::MidiMessage::noteOn(10, 36 + i % 16, 0.8f), i * 60.0));
        track.addEvent(at(juce::MidiMessage::noteOff(10, 36 + i % 16), i * 60.0 + 30.0));
    }
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(track);
    ASSERT_TRUE(writeMidi(dir.file("long.mid"), midi));

    // Started after the file is written, so only reading and playing are timed.
    const auto start = std::chrono::steady_clock::now();
    zarvo::MidiEventList events;
    const auto read = zarvo::readMidiFile(dir.file("long.mid"), rate, events);
    // The extra sample matters because playAll stops before length: a last event at the very start
    // of a block would otherwise be missed.
    const auto played = playAll(events, events.lastPosition() + 1, 256);
    // A hang guard only: reading and playing this took half a minute when
    // every insertion searched the buffer from its start.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
    ASSERT_TRUE(read.ok) << read.error;
    // A note-on and a note-off for each note: 150000 events.
    EXPECT_EQ(played.size(), 2u * notes);
    // The last event is the note-off at tick 4499970. With no tempo in the file, the MIDI default
    // of 120 BPM applies, which gives 4687.46875 seconds.
    EXPECT_NEAR(read.lastSeconds, (notes * 60.0 - 30.0) / ticksPerQuarter * 0.5, 1.0e-6);
}
