#include "processor/samples/SampleLoader.h"
#include "tests/samples/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace
{

// The fields of a hand-written header; what the file really holds is payloadBytes of audio.
struct Header
{
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    std::uint32_t claimedFrames = 0; // the data size the header announces, in frames
    std::uint32_t payloadBytes = 1024;
};

std::uint32_t claimedBytes(const Header& h)
{
    return static_cast<std::uint32_t>(std::uint64_t{h.claimedFrames} * h.channels * h.bits / 8);
}

void writePayload(juce::MemoryOutputStream& out, const Header& h)
{
    for (std::uint32_t i = 0; i < h.payloadBytes; ++i)
        out.writeByte(static_cast<char>(i * 37u));
}

juce::MemoryBlock wavBytes(const Header& h)
{
    juce::MemoryOutputStream out;
    const auto blockAlign = static_cast<std::uint32_t>(h.channels) * h.bits / 8;
    out.write("RIFF", 4);
    out.writeInt(static_cast<int>(36 + claimedBytes(h)));
    out.write("WAVEfmt ", 8);
    out.writeInt(16);
    out.writeShort(1); // integer PCM
    out.writeShort(static_cast<short>(h.channels));
    out.writeInt(static_cast<int>(h.rate));
    out.writeInt(static_cast<int>(h.rate * blockAlign));
    out.writeShort(static_cast<short>(blockAlign));
    out.writeShort(static_cast<short>(h.bits));
    out.write("data", 4);
    out.writeInt(static_cast<int>(claimedBytes(h)));
    writePayload(out, h);
    return out.getMemoryBlock();
}

// AIFF keeps its rate as an 80-bit float: exponent, then the mantissa with its leading one.
juce::MemoryBlock aiffBytes(const Header& h)
{
    int exponent = 0;
    while ((std::uint64_t{h.rate} >> (exponent + 1)) != 0)
        ++exponent;

    juce::MemoryOutputStream out;
    out.write("FORM", 4);
    out.writeIntBigEndian(static_cast<int>(4 + 26 + 16 + h.payloadBytes));
    out.write("AIFFCOMM", 8);
    out.writeIntBigEndian(18);
    out.writeShortBigEndian(static_cast<short>(h.channels));
    out.writeIntBigEndian(static_cast<int>(h.claimedFrames));
    out.writeShortBigEndian(static_cast<short>(h.bits));
    out.writeShortBigEndian(static_cast<short>(16383 + exponent));
    out.writeIntBigEndian(static_cast<int>(h.rate << (31 - exponent)));
    out.writeIntBigEndian(0);
    out.write("SSND", 4);
    out.writeIntBigEndian(static_cast<int>(8 + h.payloadBytes));
    out.writeIntBigEndian(0);
    out.writeIntBigEndian(0);
    writePayload(out, h);
    return out.getMemoryBlock();
}

constexpr std::uint32_t hugeFrames = 0x7fffffff;

// Most frames a file of this size may give: what its bytes hold plus the silence a file cut
// short keeps.
std::size_t framesBound(const Header& h)
{
    return (h.payloadBytes + 64) / (h.channels * h.bits / 8u) +
           static_cast<std::size_t>(zarvo::truncatedTailFrames);
}

class HostileHeaderTest : public ::testing::Test
{
protected:
    std::shared_ptr<zv::Sample> loadBytes(const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto file = temp.file(name);
        EXPECT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        return loader.load(file);
    }

    sampletest::TempFolder temp;
    zarvo::SampleLoader loader;
};

// Headers no real recording has are refused before anything is allocated for them. Each of
// these used to ask for gigabytes, divide by a zero frame size or spin on a frame too big to read.
TEST_F(HostileHeaderTest, ImpossibleHeadersGiveNoSample)
{
    struct Case
    {
        const char* what;
        Header header;
    };

    const Case cases[] = {
        {"2^31 frames at 50 MHz", {1, 50000000, 8, hugeFrames, 1024}},
        {"50 MHz, honest length", {1, 50000000, 16, 512, 1024}},
        {"769 kHz", {2, 769000, 16, 256, 1024}},
        {"zero rate", {1, 0, 16, 512, 1024}},
        {"7999 Hz", {1, 7999, 16, 512, 1024}},
        {"1 Hz", {1, 1, 16, 512, 1024}},
        {"65535 channels", {0xffff, 48000, 16, 4, 1024}},
        {"257 channels", {257, 48000, 8, 4, 1024}},
        {"4-bit frames", {1, 48000, 4, 2048, 1024}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadBytes("hostile.wav", wavBytes(c.header)), nullptr) << "WAV";
        EXPECT_EQ(loadBytes("hostile.aif", aiffBytes(c.header)), nullptr) << "AIFF";
    }
}

// A believable rate with a length no file of this size can hold: the frames come from the bytes
// that are there, never from the claim.
TEST_F(HostileHeaderTest, ClaimedLengthIsCutToWhatTheFileHolds)
{
    struct Case
    {
        const char* what;
        Header header;
        std::optional<int> exactFrames; // when the claim is honest
    };

    const Case cases[] = {
        {"2^31 frames at 48 kHz", {1, 48000, 16, hugeFrames, 1024}, std::nullopt},
        {"2^31 stereo frames at 768 kHz", {2, 768000, 8, hugeFrames, 1024}, std::nullopt},
        {"honest, at 8 kHz", {1, 8000, 16, 512, 1024}, 512},
        {"honest, at 768 kHz", {2, 768000, 16, 256, 1024}, 256},
        {"honest, 256 channels", {256, 48000, 8, 4, 1024}, 4},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::pair<const char*, juce::MemoryBlock> files[] = {{"claim.wav", wavBytes(c.header)},
                                                                   {"claim.aif", aiffBytes(c.header)}};

        for (const auto& [name, bytes] : files)
        {
            SCOPED_TRACE(name);
            const auto sample = loadBytes(name, bytes);

            ASSERT_NE(sample, nullptr);
            EXPECT_EQ(sample->sampleRate, static_cast<double>(c.header.rate));
            EXPECT_LE(sample->left.capacity(), framesBound(c.header));
            EXPECT_LE(sample->right.capacity(), framesBound(c.header));

            if (c.exactFrames.has_value())
            {
                EXPECT_EQ(sample->numFrames(), *c.exactFrames);
            }
        }
    }
}

} // namespace
