/*
 * Tests which slice the scheduler queues, at which sample, and when it queues none. Most tests use
 * scheduleOnly, which fills the engine's queue and empties it without rendering, so the triggers
 * themselves can be compared. The random choices are checked in two ways: by their share over many
 * slices, and draw by draw against a second generator started from the same seed. The last tests
 * call the scheduler with states and positions that must yield nothing, and with an extreme tempo.
 */
#include "breaks/BreakRig.h"
#include "processor/breaks/BreakPlayer.h"
#include <cmath>
#include <gtest/gtest.h>

using breaktest::BreakRig;

namespace
{
// Two seconds are one bar at 120 BPM, four seconds two bars.
const int oneBarFrames = breaktest::framesOf(2.0);
const int twoBarFrames = breaktest::framesOf(4.0);

// The engine's generator, kept apart so the tests can follow its draws.
struct ShadowGenerator
{
    // Has to start from the engine's own seed and be advanced exactly as often as the engine's, or
    // every later comparison drifts.
    std::uint32_t x = zv::engineSeed;
    std::uint32_t next()
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    // Uses the upper 24 bits, so the result is below 1: a chance of 1 always hits and a chance of
    // 0 never does.
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Takes one draw, like uniform, but uses the whole word.
    int index(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};
} // namespace

TEST(BreakScheduler, SliceBelongsToItsSixteenth)
{
    struct Case
    {
        const char* what;
        int frames;
        int barsChoice;
        double position;
        int slice;  // -1: nothing in the block
        int offset; // samples into the block
        int sliceCount;
    };
    // At 120 BPM a sample is 1/24000 of a quarter note. From 2.49 the sixteenth at 2.5 is 0.01
    // away, or 240 samples; from 2.51 the next one, at 2.75, is 5760 samples away and outside the
    // 480-sample block. Two bars have 32 slices, so position 9.0 is sixteenth 36 and wraps to
    // slice 4.
    const Case cases[] = {
        {"on 2.5", oneBarFrames, 0, 2.5, 10, 0, 16},
        {"2.5 inside the block", oneBarFrames, 0, 2.49, 10, 240, 16},
        {"just past a sixteenth", oneBarFrames, 0, 2.51, -1, 0, 16},
        {"second bar wraps", oneBarFrames, 0, 4.0, 0, 0, 16},
        {"last sixteenth of the second bar", oneBarFrames, 0, 7.75, 15, 0, 16},
        {"before position 0", oneBarFrames, 0, -0.25, 15, 0, 16},
        {"two bars, second bar", twoBarFrames, 0, 4.0, 16, 0, 32},
        {"two bars, third bar wraps", twoBarFrames, 0, 9.0, 4, 0, 32},
        {"bar count forced to 2", oneBarFrames, 2, 4.0, 16, 0, 32},
        {"bar count forced to 8", oneBarFrames, 4, 30.0, 120, 0, 128},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BreakRig rig;
        rig.load(breaktest::constantBreak(0.5f, c.frames));
        rig.params().breakBars = c.barsChoice;
        rig.position = c.position;
        // A clock other than 0 shows that trigger times count from the engine's clock, not from
        // the start of the block.
        rig.engine().clock = 1000;
        const auto slices = rig.scheduleOnly(breaktest::blockSize);
        if (c.slice < 0)
        {
            EXPECT_TRUE(slices.empty());
            continue;
        }
        ASSERT_EQ(slices.size(), 1u);
        const auto& t = slices[0];
        // A bar of 96000 frames in 16 slices gives 6000 frames each, so slice 10 starts at frame
        // 60000. Forced to 8 bars, the same break has 128 slices of 750 frames.
        const double sliceFrames = static_cast<double>(c.frames) / c.sliceCount;
        EXPECT_EQ(t.pad, zv::breakPad);
        EXPECT_EQ(t.slice, c.slice);
        EXPECT_EQ(t.time, 1000 + c.offset);
        EXPECT_EQ(t.sliceLength, static_cast<int>(sliceFrames));
        EXPECT_EQ(t.sliceStart, static_cast<int>(sliceFrames * c.slice));
        EXPECT_FALSE(t.sliceReverse);
        EXPECT_FLOAT_EQ(t.velocity, 1.0f);
        EXPECT_FLOAT_EQ(t.pan, 0.0f);
        // The position shown is where the slice begins as a fraction of the break: 10/16 for slice
        // 10.
        EXPECT_FLOAT_EQ(rig.engine().breakPosition.load(), static_cast<float>(c.slice) / c.sliceCount);
    }
}

// Whatever the block sizes, every sixteenth is scheduled once, on its own sample.
TEST(BreakScheduler, EverySixteenthOnceAcrossBlockEdges)
{
    // Block size 1 puts an edge at every sample, while 7 and 333 do not divide the 6000 samples of
    // a sixteenth at 120 BPM, so edges fall at shifting places.
    const int blockSizes[] = {1, 7, 333, 480, 512};
    const double tempos[] = {120.0, 137.0, 61.5};
    for (int size : blockSizes)
        for (double tempo : tempos)
        {
            SCOPED_TRACE(testing::Message() << "block " << size << ", " << tempo << " BPM");
            BreakRig rig(size);
            rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
            rig.tempo = tempo;
            const double bps = rig.beatsPerSample();
            const int samples = static_cast<int>(8.0 / bps) + 100; // two bars and a little
            const auto slices = rig.scheduleOnlyFor(samples);

            // Counts the sixteenths that start before the end, including the one at position 0. At
            // 120 BPM, 192100 samples span 32.02 sixteenths, which makes 33. The small subtraction
            // keeps rounding error from adding one when the span is a whole number.
            const auto expected = static_cast<std::int64_t>(std::ceil(bps * samples * 4.0 - 1e-9));
            ASSERT_EQ(static_cast<std::int64_t>(slices.size()), expected);
            for (size_t k = 0; k < slices.size(); ++k)
            {
                EXPECT_EQ(slices[k].slice, breaktest::inOrderSlice(static_cast<std::int64_t>(k), 16)) << k;
                const double ideal = static_cast<double>(k) * 0.25 / bps;
                // One sample of slack is allowed because the rig adds up its position block by
                // block, which gathers rounding error, while the ideal time is computed in one go.
                EXPECT_LE(std::abs(static_cast<double>(slices[k].time) - std::floor(ideal + 1e-6)), 1.0) << k;
                if (k > 0)
                {
                    // Strictly later times rule out a sixteenth queued twice, once on each side of
                    // a block edge.
                    EXPECT_GT(slices[k].time, slices[k - 1].time) << k;
                }
            }
        }
}

TEST(BreakScheduler, ShuffleShareByMode)
{
    struct Case
    {
        const char* what;
        int mode;
        float shuffle;
        double lowest, highest; // share of slices away from their own sixteenth
    };
    // A replaced slice lands on its own index one time in 16, so p shuffles p * 15/16.
    const Case cases[] = {
        {"in time, no shuffle", zarvo::breakInTime, 0.0f, 0.0, 0.0},
        {"shuffled mode at 0 still shuffles half", zarvo::breakShuffled, 0.0f, 0.41, 0.53},
        {"shuffled mode below its floor", zarvo::breakShuffled, 0.3f, 0.41, 0.53},
        {"shuffled mode above its floor", zarvo::breakShuffled, 0.8f, 0.70, 0.80},
        {"in time with shuffle", zarvo::breakInTime, 0.25f, 0.19, 0.28},
        {"varispeed with shuffle", zarvo::breakVarispeed, 1.0f, 0.90, 0.97},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BreakRig rig;
        rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
        rig.params().breakMode = c.mode;
        rig.params().breakShuffle = c.shuffle;
        // 256 quarter notes hold 1024 sixteenths. The engine starts from a fixed seed, so the
        // measured share does not vary between runs.
        const auto slices = rig.scheduleOnlyFor(static_cast<int>(256.0 / rig.beatsPerSample())); // 64 bars
        ASSERT_EQ(slices.size(), 1024u);
        int moved = 0;
        for (size_t k = 0; k < slices.size(); ++k)
            moved += slices[k].slice != breaktest::inOrderSlice(static_cast<std::int64_t>(k), 16) ? 1 : 0;
        const double share = moved / 1024.0;
        EXPECT_GE(share, c.lowest);
        EXPECT_LE(share, c.highest);
    }
}

TEST(BreakScheduler, FullStutterRepeatsTheFirstSliceForever)
{
    BreakRig rig;
    rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
    rig.params().breakStutter = 1.0f;
    // The first slice has nothing before it to repeat, so even a full stutter chance plays the one
    // that belongs to sixteenth 4.
    rig.position = 1.0; // the first sixteenth plays slice 4
    const auto slices = rig.scheduleOnlyFor(static_cast<int>(32.0 / rig.beatsPerSample()));
    ASSERT_EQ(slices.size(), 128u);
    for (const auto& t : slices)
        EXPECT_EQ(t.slice, 4);
    EXPECT_EQ(rig.engine().lastBreakSlice, 4);

    // The memory survives a stop and goes on repeating from anywhere.
    rig.running = false;
    EXPECT_TRUE(rig.scheduleOnlyFor(4800).empty());
    rig.running = true;
    // Position 9.5 is sixteenth 38, which would play slice 6 in order, so slice 4 can come only
    // from the memory.
    rig.position = 9.5;
    for (const auto& t : rig.scheduleOnlyFor(24000))
        EXPECT_EQ(t.slice, 4);
}

TEST(BreakScheduler, ReverseChanceReversesSlices)
{
    for (float chance : {0.0f, 1.0f})
    {
        BreakRig rig;
        rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
        rig.params().breakReverse = chance;
        const auto slices = rig.scheduleOnlyFor(96000); // one bar
        ASSERT_EQ(slices.size(), 16u);
        for (const auto& t : slices)
        {
            EXPECT_EQ(t.sliceReverse, chance > 0.5f);
            // Since t refers into the vector, the pointer difference is its index.
            EXPECT_EQ(t.slice, breaktest::inOrderSlice(&t - slices.data(), 16)); // reversing moves nothing
        }
    }
}

// Shuffle chance, new index, stutter chance, reverse chance: in that order,
// each only when its chance is above 0 (stutter only once a slice has played).
TEST(BreakScheduler, DrawsFollowTheEngineGeneratorInOrder)
{
    struct Case
    {
        const char* what;
        int mode;
        float shuffle, stutter, reverse;
    };
    const Case cases[] = {
        {"all three", zarvo::breakInTime, 0.3f, 0.4f, 0.5f},
        {"shuffled mode floor", zarvo::breakShuffled, 0.2f, 0.25f, 0.0f},
        {"stutter and reverse only", zarvo::breakVarispeed, 0.0f, 0.6f, 0.3f},
        {"reverse only", zarvo::breakInTime, 0.0f, 0.0f, 0.7f},
        {"nothing random", zarvo::breakInTime, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BreakRig rig;
        rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
        auto& p = rig.params();
        p.breakMode = c.mode;
        p.breakShuffle = c.shuffle;
        p.breakStutter = c.stutter;
        p.breakReverse = c.reverse;
        // 50 quarter notes hold 200 sixteenths, enough for an extra or missing draw to show up as
        // a mismatch.
        const auto slices = rig.scheduleOnlyFor(static_cast<int>(50.0 / rig.beatsPerSample()));
        ASSERT_EQ(slices.size(), 200u);

        ShadowGenerator g;
        // The shuffled mode raises a lower chance to 0.5, so 0.2 is compared as 0.5 here.
        const float shuffle = c.mode == zarvo::breakShuffled ? std::max(c.shuffle, 0.5f) : c.shuffle;
        int last = -1;
        for (size_t k = 0; k < slices.size(); ++k)
        {
            int slice = breaktest::inOrderSlice(static_cast<std::int64_t>(k), 16);
            // The short circuit matters: a chance of 0 takes no draw, and the index is drawn only
            // after a hit.
            if (shuffle > 0.0f && g.uniform() < shuffle)
                slice = g.index(16);
            // Comes after the shuffle and overrides its slice, but the shuffle's draws have
            // already been spent. On the first sixteenth last is -1, so no draw is taken.
            if (c.stutter > 0.0f && last >= 0 && g.uniform() < c.stutter)
                slice = last;
            const bool reversed = c.reverse > 0.0f && g.uniform() < c.reverse;
            // Remembers the slice as played, after shuffle and stutter, so a repeat can itself be
            // repeated.
            last = slice;
            ASSERT_EQ(slices[k].slice, slice) << k;
            ASSERT_EQ(slices[k].sliceReverse, reversed) << k;
        }
        // Equal states at the end show that the engine took no further draws after the last slice
        // compared.
        EXPECT_EQ(rig.engine().randomState, g.x);
    }
}

TEST(BreakScheduler, NothingQueuedWithoutTransportModeOrBreak)
{
    struct Case
    {
        const char* what;
        bool running;
        int mode;
        bool loaded;
        double tempo;
        bool emptyBreak;
    };
    const Case cases[] = {
        {"stopped", false, zarvo::breakInTime, true, 120.0, false},
        {"mode off", true, zarvo::breakOff, true, 120.0, false},
        {"no break", true, zarvo::breakShuffled, false, 120.0, false},
        {"no tempo", true, zarvo::breakInTime, true, 0.0, false},
        {"empty break", true, zarvo::breakInTime, true, 120.0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BreakRig rig;
        if (c.loaded)
            rig.load(c.emptyBreak ? std::make_shared<zv::Sample>()
                                  : breaktest::constantBreak(0.5f, oneBarFrames));
        rig.params().breakMode = c.mode;
        // With both chances at 1, any slice that got through would take draws and change
        // randomState, which is checked below.
        rig.params().breakShuffle = 1.0f;
        rig.params().breakReverse = 1.0f;
        rig.running = c.running;
        rig.tempo = c.tempo;
        // A marker the scheduler must leave alone. Going through the rig's own block would store
        // -1 when stopped and skip the scheduler altogether.
        rig.engine().breakPosition.store(0.25f);
        // Called directly, so the scheduler's own guards are what is tested.
        rig.engine().transportRunning = c.running;
        rig.engine().beatsPerSample = rig.beatsPerSample();
        rig.engine().adoptPublished();
        // At 120 BPM this span holds eight sixteenths, so an empty queue comes from the guards and
        // not from a block too short to contain one.
        zarvo::scheduleBreak(rig.engine(), 0.0, 48000);
        EXPECT_TRUE(rig.engine().queue.empty());
        EXPECT_EQ(rig.engine().randomState, zv::engineSeed);
        EXPECT_EQ(rig.engine().lastBreakSlice, -1);
        EXPECT_FLOAT_EQ(rig.engine().breakPosition.load(), 0.25f);
    }
}

TEST(BreakScheduler, BrokenPositionsScheduleNothing)
{
    // The value 1.0e300 is finite and passes a plain check for infinity or NaN, yet its sixteenth
    // number is far beyond a 64-bit integer.
    for (double position : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1.0e300})
    {
        BreakRig rig;
        rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
        rig.engine().transportRunning = true;
        rig.engine().beatsPerSample = rig.beatsPerSample();
        rig.engine().adoptPublished();
        zarvo::scheduleBreak(rig.engine(), position, 512);
        EXPECT_TRUE(rig.engine().queue.empty()) << position;
    }
}

// A tempo no host should send cannot flood the queue or hang the block.
TEST(BreakScheduler, RunawayTempoStaysBounded)
{
    BreakRig rig;
    rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
    // This is about 347 quarter notes per sample, or some 711000 sixteenths in the 512-sample
    // block.
    rig.tempo = 1.0e9;
    const auto slices = rig.scheduleOnly(512);
    EXPECT_LE(slices.size(), static_cast<size_t>(zv::TriggerQueue::capacity));
    // The bound must not be met by giving up: some slices are still expected.
    EXPECT_FALSE(slices.empty());
}
