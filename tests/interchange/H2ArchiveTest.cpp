/*
 * Builds gzip-compressed tar archives in memory and checks how unpackKitArchive extracts or
 * refuses them. Tar gathers members as raw bytes, with headers that may disagree with their data,
 * and writeGz adds the end marker and compresses the result to disk. filesUnder then lists what
 * really reached the destination. A good archive must give a complete folder that a second import
 * replaces, and a refused one must give a problem text and leave no files.
 */
#include "processor/interchange/kits/H2Archive.h"
#include "KitFixtures.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using kit_fixtures::KitFolder;

// A tar written byte by byte, so a test can make the headers lie.
struct Tar
{
    // Holds headers and padded data without the closing blocks, which writeGz adds, so members can
    // be appended until then.
    juce::MemoryBlock bytes;

    void member(const juce::String& name, const juce::MemoryBlock& data, char type = '0',
                juce::int64 claimedSize = -1)
    {
        memberWithRawName(name.toStdString(), data, type, claimedSize);
    }

    // The name's bytes as given, well-formed text or not.
    void memberWithRawName(const std::string& name, const juce::MemoryBlock& data, char type = '0',
                           juce::int64 claimedSize = -1)
    {
        char header[512] = {};
        // At most 99 bytes are copied into the 100-byte name field, so the zero-filled header
        // keeps a terminator. Longer names are cut.
        std::memcpy(header, name.data(), std::min<std::size_t>(name.size(), 99));
        std::snprintf(header + 100, 8, "%07o", 0644);
        std::snprintf(header + 108, 8, "%07o", 0);
        std::snprintf(header + 116, 8, "%07o", 0);
        // A claimed size changes just the header; the data appended below keeps its real length.
        // Eleven octal digits are enough for the 4 GB claim, which is written as 40000000000.
        const auto size = claimedSize >= 0 ? claimedSize : static_cast<juce::int64>(data.getSize());
        std::snprintf(header + 124, 12, "%011llo", static_cast<unsigned long long>(size));
        std::snprintf(header + 136, 12, "%011o", 0);
        header[156] = type;
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum is defined with its own field counted as eight spaces, so they go in before
        // summing. Other header fields must be set before this point, or the stored sum no longer
        // matches.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        // The cast keeps bytes above 127 positive: 0xf0 in a raw name adds 240, where a signed
        // char would subtract 16.
        for (const char c : header)
            sum += static_cast<unsigned char>(c);
        // Six digits and a terminator fill seven bytes, and the eighth keeps its space, the usual
        // layout of this field.
        std::snprintf(header + 148, 8, "%06o", sum);
        bytes.append(header, sizeof header);
        bytes.append(data.getData(), data.getSize());
        // Data is padded to whole 512-byte blocks: 1 byte gets 511 more, and 512 bytes get none
        // thanks to the outer remainder.
        const auto pad = (512 - data.getSize() % 512) % 512;
        bytes.append(std::vector<char>(pad).data(), pad);
    }

    juce::File writeGz(const juce::File& file) const
    {
        // Two zero-filled blocks of 512 bytes mark the end of a tar.
        juce::MemoryBlock end(1024, true);
        file.getParentDirectory().createDirectory();
        // juce::FileOutputStream appends to an existing file, so without the deletion a reused
        // name such as bad.h2drumkit would still begin with the previous case's archive.
        file.deleteFile();
        juce::FileOutputStream out(file);
        // Declared after out, so it is destroyed first and can flush its last compressed bytes
        // while the file stream is still open.
        juce::GZIPCompressorOutputStream gz(out, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        gz.write(bytes.getData(), bytes.getSize());
        gz.write(end.getData(), end.getSize());
        return file;
    }
};

juce::MemoryBlock textData(const char* text)
{
    return juce::MemoryBlock(text, std::strlen(text));
}

// Every file under a folder, as paths relative to it.
juce::StringArray filesUnder(const juce::File& folder)
{
    juce::StringArray out;
    for (const auto& f : folder.findChildFiles(juce::File::findFiles, true))
        out.add(f.getRelativePathFrom(folder));
    // Directory listings have no guaranteed order, so sorting makes the joined strings comparable.
    out.sort(false);
    return out;
}
} // namespace

