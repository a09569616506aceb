#include "processor/state/Utf8Text.h"
#include <gtest/gtest.h>
#include <string>

TEST(Utf8Text, StrictFormsOnly)
{
    struct Case
    {
        std::string bytes;
        bool wellFormed;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x98\x80", true}, // è € and an emoji
        {"\xF4\x8F\xBF\xBF", true},                       // U+10FFFF, the last code point
        {"\xC3", false},                                  // lead byte cut off at the end
        {"ab\xF0\x9F\x98", false},                        // four-byte form one short
        {"\xE2\x82x", false},                             // continuation replaced by ASCII
        {"\x80", false},                                  // lone continuation byte
        {"\xC0\xAF", false},                              // overlong '/'
        {"\xE0\x80\xAF", false},                          // overlong '/' in three bytes
        {"\xED\xA0\x80", false},                          // surrogate half U+D800
        {"\xF4\x90\x80\x80", false},                      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},                  // five-byte form
        {"\xFF", false},
        {std::string("a\0b", 3), false}, // NUL inside the text
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(zarvo::isWellFormedUtf8(c.bytes.data(), c.bytes.size()), c.wellFormed);
    }
}

TEST(Utf8Text, StringsBuiltFromBadCodePointsAreCaught)
{
    // What an XML character reference puts into a parsed attribute.
    for (const auto code : {0xD800u, 0xDFFFu, 0x110000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(code);
        const auto text = juce::String("x") + juce::String::charToString(static_cast<juce::juce_wchar>(code));
        EXPECT_FALSE(zarvo::isWellFormedText(text));
    }
    EXPECT_TRUE(zarvo::isWellFormedText(juce::String::charToString(0x1F600)));
    EXPECT_EQ(zarvo::rawByteCount(juce::String::fromUTF8("\xC3\xA8")), 2u);
}
