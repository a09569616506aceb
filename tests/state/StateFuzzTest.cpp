#include "processor/host/OfflineHost.h"
#include "processor/state/PatternText.h"
#include "tests/samples/AudioFixtures.h"
#include "tests/state/FullState.h"
#include <cstring>
#include <gtest/gtest.h>

// Random bytes, truncations and bit flips of real state blobs and kit files,
// and damage to the text of their fields inside an intact frame: restoring or
// loading them may do anything a valid state could, but never crash, hang or
// trip a sanitizer.
namespace
{
void mutateBytes(juce::MemoryBlock& b, juce::Random& rng)
{
    auto* d = static_cast<juce::uint8*>(b.getData());
    switch (rng.nextInt(4))
    {
    case 0: // flip a few bits
        for (int i = rng.nextInt(8) + 1; --i >= 0;)
            d[rng.nextInt(static_cast<int>(b.getSize()))] ^= static_cast<juce::uint8>(1 << rng.nextInt(8));
        break;
    case 1: // truncate
        b.setSize(static_cast<size_t>(rng.nextInt(static_cast<int>(b.getSize()) + 1)));
        break;
    case 2: // overwrite a run with random bytes
    {
        const int start = rng.nextInt(static_cast<int>(b.getSize()));
        for (int i = start; i < std::min(static_cast<int>(b.getSize()), start + rng.nextInt(64)); ++i)
            d[i] = static_cast<juce::uint8>(rng.nextInt(256));
        break;
    }
    default: // replace a character of the XML text with markup
        d[rng.nextInt(static_cast<int>(b.getSize()))] =
            static_cast<juce::uint8>("<>\"&|.#\n;:"[rng.nextInt(10)]);
        break;
    }
}

// Where the values of the attributes that the state's readers tokenise lie.
std::vector<std::pair<size_t, size_t>> fieldSpans(const std::string& text)
{
    std::vector<std::pair<size_t, size_t>> spans;
    for (const char* name :
         {" patterns=\"", " midimap=\"", " a=\"", " b=\"", " break=\"", " value=\"", " sel=\""})
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        {
            const auto start = at + std::strlen(name);
            spans.emplace_back(start, text.find('"', start));
        }
    return spans;
}

// Damages the text of one field: broken and stray UTF-8, character references
// to code points no text may hold, separators, or random bytes.
std::string damageField(const std::string& text, const std::vector<std::pair<size_t, size_t>>& spans,
                        juce::Random& rng)
{
    static const char* const fragments[] = {
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F\x98",
        "\x80",
        "\xBF\xBF",
        "\xFF",
        "\xC0\xAF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "&#xD800;",
        "&#x110000;",
        "&#x7FFFFFFF;",
        "&#0;",
        "&#1;",
        "&#10;",
        "&#13;",
        "&#233;",
        "&amp;",
        "&lt;",
        "|",
        ";",
        ":",
        ".",
        ",",
        " ",
        "-",
        "99999999999",
        "\xC3\xA8",
    };
    auto damaged = text;
    const auto& span = spans[static_cast<size_t>(rng.nextInt(static_cast<int>(spans.size())))];
    for (int n = rng.nextInt(3) + 1; --n >= 0;)
    {
        const auto length = std::max<size_t>(span.second - span.first, 1);
        const auto at = span.first + static_cast<size_t>(rng.nextInt(static_cast<int>(length)));
        std::string piece = rng.nextInt(4) == 0
                                ? std::string(1, static_cast<char>(rng.nextInt(256)))
                                : fragments[rng.nextInt(static_cast<int>(std::size(fragments)))];
        if (piece == "\"" || piece.find('\0') != std::string::npos)
            piece = "\xFE";
        if (rng.nextBool() && at < span.second)
            damaged.replace(at, 1, piece);
        else
            damaged.insert(at, piece);
        // A lead byte left right at the field's end, before its closing quote.
        if (rng.nextInt(4) == 0)
            damaged.insert(span.second, "\xF0");
    }
    return damaged;
}
} // namespace

TEST(StateFuzz, BrokenBlobsAndKitsNeverCrash)
{
    zarvo::OfflineHost host(48000.0, 64);
    auto& p = host.processor();
    statetest::fillEverything(p, 9);
    const auto original = statetest::saveState(p);
    const auto originalText = statetest::blobText(original);
    const auto spans = fieldSpans(originalText);
    ASSERT_GT(spans.size(), 500u);
    const auto patternsBefore = zarvo::patternToLine(p.engine.patterns[5]);

    juce::Random rng(20261230);
    sampletest::TempFolder dir;
    const auto kitFile = dir.file("fuzz.qxzarvo");

    for (int round = 0; round < 800; ++round)
    {
        juce::MemoryBlock b;
        if (round % 10 == 0)
        {
            b.setSize(static_cast<size_t>(rng.nextInt(200)));
            for (size_t i = 0; i < b.getSize(); ++i)
                static_cast<juce::uint8*>(b.getData())[i] = static_cast<juce::uint8>(rng.nextInt(256));
        }
        else if (round % 2 == 0)
        {
            b = original;
            mutateBytes(b, rng);
        }
        else
            b = statetest::frameText(damageField(originalText, spans, rng));
        p.setStateInformation(b.getData(), static_cast<int>(b.getSize()));

        if (round % 3 == 0 && b.getSize() > 8)
        {
            // The XML text of the blob, broken the same way, as a kit file.
            kitFile.replaceWithData(static_cast<const char*>(b.getData()) + 8, b.getSize() - 8);
            p.loadKitFile(kitFile);
        }
        if (round % 50 == 0)
        {
            host.step(); // the audio thread keeps playing whatever got through
            zarvo::OfflineHost::pumpMessages(1);
        }
    }

    // The processor still works and still saves a state that restores.
    p.setStateInformation(original.getData(), static_cast<int>(original.getSize()));
    EXPECT_EQ(zarvo::patternToLine(p.engine.patterns[5]), patternsBefore);
    EXPECT_EQ(p.padSlots[15].files[1].size(), 2);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(std::isfinite(host.step().getSample(0, 0)));
}
