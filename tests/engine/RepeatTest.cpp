#include "engine/EngineRig.h"
#include "support/AllocationCounter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace enginetest;

namespace
{
constexpr int eighth = 7; // division indices
constexpr int quarter = 10;
constexpr int bar = 14;

struct ReferenceRandom
{
    std::uint32_t x;

    std::uint32_t next()
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
};

// Pad 0 with a sample and a generator that fires on every hit, three plain
// echoes per hit at full velocity on a 1/8 grid, at 120 BPM.
class Repeats : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 2000)}}));
        engine().adoptPublished();
        rig.pad(0).gen = 1.0f;
        auto& p = engine().params;
        p.repeatOn = true;
        p.repeatChance = 1.0f;
        p.repeatCount = 3;
        p.repeatDecay = 1.0f;
        p.repeatDivision = eighth;
        p.repeatPitchChance = 0.0f;
        p.repeatReverseChance = 0.0f;
        p.repeatSpread = 0.0f;
        setTempo(120.0);
    }

    zv::Engine& engine() { return rig.engine(); }

    void setTempo(double bpm)
    {
        engine().tempo = bpm;
        engine().beatsPerSample = bpm / 60.0 / rate;
    }

    double samplesPerBeat() { return 1.0 / engine().beatsPerSample; }

    // Strikes pad 0 at an engine sample of the current block which the
    // transport reaches at the given beat, as the render loop would dispatch it.
    void strike(std::int64_t sample, double beat, float velocity = 1.0f, int pitch = 0)
    {
        engine().blockStartPosition =
            beat - static_cast<double>(sample - engine().clock) * engine().beatsPerSample;
        engine().startPad(rig.trigger(0, sample, velocity, pitch));
    }

    std::vector<zv::Trigger> queued()
    {
        std::vector<zv::Trigger> out;
        for (int i = 0; i < engine().queue.size(); ++i)
            out.push_back(engine().queue[i]);
        return out;
    }

    EngineRig rig;
};
} // namespace

TEST_F(Repeats, FirstRepeatFallsOnTheGridLineAfterTheHit)
{
    struct Case
    {
        double hitBeat;
        int division;
        double grid; // quarter notes
        double firstLine;
    };
    const Case cases[] = {
        {1.0, eighth, 0.5, 1.5},       {1.2, eighth, 0.5, 1.5}, {1.499, eighth, 0.5, 1.5},
        {1.4999999, eighth, 0.5, 2.0}, // a hit this close to a line counts as on it
        {0.0, quarter, 1.0, 1.0},      {2.9, bar, 4.0, 4.0},    {0.5, 6, 1.0 / 3.0, 2.0 / 3.0}, // 1/8T
        {0.25, -3, 0.0625, 0.3125}, // an index below the list reads as 1/64
        {0.25, 40, 16.0, 16.0},     // one past it reads as 4 bars
    };
    constexpr std::int64_t hitSample = 300;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hit at " << c.hitBeat << " on division " << c.division);
        engine().queue.clear();
        engine().params.repeatDivision = c.division;
        strike(hitSample, c.hitBeat, 0.8f, 2);

        const auto got = queued();
        ASSERT_EQ(got.size(), 3u);
        for (size_t k = 0; k < got.size(); ++k)
        {
            const zv::Trigger& r = got[k];
            const double line = c.firstLine + static_cast<double>(k) * c.grid;
            EXPECT_EQ(r.time, hitSample + std::llround((line - c.hitBeat) * samplesPerBeat())) << k;
            EXPECT_EQ(r.pad, 0);
            EXPECT_TRUE(r.repeat);
            EXPECT_FALSE(r.reverse);
            EXPECT_EQ(r.note, -1);
            EXPECT_EQ(r.slice, -1);
            EXPECT_EQ(r.pitch, 2);
            EXPECT_FLOAT_EQ(r.velocity, 0.8f);
            EXPECT_EQ(r.pan, 0.0f);
        }
    }
}

TEST_F(Repeats, LaterRepeatsFollowOneGridStepApart)
{
    engine().params.repeatCount = 8;
    strike(300, 1.0);
    const auto got = queued();
    ASSERT_EQ(got.size(), 8u);
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_EQ(got[k].time, 300 + 12000 * static_cast<std::int64_t>(k + 1)) << k;

    // A grid that does not fall on whole samples rounds each line on its own.
    engine().queue.clear();
    engine().params.repeatDivision = 3; // 1/16T: 4000 samples at 120 BPM
    setTempo(97.0);
    strike(10, 0.0);
    const auto triplets = queued();
    ASSERT_EQ(triplets.size(), 8u);
    for (size_t k = 0; k < triplets.size(); ++k)
        EXPECT_EQ(triplets[k].time, 10 + std::llround(static_cast<double>(k + 1) / 6.0 * samplesPerBeat()))
            << k;
}

