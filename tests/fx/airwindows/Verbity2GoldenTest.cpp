#include "fx/GoldenSupport.h"
#include "processor/fx/airwindows/Verbity2.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

// Pins the reverb's output bit for bit on fixed renders: the sweep and burst
// through rooms of every size, at a rate where the network runs every sample
// and at rates where it is undersampled, with the left and right inputs
// different so that a change to either channel's network, or to the
// softened feedback, shows in the fingerprint.
namespace
{

struct RoomCase
{
    double rate;
    float size, sustain, mulch, wetness;
    std::uint64_t expected; // fingerprint of every output bit, left and right interleaved
};

std::uint64_t bitsFingerprint(const std::vector<double>& l, const std::vector<double>& r)
{
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](double x)
    {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        for (int k = 0; k < 8; ++k)
        {
            h ^= (b >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (std::size_t i = 0; i < l.size(); ++i)
    {
        add(l[i]);
        add(r[i]);
    }
    return h;
}

std::uint64_t render(const RoomCase& c)
{
    aw::Verbity2 verb;
    verb.sampleRate = c.rate;
    verb.reset();
    verb.fpdL = 0x2545F491u;
    verb.fpdR = 0x9E3779B9u;
    verb.A = c.size;
    verb.B = c.sustain;
    verb.C = c.mulch;
    verb.D = c.wetness;
    auto in = golden::sweepAndBurst(c.rate, static_cast<int>(c.rate * 1.5));
    // In blocks of uneven length, as a host hands them over.
    const int frames = static_cast<int>(in.left.size());
    for (int at = 0, n = 0; at < frames; at += n)
    {
        n = std::min(frames - at, 61 + (at / 61) % 300);
        double* ch[2] = {in.left.data() + at, in.right.data() + at};
        verb.process(ch, ch, n);
    }
    return bitsFingerprint(in.left, in.right);
}

const RoomCase roomCases[] = {
    {44100.0, 0.5f, 0.5f, 0.5f, 1.0f, 0x07b0646bbd85bf40ull},
    {48000.0, 1.0f, 0.9f, 0.2f, 0.5f, 0x35ac77815f46e0a5ull},
    {96000.0, 0.3f, 0.7f, 0.8f, 0.8f, 0xf1256a9030d910b2ull},
    {192000.0, 0.8f, 1.0f, 0.0f, 1.0f, 0x24cfa010398b8fe7ull},
};
} // namespace

TEST(Verbity2Golden, EveryOutputBitStays)
{
    for (const RoomCase& c : roomCases)
        EXPECT_EQ(render(c), c.expected) << "at " << c.rate << " Hz, room " << c.size;
}
