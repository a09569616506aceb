/*
 * Checks SFZ import at two levels: the token reader, which resolves comments, defines and includes
 * into a flat list, and the kit reader, which turns regions into instruments with layers, chokes
 * and tuning. Each test writes its files into a temporary folder and compares the result with
 * values worked out from the text. The rest covers note names, a very large file and malformed
 * input.
 */
#include "processor/interchange/kits/SfzReader.h"
#include "KitFixtures.h"
#include "processor/interchange/kits/SfzTokens.h"
#include <chrono>
#include <gtest/gtest.h>

namespace
{
using kit_fixtures::KitFolder;

// The pointer leads into the kit's own list, so it is good only until the kit is assigned again or
// destroyed. The first match wins; null means no instrument has that note.
const zarvo::ImportedInstrument* byNote(const zarvo::ImportedKit& kit, int note)
{
    for (const auto& i : kit.instruments)
        if (i.note == note)
            return &i;
    return nullptr;
}
} // namespace

TEST(SfzTokens, CommentsDefinesIncludesAndSpacesInValues)
{
    KitFolder folder;
    folder.text("parts/hats.sfz", "#define $HH 42\n<region> sample=hat one.wav key=$HH // closed\n");
    // $K is a prefix of $KICK, so the longer name has to win: replacing $K first would turn
    // key=$KICK into key=99ICK. The include sits after both defines and brings a define of its
    // own.
    const auto main = folder.text("kit.sfz", "/* a block\n comment */ #define $KICK 36\n#define $K 99\n"
                                             "<group> volume=-6 <region> sample=My Kick.wav key=$KICK\n"
                                             "#include \"parts/hats.sfz\"\n");
    const auto text = zarvo::readSfzTokens(main);
    ASSERT_TRUE(text.problem.isEmpty());
    juce::StringArray flat;
    // Headers and opcodes are flattened into one line, so a single comparison covers their order,
    // names and values.
    for (const auto& t : text.tokens)
        flat.add(t.isHeader ? "<" + t.name + ">" : t.name + "=" + t.value);
    EXPECT_EQ(flat.joinIntoString(" "),
              "<group> volume=-6 <region> sample=My Kick.wav key=36 <region> sample=hat one.wav key=42");
}

TEST(SfzTokens, IncludeCyclesAndEscapesAreSkippedNotFollowed)
{
    KitFolder folder;
    folder.text("outside.sfz", "<region> sample=x.wav key=1\n");
    folder.text("Kit/b.sfz", "#include \"a.sfz\"\n<region> sample=b.wav key=2\n");
    // Only the first include of b.sfz is followed. Skipped are a.sfz from within b, a.sfz from
    // within itself, the path above the folder, the absolute path and the missing file: five in
    // all.
    const auto a =
        folder.text("Kit/a.sfz", "#include \"b.sfz\"\n#include \"a.sfz\"\n#include \"../outside.sfz\"\n"
                                 "#include \"/etc/hostname\"\n#include \"none.sfz\"\n"
                                 "<region> sample=a.wav key=3\n");
    const auto text = zarvo::readSfzTokens(a);
    int regions = 0;
    for (const auto& t : text.tokens)
        regions += t.isHeader && t.name == "region" ? 1 : 0;
    EXPECT_EQ(regions, 2); // b's and a's own, once each
    EXPECT_EQ(text.skipped.size(), 5);
}

