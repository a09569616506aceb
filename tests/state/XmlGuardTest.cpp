/*
 * Feeds hand-built XML text, framed binary blobs and files to the guarded XML readers and checks
 * what is let through and what is refused. Small helpers generate the text, so each limit can be
 * met exactly and then passed by one. Results are read as a pair: a parsed tree, or a null tree
 * with an Italian problem message. Several checks compare that message word for word, so rewording
 * it in the reader breaks them.
 */
#include "processor/state/XmlGuard.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
// Writes all opening tags first, then all closing tags, so the elements sit one inside the other:
// nested(2) gives <a><a></a></a>. Each level costs 7 characters.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// Puts the elements side by side, which raises the element count without adding depth.
std::string siblings(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<a/>";
    return text;
}

// Passes pointer and size, so a NUL inside the string reaches the parser instead of ending the
// text.
zarvo::GuardedXml parse(const std::string& text)
{
    return zarvo::parseGuardedXml(text.data(), text.size());
}

// Builds a blob of a four-byte marker, a four-byte length and the text, both integers
// little-endian. The length is written as given and never checked against the text, which lets a
// case state one that is too short or too long.
juce::MemoryBlock frame(const std::string& text, juce::uint32 statedLength)
{
    juce::MemoryBlock b;
    juce::MemoryOutputStream out(b, false);
    out.writeInt(0x21324356);
    out.writeInt(static_cast<int>(statedLength));
    out.write(text.data(), text.size());
    return b;
}
} // namespace

TEST(XmlGuard, NestingIsCountedBeforeParsing)
{
    const int limit = zarvo::maxDocumentDepth;
    struct Case
    {
        std::string text;
        bool accepted;
    };
    // The element limit includes the root: maxDocumentElements - 1 siblings inside <r> land
    // exactly on it. In the last row the outer <r> adds one level to nested(limit), so the
    // document is one too deep, but only if the quoted "/>" is not taken for the end of a
    // self-closing tag.
    const Case cases[] = {
        {nested(limit), true},
        {nested(limit + 1), false},
        {nested(1000), false},
        // Self-closing tags, closing tags and comments do not go down a level;
        // quoted '>' and "/>" do not end a tag early.
        {"<r>" + std::string(static_cast<size_t>(limit) * 4, ' ') + "<a/><a/><a/></r>", true},
        {"<r>" + siblings(zarvo::maxDocumentElements - 1) + "</r>", true},
        {"<r><!-- <a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a> --><a x=\"/>\" y='>'></a></r>", true},
        {"<?xml version=\"1.0\"?>" + nested(limit), true},
        // A tag whose quoted value hides its end still counts as open.
        {"<r x=\"/>\">" + nested(limit) + "</r>", false},
    };
    for (const auto& c : cases)
    {
        // Cuts the trace to 80 characters, since nested(1000) alone is 7,000 long.
        SCOPED_TRACE(c.text.substr(0, 80));
        const auto parsed = parse(c.text);
        EXPECT_EQ(parsed.xml != nullptr, c.accepted) << parsed.problem;
        // The message must be empty exactly when a tree is returned, so callers can rely on
        // either.
        EXPECT_EQ(parsed.problem.isEmpty(), c.accepted);
    }
}

TEST(XmlGuard, HundredThousandLevelsAreRefusedUnparsed)
{
    // 100,000 levels overflow the stack inside JUCE's recursive parser.
    const auto text = nested(100000);
    // 100,000 levels of 7 characters make 700,000. The check shows that the text really has the
    // intended size before its refusal is taken to mean anything.
    EXPECT_GE(text.size(), 700000u);
    const auto parsed = parse(text);
    EXPECT_EQ(parsed.xml, nullptr);
    EXPECT_EQ(parsed.problem, "annidamento troppo profondo");
}