TEST(H2Archive, UnpacksIntoItsOwnFolderAndReplacesAnEarlierCopyWhole)
{
    KitFolder folder;
    Tar tar;
    tar.member("My Kit/", {}, '5');
    tar.member("My Kit/drumkit.xml", textData("<drumkit_info/>"));
    tar.member("./My Kit/kick.wav", textData("RIFF"));
    tar.member("My Kit/link", {}, '2'); // a symlink: never written
    const auto archive = tar.writeGz(folder.file("Beside/My Kit.h2drumkit"));
    const auto dest = folder.file("App/Kit importati");

    juce::String problem;
    const auto out = zarvo::unpackKitArchive(archive, dest, problem);
    ASSERT_TRUE(out.has_value()) << problem;
    // The outer folder takes the archive's name, and the archive's own top folder stays inside it,
    // hence the paths beginning with My Kit below. The "./" prefix of one member disappears.
    EXPECT_EQ(*out, dest.getChildFile("My Kit"));
    EXPECT_EQ(filesUnder(*out).joinIntoString(","), "My Kit/drumkit.xml,My Kit/kick.wav");
    EXPECT_EQ(filesUnder(folder.file("Beside")).joinIntoString(","), "My Kit.h2drumkit")
        << "nothing beside the archive";

    ASSERT_TRUE(zarvo::unpackKitArchive(archive, dest, problem).has_value());
    EXPECT_EQ(filesUnder(dest).size(), 2);
}

TEST(H2Archive, HostileArchivesAreRefusedAndLeaveNothing)
{
    KitFolder folder;
    const auto dest = folder.file("App/Kit importati");
    const auto big = juce::MemoryBlock(4096, true);

    struct Case
    {
        const char* what;
        std::function<void(Tar&)> build;
        zarvo::ArchiveLimits limits;
    };
    zarvo::ArchiveLimits small;
    // Forty members of 4096 bytes make 163840 bytes against a total of 65536. Each one is far
    // below the member limit, so it is the running total that has to stop the extraction.
    small.maxTotalBytes = 64 * 1024;
    small.maxMemberBytes = 64 * 1024;
    zarvo::ArchiveLimits fewMembers;
    fewMembers.maxMembers = 10;
    const std::vector<Case> cases = {
        {"absolute path", [](Tar& t) { t.member("/tmp/zarvo-evil.txt", textData("x")); }, {}},
        {"climbing path", [](Tar& t) { t.member("kit/../../evil.txt", textData("x")); }, {}},
        {"4 GB member claimed", [](Tar& t) { t.member("kit/huge.wav", textData("x"), '0', 4LL << 30); }, {}},
        {"expands past the total",
         [&](Tar& t)
         {
             for (int i = 0; i < 40; ++i)
                 t.member("kit/z" + juce::String(i) + ".wav", big);
         },
         small},
        {"a name that is no UTF-8",
         [](Tar& t) { t.memberWithRawName("kit/\xf0\x28\x8c\xbc\xe2\x82.wav", textData("x")); },
         {}},
        {"too many members",
         [](Tar& t)
         {
             for (int i = 0; i < 20; ++i)
                 t.member("kit/f" + juce::String(i), textData("x"));
         },
         fewMembers},
    };
    for (const auto& c : cases)
    {
        Tar tar;
        c.build(tar);
        const auto archive = tar.writeGz(folder.file("bad.h2drumkit"));
        juce::String problem;
        EXPECT_FALSE(zarvo::unpackKitArchive(archive, dest, problem, c.limits).has_value()) << c.what;
        EXPECT_TRUE(problem.isNotEmpty()) << c.what;
        // Limits may trip after some members were already written, so this also requires the
        // partial output to be removed.
        EXPECT_TRUE(filesUnder(dest).isEmpty()) << c.what;
    }
    EXPECT_FALSE(juce::File("/tmp/zarvo-evil.txt").exists());
    // This is where "kit/../../evil.txt" lands when resolved from the destination folder.
    EXPECT_FALSE(folder.file("App/evil.txt").exists());

    // Not an archive at all, and a gzip bomb of zeros past the default total.
    juce::String problem;
    EXPECT_FALSE(
        zarvo::unpackKitArchive(folder.text("junk.h2drumkit", "not a tar"), dest, problem).has_value());
    Tar bomb;
    bomb.member("kit/zeros.wav", juce::MemoryBlock(static_cast<size_t>(2 * 1024 * 1024), true));
    zarvo::ArchiveLimits tight;
    tight.maxTotalBytes = 1024 * 1024;
    EXPECT_FALSE(zarvo::unpackKitArchive(bomb.writeGz(folder.file("bomb.h2drumkit")), dest, problem, tight));
    // The 2 MiB of zeros shrink below 64 KiB on disk, so the 1 MiB limit has to be applied to
    // expanded bytes, not to the archive's size.
    EXPECT_LT(folder.file("bomb.h2drumkit").getSize(), 64 * 1024);
    EXPECT_TRUE(filesUnder(dest).isEmpty());
}