TEST(SfzReader, KeysVelocityLayersRoundRobinsAndChokes)
{
    KitFolder folder;
    for (const char* f :
         {"s/k_soft.wav", "s/k_hard1.wav", "s/k_hard2.wav", "s/ch.wav", "s/oh.wav", "s/sn.wav"})
        folder.wav(f);
    // The kick's second take is written before its first, so file order and sequence order differ.
    // The last region names a file that is not written.
    const juce::String body =
        "<global> amp_veltrack=100\n"
        "<group> key=36 tune=50 transpose=-1 pan=-50\n"
        "<region> sample=k_soft.wav lovel=0 hivel=63\n"
        "<region> sample=k_hard2.wav lovel=64 hivel=127 seq_length=2 seq_position=2 volume=-3\n"
        "<region> sample=k_hard1.wav lovel=64 hivel=127 seq_length=2 seq_position=1 volume=-3\n"
        "<group> group=1 off_by=2 <region> sample=oh.wav key=a#2\n"
        "<group> group=2 <region> sample=ch.wav key=42 ampeg_release=0.2\n"
        "<region> sample=sn.wav lokey=37 hikey=39 pitch_keycenter=38 offset=500\n"
        "<region> sample=missing.wav key=50\n";
    // From Drums/, default_path climbs out of the kit's folder: nothing of it is read.
    auto kit = zarvo::readSfzKit(folder.text("Drums/kit.sfz", "<control> default_path=../s/\n" + body));
    EXPECT_TRUE(kit.instruments.empty());
    EXPECT_GT(kit.refusedPaths, 0);

    // Here the kit lies beside the s folder, so the same samples are within reach. The default
    // path ends in a backslash, which has to work as a folder separator.
    kit = zarvo::readSfzKit(folder.text("kit.sfz", "<control> default_path=s\\\n" + body));
    ASSERT_TRUE(kit.problem.isEmpty()) << kit.problem;
    EXPECT_EQ(kit.missingFiles, 1);
    // Notes 36, 46, 42 and 38; the region on key 50 has only a missing file and makes no
    // instrument.
    EXPECT_EQ(kit.instruments.size(), 4u);

    const auto* kick = byNote(kit, 36);
    ASSERT_NE(kick, nullptr);
    ASSERT_EQ(kick->layers.size(), 2u);
    EXPECT_TRUE(kick->layers[0].files[0].endsWith("k_soft.wav"));
    ASSERT_EQ(kick->layers[1].files.size(), 2);
    EXPECT_TRUE(kick->layers[1].files[0].endsWith("k_hard1.wav")) << "round robins in sequence order";
    // 50 cents up and one semitone down: 0.5 - 1 = -0.5.
    EXPECT_NEAR(kick->tuneSemitones, -0.5f, 1e-4f);
    EXPECT_NEAR(kick->pan, -0.5f, 1e-4f);
    EXPECT_NEAR(kick->gainDb, -3.0f, 1e-4f);

    ASSERT_NE(byNote(kit, 46), nullptr);
    ASSERT_NE(byNote(kit, 42), nullptr);
    // With c4 as 60, a#2 is 46. The open hat's off_by=2 names the closed hat's group, which ties
    // the two together.
    EXPECT_EQ(byNote(kit, 46)->chokeKey, byNote(kit, 42)->chokeKey);
    // The region spans keys 37 to 39 and is listed under its key centre, 38.
    const auto* snare = byNote(kit, 38);
    ASSERT_NE(snare, nullptr);
    EXPECT_NEAR(snare->startFraction, 0.25f, 1e-3f); // 500 of 2000 frames
    // The opcode is written once in the global header and counted once, although every region
    // falls under that header.
    EXPECT_EQ(kit.unknownOpcodes.at("amp_veltrack"), 1);
    EXPECT_EQ(kit.unknownOpcodes.at("ampeg_release"), 1);
}

TEST(SfzReader, OffByJoinsGroupsIntoOneChoke)
{
    KitFolder folder;
    folder.wav("a.wav");
    // Group 2 is turned off by 1 and group 3 by 2, so 42, 46 and 44 end up in one choke although
    // 42 and 44 never name each other.
    const auto sfz = folder.text("k.sfz", "<region> sample=a.wav key=42 group=1\n"
                                          "<region> sample=a.wav key=46 group=2 off_by=1\n"
                                          "<region> sample=a.wav key=44 group=3 off_by=2\n"
                                          "<region> sample=a.wav key=36 group=9\n");
    const auto kit = zarvo::readSfzKit(sfz);
    ASSERT_EQ(kit.instruments.size(), 4u);
    // Checked first, because two empty keys would also compare equal.
    EXPECT_FALSE(byNote(kit, 42)->chokeKey.isEmpty());
    EXPECT_EQ(byNote(kit, 42)->chokeKey, byNote(kit, 46)->chokeKey);
    EXPECT_EQ(byNote(kit, 44)->chokeKey, byNote(kit, 46)->chokeKey);
    EXPECT_TRUE(byNote(kit, 36)->chokeKey.isEmpty()) << "a group nothing turns off chokes nothing";
}

TEST(SfzReader, NoteNames)
{
    // The number is 12 * (octave + 1) plus the semitone: eb3 is 48 + 3 = 51 and b-1 is 0 + 11 =
    // 11. 128 lies just past the MIDI range and gives -1, like text that is no note.
    const struct
    {
        const char* text;
        int note;
    } cases[] = {{"36", 36},  {"c4", 60}, {"C#2", 37}, {"eb3", 51},
                 {"b-1", 11}, {"x9", -1}, {"128", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(zarvo::sfzNote(c.text), c.note) << c.text;
}

TEST(SfzReader, TenThousandRegionsStayQuickAndBounded)
{
    KitFolder folder;
    folder.wav("a.wav");
    // The keys go round 0 to 127, so each gets 78 or 79 regions, all with the same file and with
    // velocity ranges that overlap up to 127.
    juce::StringArray lines;
    for (int i = 0; i < 10000; ++i)
        lines.add("<region> sample=a.wav key=" + juce::String(i % 128) + " lovel=" + juce::String(i % 100) +
                  " hivel=127");
    const auto sfz = folder.text("many.sfz", lines.joinIntoString("\n"));
    // Only the reading is timed; building and writing the text is already done.
    const auto start = std::chrono::steady_clock::now();
    const auto kit = zarvo::readSfzKit(sfz);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(kit.instruments.size(), 128u);
    for (const auto& i : kit.instruments)
        EXPECT_LE(i.fileCount(), zarvo::maxImportedFilesPerInstrument);
}

TEST(SfzReader, MalformedTextGivesNothingAndNoCrash)
{
    KitFolder folder;
    for (const char* text : {"", "<region", "<<<>>> === sample=", "<region> key=36",
                             "<region> sample= key=zz", "#include\n#define\n<region>"})
    {
        const auto kit = zarvo::readSfzKit(folder.text("bad.sfz", text));
        EXPECT_TRUE(kit.instruments.empty()) << text;
        // An empty kit is not enough: the reader also has to say why, even for an empty file.
        EXPECT_TRUE(kit.problem.isNotEmpty()) << text;
    }
}
