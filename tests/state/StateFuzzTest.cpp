#include "processor/host/OfflineHost.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

// Random bytes, truncations and bit flips of real state blobs and kit files:
// restoring or loading them may do anything a valid state could, but never
// crash, hang or trip a sanitizer.
namespace
{
juce::MemoryBlock realBlob(ZarvoProcessor& p)
{
    p.loadPad(0, 0, {"/nowhere/PROGETTI QX/a.wav", "slice:///nowhere/b.wav#2/8"});
    p.engine.patterns[1].steps[3][4] = 0x40C84064u;
    p.engine.patterns[1].rowMute[2] = 1;
    p.ccMap[74] = 5;
    juce::MemoryBlock b;
    p.getStateInformation(b);
    return b;
}

void mutate(juce::MemoryBlock& b, juce::Random& rng)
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
        d[rng.nextInt(static_cast<int>(b.getSize()))] = static_cast<juce::uint8>("<>\"&|.#\n;:"[rng.nextInt(10)]);
        break;
    }
}
} // namespace

TEST(StateFuzz, BrokenBlobsAndKitsNeverCrash)
{
    zarvo::OfflineHost host(48000.0, 64);
    auto& p = host.processor();
    const auto original = realBlob(p);
    juce::Random rng(20261230);
    sampletest::TempFolder dir;
    const auto kitFile = dir.file("fuzz.qxzarvo");

    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock b;
        if (round % 10 == 0)
        {
            b.setSize(static_cast<size_t>(rng.nextInt(200)));
            for (size_t i = 0; i < b.getSize(); ++i)
                static_cast<juce::uint8*>(b.getData())[i] = static_cast<juce::uint8>(rng.nextInt(256));
        }
        else
        {
            b = original;
            mutate(b, rng);
        }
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
    EXPECT_EQ(p.engine.patterns[1].steps[3][4].load(), 0x40C84064u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(std::isfinite(host.step().getSample(0, 0)));
}