TEST_F(Repeats, EachRepeatIsQuieterAndTheyStopWhenInaudible)
{
    struct Case
    {
        float velocity;
        float decay;
        int count;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {1.0f, 0.5f, 8, {0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f}}, // the sixth, 0.015625, stays out
        {0.8f, 0.9f, 3, {0.72f, 0.648f, 0.5832f}},
        {1.0f, 1.0f, 20, {1, 1, 1, 1, 1, 1, 1, 1}}, // never more than eight
        {1.0f, 1.0f, 0, {1.0f}},                    // never fewer than one
        {0.05f, 0.5f, 8, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.velocity << " decay " << c.decay << " count " << c.count);
        engine().queue.clear();
        engine().params.repeatDecay = c.decay;
        engine().params.repeatCount = c.count;
        strike(100, 1.0, c.velocity);
        const auto got = queued();
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k].velocity, c.expected[k], 1e-6f) << k;
    }
}

// On a 1/4 grid at 120 BPM a reversed repeat lasts one grid step, 24000
// samples, and its sound stops on the line.
TEST_F(Repeats, ReversedRepeatEndsOnItsGridLine)
{
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 60000)}}));
    auto& p = engine().params;
    p.repeatDivision = quarter;
    p.repeatReverseChance = 1.0f;
    p.repeatCount = 2;
    engine().blockStartPosition = 1.0 - 100.0 / 24000.0; // sample 100 is beat 1.0
    rig.hit(0, 100);
    rig.render(blockSize);

    // The second repeat waits in the queue, R samples ahead of its line at beat 3.
    ASSERT_EQ(engine().queue.size(), 1);
    const zv::Trigger& second = engine().queue.front();
    EXPECT_TRUE(second.reverse);
    EXPECT_DOUBLE_EQ(second.reverseLength, 24000.0);
    EXPECT_EQ(second.time, 100 + 48000 - 24000);

    // The first one started with the hit and stops on beat 2, at sample 24100,
    // while the hit itself plays on at 0.5.
    rig.render(30000);
    const auto& out = rig.left(zv::cleanBus);
    EXPECT_NEAR(out[12000], 1.0f, 1e-6f) << "hit and reversed repeat together";
    EXPECT_GT(out[24099] - 0.5f, 1e-5f) << "the repeat still sounds one sample before the line";
    EXPECT_EQ(out[24100], 0.5f) << "and not at the line";
}

// A reversed repeat never starts before the hit that asked for it: one that
// could not reach its line in time swells into the next line instead, and one
// due at the very block start waits one sample. Either lasts a whole grid step.
TEST_F(Repeats, ReversedRepeatNeverStartsBeforeItsHitOrBlock)
{
    struct Case
    {
        std::int64_t hit;
        double beat;
        std::int64_t start;
    };
    const Case cases[] = {
        {5300, 1.9, 5300 + 2400}, // the line at beat 2 is only 2400 samples away: it ends on beat 3
        {5000, 1.0, 5001},        // on a line at the block start: ends one sample after beat 2
    };
    engine().clock = 5000;
    auto& p = engine().params;
    p.repeatDivision = quarter;
    p.repeatReverseChance = 1.0f;
    p.repeatCount = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.beat);
        engine().queue.clear();
        strike(c.hit, c.beat);
        const auto got = queued();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].time, c.start);
        EXPECT_DOUBLE_EQ(got[0].reverseLength, 24000.0);
    }
}

TEST_F(Repeats, PitchJumpsComeFromTheChosenTable)
{
    const std::set<int> tables[] = {
        {7, 12, -12, -5, 5},           // "5e e 8ve"
        {3, 4, -3, -4, 7},             // "TERZE"
        {3, 4, 5, 7, 12, -12, -5, 10}, // "TUTTI"
        {-12, -5, -7, -24, -3},        // "VERSO IL BASSO"
    };
    auto& p = engine().params;
    p.repeatPitchChance = 1.0f;
    p.repeatCount = 1;
    p.repeatDivision = bar;
    for (int scale = 0; scale < 4; ++scale)
    {
        SCOPED_TRACE(scale);
        p.repeatScale = scale;
        engine().queue.clear();
        for (int i = 0; i < 200; ++i)
            strike(i, i / 24000.0, 1.0f, 3);
        std::set<int> seen;
        for (const auto& r : queued())
            seen.insert(r.pitch - 3);
        EXPECT_EQ(seen, tables[scale]);
    }
}

