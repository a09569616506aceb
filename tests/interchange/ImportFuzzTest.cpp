// Damaged files from other programs: every reader answers with a pattern, a kit or a
// reason, never a crash, a hang or a value outside what the pads can hold.
#include "KitFixtures.h"
#include "processor/interchange/kits/HydrogenReader.h"
#include "processor/interchange/kits/SfzReader.h"
#include "processor/interchange/midi/SmfReader.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace
{
// Both the MIDI loop and readDamagedCopies run this many times, each time from the undamaged
// original, so damage does not pile up from round to round.
constexpr int rounds = 300;

// Overwrites, inserts or deletes a few bytes, or cuts the tail, as a damaged copy or a
// half-written download would; the bytes are the ones a file of this kind is made of.
std::string damaged(const std::string& clean, std::mt19937& rng, const std::string& alphabet)
{
    // Each call makes one to six edits on a copy and takes all its choices from the caller's
    // generator. With a fixed seed the same sequence of damaged files comes back on every run, so
    // a failure can be repeated.
    auto text = clean;
    const int edits = 1 + static_cast<int>(rng() % 6);
    // An erase or a cut can leave nothing; the loop must stop there, since the position is taken
    // modulo the size and a size of zero would divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e)
    {
        const auto at = static_cast<std::size_t>(rng() % text.size());
        // One time in four any byte value, otherwise a byte from the alphabet, which therefore
        // must not be empty.
        const char c = rng() % 4 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        switch (rng() % 4)
        {
        case 0:
            text[at] = c;
            break;
        case 1:
            text.insert(at, 1 + rng() % 3, c);
            break;
        case 2:
            // The count may reach past the end: erase stops at the last byte, and the position
            // itself is always inside the text.
            text.erase(at, 1 + rng() % 8);
            break;
        default:
            // A position of 0 leaves an empty file, which ends the edits.
            text.resize(at);
            break;
        }
    }
    return text;
}

// The damaged bytes as they are: a broken file need not be well-formed text.
juce::File written(const juce::File& file, const std::string& bytes)
{
    // For an empty byte string JUCE deletes the file instead of writing it, so a reader can also
    // be handed a path with nothing behind it.
    file.replaceWithData(bytes.data(), bytes.size());
    return file;
}

// An empty kit passes: a refusal is a valid answer here, and only what a reader does return has to
// stay finite and within the import limits.
void expectSaneKit(const zarvo::ImportedKit& kit)
{
    EXPECT_LE(static_cast<int>(kit.instruments.size()), zarvo::maxImportedInstruments);
    for (const auto& instrument : kit.instruments)
    {
        // One check covers the four numbers, so a failure names the instrument but not which of
        // its values was infinite or not a number.
        EXPECT_TRUE(std::isfinite(instrument.gainDb) && std::isfinite(instrument.pan) &&
                    std::isfinite(instrument.tuneSemitones) && std::isfinite(instrument.startFraction))
            << instrument.name;
        EXPECT_LE(static_cast<int>(instrument.layers.size()), zarvo::maxImportedLayers);
        EXPECT_LE(instrument.fileCount(), zarvo::maxImportedFilesPerInstrument);
    }
}
// Writes damaged copies of a kit file in place and reads each one back.
template <typename Reader>
void readDamagedCopies(const juce::File& file, const std::string& clean, const std::string& alphabet,
                       std::uint32_t seed, Reader read)
{
    // The generator is made once, outside the loop; seeding it inside would repeat the same damage
    // in every round.
    std::mt19937 rng(seed);
    for (int r = 0; r < rounds; ++r)
        expectSaneKit(read(written(file, damaged(clean, rng, alphabet))));
}
} // namespace