TEST(XmlGuard, RefusesWhatNoStateHolds)
{
    struct Case
    {
        std::string text;
        const char* problem;
    };
    // The row with a NUL gives its length, 12, because a string built from the bare literal would
    // stop at the NUL and lose the rest. In the sibling row the root comes on top of
    // maxDocumentElements, one element over the limit.
    const Case cases[] = {
        {"<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&e;\"/>", "dichiarazione XML non ammessa"},
        {"<!DOCTYPE r SYSTEM \"/etc/passwd\"><r/>", "dichiarazione XML non ammessa"},
        {"<r><![CDATA[x]]></r>", "dichiarazione XML non ammessa"},
        {"<r>loose text</r>", "testo fuori posto nel documento"},
        {"<r a=\"\xC3\"/>", "testo non UTF-8"},
        {std::string("<r a=\"x\0y\"/>", 12), "testo non UTF-8"},
        {"<r <<<", "XML non leggibile"},
        {"<r>" + siblings(zarvo::maxDocumentElements) + "</r>", "troppi elementi"},
        // A stray quote or an unquoted value, after which the parser would read
        // on as content, here hiding a hundred levels inside the quote.
        {"<r><a \"" + nested(100) + "\"></a></r>", "XML non leggibile"},
        {"<r><a x=1>" + nested(100) + "</a></r>", "XML non leggibile"},
        {"<r><a x\"=\"" + nested(100) + "\"/></r>", "XML non leggibile"},
        {"", "XML non leggibile"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto parsed = parse(c.text);
        EXPECT_EQ(parsed.xml, nullptr);
        EXPECT_EQ(parsed.problem, c.problem);
    }
    // A byte order mark and whitespace between elements are fine.
    const auto bom = parse("\xEF\xBB\xBF<r>\n  <a/>\n</r>\n");
    // Has to be an ASSERT, as the next line dereferences the tree.
    ASSERT_NE(bom.xml, nullptr);
    // A count of one also shows that the line breaks and spaces around <a/> did not become text
    // children.
    EXPECT_EQ(bom.xml->getNumChildElements(), 1);
}

TEST(XmlGuard, StateBlobFrames)
{
    const std::string text = "<r a=\"1\"/>";
    struct Case
    {
        juce::MemoryBlock blob;
        bool accepted;
    };
    // E2 opens a three-byte UTF-8 sequence, but the data ends after its second byte, so a reader
    // trusting either the lead byte or the stated 100 would run past the block.
    auto cutAtEnd = frame("<r a=\"\xE2\x82", 100); // stated length past the data, lead byte last
    // The text is 10 bytes long, so 1000 and 0xFFFFFFFF both overstate it and 1 and 0 understate
    // it. Overstated lengths are accepted as long as the bytes present form a whole document.
    const Case cases[] = {
        {frame(text + std::string(1, '\0'), static_cast<juce::uint32>(text.size())), true},
        {frame(text, 1000), true},                                       // stated length past the end
        {frame(text + std::string("\0junk\xFF", 6), 0xFFFFFFFFu), true}, // the text stops at its NUL
        {frame(text, 1), false},                                         // "<" alone
        {frame(text, 0), false},
        {std::move(cutAtEnd), false},
    };
    for (const auto& c : cases)
    {
        const auto parsed = zarvo::xmlFromStateBlob(c.blob.getData(), c.blob.getSize());
        EXPECT_EQ(parsed.xml != nullptr, c.accepted) << parsed.problem;
    }
    juce::MemoryBlock wrongMagic = frame(text, 10);
    // Only the first marker byte changes; length and text stay valid, so the refusal can come from
    // the marker alone.
    static_cast<char*>(wrongMagic.getData())[0] = 'X';
    EXPECT_EQ(zarvo::xmlFromStateBlob(wrongMagic.getData(), wrongMagic.getSize()).problem,
              "formato sconosciuto");
    // A null pointer must give a null tree even when the size claims 100 bytes.
    EXPECT_EQ(zarvo::xmlFromStateBlob(nullptr, 100).xml, nullptr);
}

TEST(XmlGuard, FilesAreMeasuredBeforeTheyAreRead)
{
    sampletest::TempFolder dir;
    const auto file = dir.file("doc.xml");
    // 3 + 2000 + 4 characters make 2,007 bytes: within the default limit but over the 1,024 passed
    // below, so the same file serves both outcomes.
    ASSERT_TRUE(file.replaceWithText("<r>" + juce::String::repeatedString(" ", 2000) + "</r>"));
    EXPECT_NE(zarvo::readGuardedXmlFile(file).xml, nullptr);
    const auto small = zarvo::readGuardedXmlFile(file, 1024);
    EXPECT_EQ(small.xml, nullptr);
    EXPECT_EQ(small.problem, "file troppo grande");
    EXPECT_EQ(zarvo::readGuardedXmlFile(dir.file("missing.xml")).problem, "file non leggibile");
}