// The generator's draws: the chance, then per repeat its pitch draw (and an
// interval draw when it jumps), its direction and its pan. A failed pitch draw
// keeps the previous repeat's pitch.
TEST_F(Repeats, DrawsComeInOrderAndAFailedJumpKeepsThePitch)
{
    struct Case
    {
        std::uint32_t seed;
        int scale;
    };
    const Case cases[] = {{0x12345678u, 2}, {0x0badf00du, 0}, {0xcafef00du, 1}, {0x7777aaaau, 3}};
    const int tables[4][8] = {
        {7, 12, -12, -5, 5}, {3, 4, -3, -4, 7}, {3, 4, 5, 7, 12, -12, -5, 10}, {-12, -5, -7, -24, -3}};
    auto& p = engine().params;
    p.repeatCount = 8;
    p.repeatDivision = quarter;
    p.repeatPitchChance = 0.5f;
    p.repeatReverseChance = 0.5f;
    p.repeatSpread = 0.7f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seed);
        p.repeatScale = c.scale;
        engine().queue.clear();
        engine().randomState = c.seed;
        strike(100, 1.0, 1.0f, -2);

        ReferenceRandom r{c.seed};
        ASSERT_LT(r.uniform(), 1.0f); // the chance draw
        struct Expected
        {
            std::int64_t time;
            int pitch;
            bool reverse;
            float pan;
        };
        std::vector<Expected> expected;
        int pitch = -2;
        for (int k = 0; k < 8; ++k)
        {
            if (r.uniform() < 0.5f)
                pitch = -2 + (c.scale == 2 ? tables[2][r.next() & 7] : tables[c.scale][r.next() % 5]);
            std::int64_t time = 100 + 24000 * (k + 1);
            const bool reverse = r.uniform() < 0.5f;
            if (reverse)
                time = std::max<std::int64_t>(time - 24000, 1);
            expected.push_back({time, pitch, reverse, (2.0f * r.uniform() - 1.0f) * 0.7f});
        }
        std::sort(expected.begin(), expected.end(),
                  [](const Expected& a, const Expected& b) { return a.time < b.time; });

        const auto got = queued();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k)
        {
            EXPECT_EQ(got[k].time, expected[k].time) << k;
            EXPECT_EQ(got[k].pitch, expected[k].pitch) << k;
            EXPECT_EQ(got[k].reverse, expected[k].reverse) << k;
            EXPECT_FLOAT_EQ(got[k].pan, expected[k].pan) << k;
        }
        EXPECT_EQ(engine().randomState, r.x) << "no draw more, none less";
    }
}

// Only a plain hit of an unmuted pad with an amount answers; the gates before
// the chance take no draw, the chance itself (and the tempo check after it) do.
TEST_F(Repeats, OnlyPlainHitsOfAnAudiblePadAnswer)
{
    struct Case
    {
        const char* name;
        void (*setUp)(zv::Engine&, zv::Trigger&);
        int repeats;
        bool draws;
    };
    const Case cases[] = {
        {"plain hit", [](zv::Engine&, zv::Trigger&) {}, 3, true},
        {"generator off", [](zv::Engine& e, zv::Trigger&) { e.params.repeatOn = false; }, 0, false},
        {"a repeat", [](zv::Engine&, zv::Trigger& t) { t.repeat = true; }, 0, false},
        {"reverse on time",
         [](zv::Engine&, zv::Trigger& t)
         {
             t.reverse = true;
             t.reverseLength = 6000.0;
         },
         0, false},
        {"muted pad", [](zv::Engine& e, zv::Trigger&) { e.pads[0].mute = true; }, 0, false},
        {"amount 0.001", [](zv::Engine& e, zv::Trigger&) { e.pads[0].gen = 0.001f; }, 0, false},
        {"chance 0", [](zv::Engine& e, zv::Trigger&) { e.params.repeatChance = 0.0f; }, 0, true},
        {"no tempo", [](zv::Engine& e, zv::Trigger&) { e.beatsPerSample = 0.0; }, 0, true},
        {"no sample", [](zv::Engine& e, zv::Trigger&) { e.ownSets[0][0] = nullptr; }, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig = EngineRig{};
        SetUp();
        zv::Trigger t = rig.trigger(0, 100);
        c.setUp(engine(), t);
        const std::uint32_t before = engine().randomState;
        engine().startPad(t);
        const auto got = queued();
        EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const zv::Trigger& r) { return r.repeat; }),
                  c.repeats);
        EXPECT_EQ(engine().randomState != before, c.draws);
    }
}

