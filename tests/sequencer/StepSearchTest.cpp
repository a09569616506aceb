#include "processor/engine/Engine.h"
#include "processor/engine/Transport.h"
#include "processor/sequencer/Sequencer.h"
#include "processor/sequencer/StepWord.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

// The sequencer reads only the steps whose hits can fall into a block. Busy
// patterns with every field at the ends of what a word can hold (micro shifts
// and probabilities beyond the editing limits, four ratchets, reversed steps
// that start bars early) must queue exactly the triggers, in the same order
// and with the same random draws, that reading every step queued: the
// figures below are fingerprints of those triggers.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSizes[] = {1, 7, 32, 256, 1024};
constexpr int numBlockSizes = static_cast<int>(std::size(blockSizes));

struct Scene
{
    std::string name;
    double bpm;
    int stepDivision;
    int length;
    float swing;
    float humanize;
    int reverseDivision;
    double startPosition;
    std::uint32_t seed;
    std::uint64_t expected[numBlockSizes]; // fingerprint at each block size
};

void PrintTo(const Scene& s, std::ostream* os)
{
    *os << s.name;
}

std::uint32_t next(std::uint32_t& x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// About two steps in three on, every field drawn over all the bits it has.
void fill(zv::Pattern& p, std::uint32_t seed)
{
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int step = 0; step < zv::Pattern::maxSteps; ++step)
        {
            const std::uint32_t r = next(seed);
            const bool on = r % 3 != 0;
            p.setWord(row, step, on ? (next(seed) & zarvo::stepField::usedBits) | 1u : 0u);
        }
    p.setRowMuted(5, true);
}

void mix(std::uint64_t& h, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
    {
        h ^= (v >> (8 * i)) & 0xFFu;
        h *= 0x100000001B3ull;
    }
}

template <typename T>
std::uint64_t bits(T x)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof x);
    return b;
}

// Plays the scene in blocks of the given size; a fingerprint of every
// trigger queued, in order, and of how many there were.
std::uint64_t fingerprint(const Scene& s, int blockSize)
{
    auto engine = std::make_unique<zv::Engine>();
    engine->sampleRate = rate;
    engine->tempo = s.bpm;
    engine->beatsPerSample = s.bpm / 60.0 / rate;
    engine->params.sequencerMode = zarvo::seqWithHost;
    engine->params.stepDivision = s.stepDivision;
    engine->params.swing = s.swing;
    engine->params.humanize = s.humanize;
    engine->params.reverseDivision = s.reverseDivision;
    fill(engine->patterns[0], s.seed);
    engine->patterns[0].length.store(s.length);

    constexpr int total = 3 * 48000;
    std::uint64_t h = 0xCBF29CE484222325ull;
    int count = 0;
    for (int done = 0; done < total; done += blockSize)
    {
        const int n = std::min(blockSize, total - done);
        zarvo::scheduleSteps(*engine, s.startPosition + engine->beatsPerSample * done, n);
        while (!engine->queue.empty() && engine->queue.front().time < engine->clock + n)
        {
            const auto t = engine->queue.pop();
            mix(h, static_cast<std::uint64_t>(t.time));
            mix(h, static_cast<std::uint64_t>(t.pad));
            mix(h, bits(t.velocity));
            mix(h, static_cast<std::uint64_t>(t.pitch));
            mix(h, t.reverse ? 1u : 0u);
            mix(h, bits(t.reverseLength));
            ++count;
        }
        engine->clock += n;
    }
    EXPECT_GT(count, 100) << "the scene plays";
    mix(h, static_cast<std::uint64_t>(count));
    return h;
}

class StepSearch : public ::testing::TestWithParam<Scene>
{
};
} // namespace

TEST_P(StepSearch, QueuesWhatReadingEveryStepQueued)
{
    const Scene& s = GetParam();
    for (int b = 0; b < numBlockSizes; ++b)
    {
        SCOPED_TRACE("blocks of " + std::to_string(blockSizes[b]));
        EXPECT_EQ(fingerprint(s, blockSizes[b]), s.expected[b]);
    }
}

// One scene a line, its fingerprints at the end.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scenes, StepSearch,
    ::testing::Values(
        Scene{"sixteenths", 120.0, 0, 16, 0.0f, 0.0f, 4, 0.0, 1u, {11094082890471313565ull, 11094082890471313565ull, 11094082890471313565ull, 18094754669218661908ull, 3864365947263931537ull}},
        Scene{"swing and humanize", 97.0, 0, 16, 0.8f, 0.6f, 7, 0.0, 2u, {16276257853869234639ull, 16276257853869234639ull, 899979630619903310ull, 11795186215466097794ull, 5515347403777517978ull}},
        Scene{"long pattern, reversed four bars early", 174.0, 1, 64, 0.3f, 0.0f, 16, 0.0, 3u, {13405545801586218642ull, 13405545801586218642ull, 1425118749259331043ull, 6552216300499066025ull, 2154154174583100613ull}},
        Scene{"triplets, odd length", 133.0, 3, 13, 1.0f, 0.2f, 12, 0.0, 4u, {89306022130834582ull, 89306022130834582ull, 7791418723138802135ull, 12260837888192594990ull, 17440393104437640152ull}},
        Scene{"one step", 140.0, 2, 1, 0.5f, 0.0f, 10, 0.0, 5u, {9688089410808368433ull, 9688089410808368433ull, 9688089410808368433ull, 6689669042255871638ull, 14470515398495887694ull}},
        Scene{"starting in the pre-roll", 120.0, 0, 16, 0.2f, 0.0f, 14, -3.7, 6u, {12446165338028197601ull, 12446165338028197601ull, 12446165338028197601ull, 5092251182392491208ull, 15739886993100948014ull}},
        Scene{"hours into the song", 128.0, 4, 48, 0.4f, 0.3f, 15, 123456.789, 7u, {9330864706430837981ull, 9330864706430837981ull, 15283101463773001001ull, 6881839513200326685ull, 14882984327543781108ull}},
        Scene{"fast tempo, thirty-second steps", 300.0, 1, 64, 0.0f, 0.0f, 0, 17.0, 8u, {8564584581497331581ull, 8920827999261512472ull, 9688181993161905543ull, 16290770096020835659ull, 6721954542101747602ull}}),
    [](const ::testing::TestParamInfo<Scene>& scene)
    {
        std::string name;
        for (char c : scene.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
// clang-format on