TEST(ImportFuzz, DamagedMidiFilesGiveAPatternOrAReason)
{
    juce::MidiMessageSequence track;
    // 500000 microseconds per quarter note is 120 BPM.
    track.addEvent(juce::MidiMessage::tempoMetaEvent(500000), 0);
    for (int i = 0; i < 32; ++i)
    {
        // The notes cycle through 36, 42 and 38, so kick, closed hat and snare all appear in the
        // file.
        const int note = i % 3 == 0 ? 36 : (i % 3 == 1 ? 42 : 38);
        // At 960 ticks per quarter, 240 ticks are a sixteenth: the 32 notes fill two bars of 4/4,
        // with velocities rising from 60 to 91.
        track.addEvent(juce::MidiMessage::noteOn(10, note, static_cast<juce::uint8>(60 + i)), i * 240.0);
        track.addEvent(juce::MidiMessage::noteOff(10, note), i * 240.0 + 120.0);
    }
    track.updateMatchedPairs();
    juce::MidiFile file;
    file.setTicksPerQuarterNote(960);
    file.addTrack(track);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(file.writeTo(out, 1));
    // The size is passed along because MIDI data holds zero bytes, at which a plain C string would
    // end.
    const std::string clean(static_cast<const char*>(out.getData()), out.getDataSize());

    std::array<zarvo::Role, 16> roles{};
    // Pad 1 is the kick and the other fifteen share one role, so the file's notes outside the kick
    // have a percussion pad to fall back on.
    roles.fill(zarvo::Role::Perc);
    roles[0] = zarvo::Role::Kick;
    const zarvo::PadNoteMap pads(roles);
    const zarvo::ImportGrid grid;
    // The explicit length is needed because the literal starts with a zero byte: without it the
    // alphabet would be empty and damaged would divide by zero.
    const std::string alphabet{"\x00\x01\x7f\x80\x90\xff\x2f\x51\x03MThdMTrk", 16};
    std::mt19937 rng(20261230u);
    int imported = 0;
    for (int r = 0; r < rounds; ++r)
    {
        const auto bytes = damaged(clean, rng, alphabet);
        const auto result = zarvo::readPatternMidi(bytes.data(), bytes.size(), pads, grid);
        // A reason is as good an answer as a pattern; the length and status are checked only when
        // a pattern came back.
        if (!result.error.isEmpty())
            continue;
        ++imported;
        EXPECT_GE(result.length, 1);
        EXPECT_LE(result.length, zv::Pattern::maxSteps);
        EXPECT_FALSE(result.status().isEmpty());
    }
    // Without this the test would also pass with a reader that refuses every file, since the loop
    // would then check nothing.
    EXPECT_GT(imported, 0) << "some damage leaves a readable file";
}

TEST(ImportFuzz, DamagedSfzFilesGiveAKitOrAReason)
{
    kit_fixtures::KitFolder folder;
    folder.wav("samples/kick.wav");
    folder.wav("samples/snare.wav");
    // The included file stays intact; damage reaches it only through the include line of the main
    // file.
    folder.text("common.sfzh", "<group> volume=-3 off_by=2\n");
    // The text uses defines, an include, a default path, sequence positions, random ranges and
    // note names, so the edits land in many different parts of the syntax.
    const std::string clean =
        "// kit\n#define $KICK 36\n<control> default_path=samples/\n"
        "<global> pan=10\n#include \"common.sfzh\"\n"
        "<region> sample=kick.wav key=$KICK lovel=0 hivel=63 seq_length=2 seq_position=1\n"
        "<region> sample=kick.wav key=$KICK lovel=64 hivel=127 tune=-20 offset=100\n"
        "<group> group=2\n<region> sample=snare.wav lokey=c2 hikey=d2 pitch_keycenter=d2 "
        "lorand=0 hirand=0.5 transpose=1\n";
    const std::string alphabet = "<>=#$/\"\n\t -.0123456789abcdefghijklmnopqrstuvwxyz_";
    readDamagedCopies(folder.file("kit.sfz"), clean, alphabet, 7u, zarvo::readSfzKit);
}

TEST(ImportFuzz, DamagedHydrogenKitsGiveAKitOrAReason)
{
    kit_fixtures::KitFolder folder;
    folder.wav("kick.wav");
    folder.wav("snare.wav");
    // The first instrument keeps its layers inside a component and the second directly under the
    // instrument, so both layouts get damaged.
    const std::string clean =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<drumkit_info>\n<name>Fuzz</name>\n<instrumentList>\n"
        "<instrument><id>0</id><name>Kick</name><volume>1</volume><gain>1</gain><pan_L>1</pan_L><pan_R>0.5</"
        "pan_R>"
        "<midiOutNote>36</midiOutNote><muteGroup>1</muteGroup><instrumentComponent><drumkitComponent>0</"
        "drumkitComponent>"
        "<layer><filename>kick.wav</filename><min>0</min><max>0.5</max><gain>1</gain><pitch>0</pitch></layer>"
        "<layer><filename>kick.wav</filename><min>0.5</min><max>1</max><gain>0.8</gain><pitch>-2</pitch></"
        "layer>"
        "</instrumentComponent></instrument>\n"
        "<instrument><id>1</id><name>Snare</name><volume>0.7</volume><midiOutNote>38</midiOutNote>"
        "<layer><filename>snare.wav</filename><min>0</min><max>1</max></layer></instrument>\n"
        "</instrumentList>\n</drumkit_info>\n";
    const std::string alphabet = "<>/=\"&;#x0123456789.-e abcdefghijklmnopqrstuvwxyz_";
    readDamagedCopies(folder.file("drumkit.xml"), clean, alphabet, 11u, zarvo::readHydrogenKit);
}