TEST_F(Repeats, ChanceIsThePadAmountTimesTheGlobalChance)
{
    struct Case
    {
        float amount;
        float chance;
    };
    const Case cases[] = {{0.5f, 0.5f}, {1.0f, 0.75f}, {0.2f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    constexpr int hits = 400;
    engine().params.repeatCount = 1;
    engine().params.repeatDivision = bar;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.amount << " x " << c.chance);
        engine().queue.clear();
        rig.pad(0).gen = c.amount;
        engine().params.repeatChance = c.chance;
        for (int i = 0; i < hits; ++i)
            strike(i, 0.0);
        EXPECT_NEAR(engine().queue.size() / static_cast<double>(hits), c.amount * c.chance, 0.07);
    }
}

// Repeats are played as pad hits in the block they fall in, later ones after
// the transport has stopped, and none of them echoes again.
TEST_F(Repeats, RepeatsPlayAsHitsAndNeverEcho)
{
    rig.publish(0, 0, layeredSet({{constantSample(1.0f, 100)}}));
    rig.pad(0).velSens = 1.0f; // level follows velocity: 1.3 v^2
    auto& p = engine().params;
    p.repeatDivision = 0; // 1/64: 375 samples at 480 BPM
    p.repeatDecay = 0.5f;
    setTempo(480.0);
    engine().blockStartPosition = 0.0;
    rig.hit(0, 0);
    rig.render(blockSize);
    EXPECT_EQ(engine().queue.size(), 2) << "the first repeat already played in this block";

    engine().beatsPerSample = 0.0;
    engine().transportRunning = false;
    rig.render(3000);
    EXPECT_TRUE(engine().queue.empty());

    const auto& out = rig.left(zv::cleanBus);
    const int onsets[] = {0, 375, 750, 1125};
    const float levels[] = {1.3f, 0.325f, 0.08125f, 0.0203125f};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(peak(out, onsets[k], onsets[k] + 100), levels[k], 1e-5f) << k;
        EXPECT_EQ(peak(out, onsets[k] + 100, k < 3 ? onsets[k + 1] : rig.rendered()), 0.0f) << k;
    }
}

// Grains on every voice and repeats on every hit: rendering and dispatch stay
// free of allocation.
TEST(GrainsAndRepeatsRealtime, EngineRenderingNeverAllocates)
{
    EngineRig rig;
    auto& e = rig.engine();
    rig.publish(0, 0, layeredSet({{rampSample(30000, 1e-5f), rampSample(20000, 2e-5f)}}));
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        if (pad > 0)
            e.setPointers[static_cast<size_t>(pad)][0].store(e.setPointers[0][0].load());
        rig.pad(pad).gran = pad % 2 == 0 ? 1.0f : 0.5f;
        rig.pad(pad).gen = 1.0f;
    }
    e.params.repeatOn = true;
    e.params.repeatChance = 1.0f;
    e.params.repeatCount = 8;
    e.params.repeatDecay = 0.9f;
    e.params.repeatDivision = 0;
    e.params.repeatReverseChance = 0.5f;
    e.params.repeatPitchChance = 0.5f;
    e.params.grainDensity = 80.0f;
    e.params.grainSize = 0.2f;
    e.params.grainPitch = 7.0f;
    e.params.grainStretch = 0.5f;
    e.beatsPerSample = 2.0 / 48000.0;
    for (int i = 0; i < 40; ++i)
        rig.hit(i % zv::numPads, 100 * i, 0.9f);

    testing_support::CountAllocations count;
    for (int block = 0; block < 20; ++block)
    {
        e.clearBuses(blockSize);
        e.adoptPublished();
        e.blockStartPosition = static_cast<double>(e.clock) * e.beatsPerSample;
        e.renderBlock(blockSize);
        e.clock += blockSize;
    }
    EXPECT_EQ(count.news(), 0);
    EXPECT_EQ(count.deletes(), 0);
    EXPECT_GT(std::count_if(e.voices.begin(), e.voices.end(), [](const zv::Voice& v) { return v.active; }),
              zv::numVoices / 2);
}
