/*
 * Checks when scheduleSteps fires the steps of a pattern and what each trigger carries. A test
 * writes steps and parameters into the engine, then plays it in blocks through the fixture, which
 * collects the triggers in the order they leave the queue. The tests compare sample times, pads
 * and velocities with numbers worked out by hand, mostly at 120 BPM and 48 kHz, where a sixteenth
 * lasts 6000 samples. Others look at the published step number, or check that the block size has
 * no influence on the result.
 */
#include "processor/sequencer/Sequencer.h"
#include "processor/engine/Engine.h"
#include "processor/engine/Transport.h"
#include "processor/sequencer/StepWord.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr int sixteenth = 6000; // samples per 1/16 step at 120 BPM and 48 kHz
constexpr int bar = 16 * sixteenth;

// Acts as the host and the renderer around one engine. Two scales run side by side: the host
// position, in quarter notes, decides which step is due, while engine->clock, in samples, stamps
// the triggers. play starts at the position it is given but leaves the clock where the last run
// ended, so a test that expects times from 0 sets the clock back first.
class Sequencer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine->sampleRate = rate;
        setTempo(bpm);
        engine->params.sequencerMode = zarvo::seqWithHost;
    }

    void setTempo(double tempo, double sampleRate = rate)
    {
        engine->tempo = tempo;
        // Quarter notes per sample: 120 / 60 / 48000 is 1/24000, so a quarter note lasts 24000
        // samples. A different sampleRate argument changes this value alone; engine->sampleRate
        // keeps what SetUp gave it.
        engine->beatsPerSample = tempo / 60.0 / sampleRate;
    }

    zv::Pattern& pattern(int index = 0) { return engine->patterns[static_cast<std::size_t>(index)]; }
    void set(int row, int step, std::uint32_t w, int patternIndex = 0)
    {
        pattern(patternIndex).setWord(row, step, w);
    }

    // One block at a host position: schedules, then takes the triggers due in
    // the block as the renderer would, and moves the clock on.
    void block(double position, int n)
    {
        zarvo::scheduleSteps(*engine, position, n);
        // The clock still stands at the first sample of the block. It moves on only after the
        // queue has been emptied, so the stamps and the block limits here share one origin.
        const std::int64_t start = engine->clock;
        while (!engine->queue.empty() && engine->queue.front().time < start + n)
        {
            const auto t = engine->queue.pop();
            EXPECT_GE(t.time, start) << "a step was stamped before the block that queued it";
            fired.push_back(t);
        }
        EXPECT_TRUE(engine->queue.empty()) << "every step lands inside the block that queues it";
        engine->clock += n;
    }

    // A playing host, blocks of blockSize from startPosition for total samples.
    std::vector<zv::Trigger> play(int total, int blockSize, double startPosition = 0.0)
    {
        // Drops the triggers of earlier runs; block on its own keeps adding to them. The vector is
        // returned by value, so a test can hold one run while it plays the next.
        fired.clear();
        // Each position is computed from the start instead of being added up block by block, so
        // rounding errors do not grow. The last block is cut short to end exactly at total.
        for (int done = 0; done < total; done += blockSize)
            block(startPosition + engine->beatsPerSample * done, std::min(blockSize, total - done));
        return fired;
    }

    static std::vector<std::int64_t> times(const std::vector<zv::Trigger>& ts)
    {
        std::vector<std::int64_t> out;
        for (const auto& t : ts)
            out.push_back(t.time);
        return out;
    }

    std::unique_ptr<zv::Engine> engine = std::make_unique<zv::Engine>();
    std::vector<zv::Trigger> fired;
};

using Times = std::vector<std::int64_t>;
} // namespace

TEST_F(Sequencer, StepsLandOnTheirExactSample)
{
    for (int j = 0; j < 16; ++j)
        set(0, j, zarvo::makeStep(100));
    // Blocks of one step put every bar line exactly on a block start.
    for (int blockSize : {512, sixteenth})
    {
        SCOPED_TRACE(blockSize);
        // A clock that starts at 1000 while the position starts at 0 shows that trigger times come
        // from the clock, not from the place in the song.
        engine->clock = 1000;
        const auto ts = play(2 * bar, blockSize);
        ASSERT_EQ(ts.size(), 32u);
        for (int i = 0; i < 32; ++i)
        {
            EXPECT_EQ(ts[static_cast<std::size_t>(i)].time, 1000 + i * sixteenth);
            EXPECT_EQ(ts[static_cast<std::size_t>(i)].pad, 0);
        }
    }
    // The fields of a plain step: velocity scaled from 0..127 to 0..1, no pitch or reverse, and -1
    // for both note and slice.
    const auto& t = fired.front();
    EXPECT_FLOAT_EQ(t.velocity, 100.0f / 127.0f);
    EXPECT_EQ(t.pitch, 0);
    EXPECT_FALSE(t.reverse);
    EXPECT_EQ(t.reverseLength, 0.0);
    EXPECT_FALSE(t.repeat);
    EXPECT_EQ(t.note, -1);
    EXPECT_EQ(t.slice, -1);
    EXPECT_EQ(t.pan, 0.0f);
}

TEST_F(Sequencer, StepDivisionAndTempoSetTheStepLength)
{
    struct Case
    {
        int stepDiv;
        double tempo, sampleRate;
        std::int64_t step1, step3; // samples from the bar line to steps 1 and 3
    };
    // A quarter note is 60 / tempo * rate samples. At 100 BPM and 44100 Hz that is 26460, a
    // sixteenth 6615. At 90 BPM and 96 kHz it is 64000, and a sixteenth triplet is a sixth of it,
    // 10666.67, so step 1 falls on 10666 but step 3 on exactly 32000.
    const Case cases[] = {
        {0, 120.0, 48000.0, 6000, 18000},  // 1/16
        {1, 120.0, 48000.0, 3000, 9000},   // 1/32
        {2, 120.0, 48000.0, 12000, 36000}, // 1/8
        {3, 120.0, 48000.0, 4000, 12000},  // 1/16T
        {4, 120.0, 48000.0, 8000, 24000},  // 1/8T
        {9, 120.0, 48000.0, 6000, 18000},  // unknown choice: a sixteenth
        {0, 100.0, 44100.0, 6615, 19845},
        {3, 90.0, 96000.0, 10666, 32000}, // 10666.67 samples: the step falls on the sample before
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stepDiv);
        engine->clock = 0;
        engine->params.stepDivision = c.stepDiv;
        setTempo(c.tempo, c.sampleRate);
        pattern().clear();
        for (int j : {0, 1, 3})
            set(0, j, zarvo::makeStep(100));
        // step3 + step1 samples cover about four steps, enough to hear step 3 and stop before the
        // pattern could repeat.
        const auto ts = play(static_cast<int>(c.step3 + c.step1), 256);
        EXPECT_EQ(times(ts), (Times{0, c.step1, c.step3}));
    }
}

TEST_F(Sequencer, PatternIsAlignedToPositionZero)
{
    for (int j : {0, 12, 13})
        set(0, j, zarvo::makeStep(100));
    // Starting at 3.0 quarter notes plays step 12 first, then 13, then the bar line.
    play(bar, 1024, 3.0);
    // Position 4.0 is one quarter note after the start, so step 0 follows at 24000 samples. The
    // run ends at position 7.0, just before step 12 would come round again.
    EXPECT_EQ(times(fired), (Times{0, sixteenth, 4 * sixteenth}));
    // Starting between steps plays the next one at its place.
    engine->clock = 0;
    play(2 * sixteenth, 1024, 3.1);
    // Step 13 lies at position 3.25, and 0.15 quarter notes are 3600 samples. Step 12 at 3.0 has
    // already gone by and must not be played late.
    EXPECT_EQ(times(fired), (Times{3600}));

    // A 12-step pattern has a 3 quarter note period: position 7.5 is its step 6.
    pattern().clear();
    pattern().length.store(12);
    set(0, 6, zarvo::makeStep(100));
    engine->clock = 0;
    play(sixteenth, 1024, 7.5);
    // 7.5 is 1.5 quarter notes into the third 3-quarter cycle, and 1.5 * 4 = 6.
    EXPECT_EQ(times(fired), (Times{0}));
    EXPECT_EQ(engine->currentStep.load(), 6);
}

TEST_F(Sequencer, FollowsTheHostWhenItLoopsOrJumps)
{
    set(0, 0, zarvo::makeStep(100));
    set(1, 15, zarvo::makeStep(100));
    set(2, 8, zarvo::makeStep(100));
    block(3.75, sixteenth); // step 15
    block(0.0, sixteenth);  // the host loops back to the bar start
    block(2.0, sixteenth);  // and jumps to step 8
    block(2.0, sixteenth);  // and plays the same block again
    // Four blocks give four hits, the repeated one included: a step counts as due from the block's
    // position alone, not from what was played before.
    ASSERT_EQ(fired.size(), 4u);
    const int pads[] = {1, 0, 2, 2};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(fired[i].pad, pads[i]);
        // The position jumps about, but the times keep rising by one block each, as the clock
        // never goes back.
        EXPECT_EQ(fired[i].time, static_cast<std::int64_t>(i) * sixteenth);
    }
}

TEST_F(Sequencer, MutedRowsAreSkipped)
{
    for (int row : {0, 2, 5})
        set(row, 4, zarvo::makeStep(100));
    pattern().setRowMuted(2, true);
    play(bar, 4096);
    ASSERT_EQ(fired.size(), 2u);
    // Rows due on the same sample are queued from the lowest row upwards, so pad 0 precedes pad 5.
    EXPECT_EQ(fired[0].pad, 0);
    EXPECT_EQ(fired[1].pad, 5);
}

TEST_F(Sequencer, MicroShiftMovesTheStepByHundredthsOfAStep)
{
    struct Case
    {
        const char* what;
        int step;
        std::uint32_t word;
        Times expected;
    };
    // The raw field at 0 reads as -64 hundredths: step 0 is played before
    // the bar line, at the end of the cycle before.
    const std::uint32_t rawEarliest = zarvo::makeStep(100) & ~zarvo::stepField::microMask;
    // One hundredth of a sixteenth is 60 samples, so +50 adds 3000 and -64 takes off 3840. Two
    // bars are played, hence two times a bar apart. In the last case the hit for the opening bar
    // line would lie before the start and is not heard; the second time belongs to the bar line at
    // the end of the run, which the scheduler must reach ahead for.
    const Case cases[] = {
        {"no shift", 4, zarvo::makeStep(100, 100, 1, false, 0, 0), {24000, 24000 + bar}},
        {"+50", 4, zarvo::makeStep(100, 100, 1, false, 0, 50), {27000, 27000 + bar}},
        {"-50", 4, zarvo::makeStep(100, 100, 1, false, 0, -50), {21000, 21000 + bar}},
        {"+1", 4, zarvo::makeStep(100, 100, 1, false, 0, 1), {24060, 24060 + bar}},
        {"-64 on step 0", 0, rawEarliest, {bar - 3840, 2 * bar - 3840}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        pattern().clear();
        set(0, c.step, c.word);
        engine->clock = 0;
        play(2 * bar, 512);
        EXPECT_EQ(times(fired), c.expected);
    }
}

TEST_F(Sequencer, SwingDelaysOddStepsOnly)
{
    for (int j = 0; j < 4; ++j)
        set(0, j, zarvo::makeStep(100));
    struct Case
    {
        float swing;
        Times expected;
    };
    // Full swing delays an odd step by half a step, 3000 samples. At 0.5 the delay is 1500, so
    // step 1 moves from 6000 to 7500 and step 3 from 18000 to 19500.
    const Case cases[] = {
        {0.0f, {0, 6000, 12000, 18000}},
        {0.5f, {0, 7500, 12000, 19500}},
        {1.0f, {0, 9000, 12000, 21000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.swing);
        engine->params.swing = c.swing;
        engine->clock = 0;
        play(4 * sixteenth, 700);
        EXPECT_EQ(times(fired), c.expected);
    }
}

TEST_F(Sequencer, RatchetsSpreadTheirHitsOverTheStep)
{
    struct Case
    {
        int hits;
        Times expected;
    };
    // The step of 6000 samples is divided by the number of hits: three hits are 2000 apart, four
    // are 1500 apart, and the first stays on the step itself.
    const Case cases[] = {
        {1, {24000}},
        {2, {24000, 27000}},
        {3, {24000, 26000, 28000}},
        {4, {24000, 25500, 27000, 28500}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hits);
        pattern().clear();
        set(3, 4, zarvo::makeStep(127, 100, c.hits, false, -7, 0));
        engine->clock = 0;
        play(bar, 333);
        EXPECT_EQ(times(fired), c.expected);
        for (std::size_t k = 0; k < fired.size(); ++k)
        {
            // Hits after the first play at 0.8 of the step's velocity; velocity 127 makes the
            // first exactly 1.0.
            EXPECT_FLOAT_EQ(fired[k].velocity, k == 0 ? 1.0f : 0.8f);
            EXPECT_EQ(fired[k].pitch, -7);
            EXPECT_EQ(fired[k].pad, 3);
        }
    }
}

TEST_F(Sequencer, ProbabilityIsRolledForEverySubHit)
{
    // A one-step pattern at 1/32 repeats every 3000 samples.
    engine->params.stepDivision = 1;
    pattern().length.store(1);
    constexpr int cycles = 400;
    struct Case
    {
        int probability, hits;
        int minFired, maxFired;
    };
    // At 50% the 400 cycles should give about 200 single hits, or 800 of the 1600 ratchet hits. 0%
    // and 100% must be exact, with no stray hit and none lost.
    const Case cases[] = {
        {0, 4, 0, 0},
        {100, 4, 4 * cycles, 4 * cycles},
        {50, 1, 150, 250},
        {50, 4, 700, 900},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.probability);
        set(0, 0, zarvo::makeStep(100, c.probability, c.hits));
        engine->clock = 0;
        play(cycles * 3000, 3000);
        const int n = static_cast<int>(fired.size());
        EXPECT_GE(n, c.minFired);
        EXPECT_LE(n, c.maxFired);
        if (c.probability == 50 && c.hits == 4)
        {
            // Sub-hits roll on their own: some cycles keep only part of the ratchet.
            int partial = 0;
            for (int cycle = 0; cycle < cycles; ++cycle)
            {
                // The four hits fall 0, 750, 1500 and 2250 samples into a cycle, so dividing the
                // time by 3000 finds the cycle of each.
                const auto inCycle = std::count_if(
                    fired.begin(), fired.end(), [&](const zv::Trigger& t) { return t.time / 3000 == cycle; });
                partial += inCycle > 0 && inCycle < 4;
            }
            // With separate rolls a cycle is incomplete but not silent in 14 of 16 cases, about
            // 350 out of 400. One roll for the whole step would give none.
            EXPECT_GT(partial, cycles / 2);
        }
    }
}

TEST_F(Sequencer, ReversedStepsStartEarlyAndEndOnTheStep)
{
    struct Case
    {
        const char* what;
        int revDiv, step, hits;
        std::int64_t start, length;
    };
    // The reversed hit starts one reverse length before its step: 24000 - 12000 for an eighth
    // ahead of step 4. For step 0 the start falls in the cycle before, so the one heard here leads
    // into the next bar line.
    const Case cases[] = {
        {"1/8 before step 4", 7, 4, 1, 24000 - 12000, 12000},
        {"1/4 before step 4", 10, 4, 1, 0, 24000},
        {"1/16T", 3, 8, 1, 48000 - 4000, 4000},
        {"1/8 before step 0: in the cycle before", 7, 0, 1, bar - 12000, 12000},
        {"only the first ratchet hit", 7, 4, 2, 12000, 12000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine->params.reverseDivision = c.revDiv;
        pattern().clear();
        set(0, c.step, zarvo::makeStep(100, 100, c.hits, true));
        engine->clock = 0;
        play(bar, 1000);
        ASSERT_EQ(fired.size(), static_cast<std::size_t>(c.hits));
        EXPECT_EQ(fired[0].time, c.start);
        EXPECT_TRUE(fired[0].reverse);
        EXPECT_DOUBLE_EQ(fired[0].reverseLength, static_cast<double>(c.length));
        EXPECT_EQ(fired[0].time + c.length, c.step == 0 ? bar : c.step * sixteenth) << "ends on the step";
        if (c.hits == 2)
        {
            // The second ratchet hit keeps its normal place, half a step after the step at 24000,
            // and plays forwards.
            EXPECT_EQ(fired[1].time, 4 * sixteenth + sixteenth / 2);
            EXPECT_FALSE(fired[1].reverse);
            EXPECT_EQ(fired[1].reverseLength, 0.0);
        }
    }
}

TEST_F(Sequencer, HumanizeChangesVelocityOnly)
{
    for (int j = 0; j < 16; ++j)
        set(0, j, zarvo::makeStep(80, 100, 2));
    const auto straight = play(4 * bar, 512);
    engine->params.humanize = 1.0f;
    engine->clock = 0;
    const auto human = play(4 * bar, 512);
    ASSERT_EQ(human.size(), straight.size());
    // Four bars of 16 steps with two hits each make 128 triggers, so more than 115 must differ. A
    // few may draw a factor that leaves the velocity as it was.
    int changed = 0;
    for (std::size_t i = 0; i < human.size(); ++i)
    {
        EXPECT_EQ(human[i].time, straight[i].time);
        EXPECT_EQ(human[i].pad, straight[i].pad);
        const float v = straight[i].velocity;
        // Humanize scales a velocity by 0.75 to 1.25; the small margin covers float rounding.
        EXPECT_GE(human[i].velocity, v * 0.75f - 1e-6f);
        EXPECT_LE(human[i].velocity, v * 1.25f + 1e-6f);
        changed += human[i].velocity != v;
    }
    EXPECT_GT(changed, static_cast<int>(human.size()) * 9 / 10);

    // Loud hits stay at full scale, quiet ones above the floor.
    pattern().clear();
    set(0, 0, zarvo::makeStep(127));
    set(1, 0, zarvo::makeStep(1));
    engine->clock = 0;
    // 127 times 1.25 would exceed full scale and is held at 1.0. Velocity 1 is about 0.008, below
    // the floor of 0.02 even when scaled up, so it must be raised.
    for (const auto& t : play(20 * bar, 4096))
    {
        EXPECT_LE(t.velocity, 1.0f);
        EXPECT_GE(t.velocity, 0.02f);
    }
}

TEST_F(Sequencer, PublishesTheStepUnderThePlayPosition)
{
    struct Case
    {
        double position;
        int length, stepDiv;
        int expected;
    };
    // The step is the position in steps, rounded down and wrapped at the length. 3.24 * 4 is
    // 12.96, so step 12 is still current; 7.5 * 4 = 30 wraps to 6 in 12 steps. -0.25 is one step
    // before zero and must wrap to 15, not to -1, which stands for no step.
    const Case cases[] = {
        {0.0, 16, 0, 0}, {3.0, 16, 0, 12},   {3.24, 16, 0, 12}, {0.26, 16, 0, 1}, {4.0, 16, 0, 0},
        {7.5, 12, 0, 6}, {-0.25, 16, 0, 15}, {1.0, 16, 2, 2},   {5.0, 64, 1, 40}, {9.99, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        pattern().length.store(c.length);
        engine->params.stepDivision = c.stepDiv;
        zarvo::scheduleSteps(*engine, c.position, 64);
        EXPECT_EQ(engine->currentStep.load(), c.expected);
    }
}

TEST_F(Sequencer, SwitchedOffOrWithoutTempoSchedulesNothing)
{
    set(0, 0, zarvo::makeStep(100));
    engine->params.sequencerMode = zarvo::seqOff;
    zarvo::scheduleSteps(*engine, 0.0, 512);
    EXPECT_TRUE(engine->queue.empty());
    EXPECT_EQ(engine->currentStep.load(), -1);

    // seqFree takes the mode out of the question, so only the missing tempo can hold back the
    // steps. Storing 3 first shows that this call resets the step number itself and does not just
    // leave the -1 from before.
    engine->params.sequencerMode = zarvo::seqFree;
    engine->beatsPerSample = 0.0;
    engine->currentStep.store(3);
    zarvo::scheduleSteps(*engine, 0.0, 512);
    EXPECT_TRUE(engine->queue.empty());
    EXPECT_EQ(engine->currentStep.load(), -1);
}

TEST_F(Sequencer, PatternSwitchAppliesFromTheNextBlockWithoutRealignment)
{
    for (int j = 0; j < 16; ++j)
        set(0, j, zarvo::makeStep(100), 0);
    // Pattern B is 32 steps long: at position 12 it is at its step 16.
    pattern(1).length.store(32);
    set(1, 16, zarvo::makeStep(100), 1);
    set(1, 17, zarvo::makeStep(100), 1);

    // Position 11.75 is step 47, which wraps to 15 in the first pattern. At 12.0 the second
    // pattern is at 48 % 32 = 16: the place follows from the song position, not from the moment of
    // the switch.
    block(11.75, sixteenth);
    engine->params.pattern = 1;
    block(12.0, 2 * sixteenth);
    EXPECT_EQ(engine->currentStep.load(), 16);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].pad, 0);
    EXPECT_EQ(fired[1].pad, 1);
    EXPECT_EQ(fired[1].time, sixteenth);
    EXPECT_EQ(fired[2].time, 2 * sixteenth);

    // Indices outside A-H read as the nearest end.
    set(7, 0, zarvo::makeStep(100), 7);
    // 12 is past the last of the eight patterns and reads as index 7, the only one with a step on
    // row 7.
    engine->params.pattern = 12;
    block(0.0, 64);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[3].pad, 7);
}

TEST_F(Sequencer, BlockSizeDoesNotChangeTheTriggers)
{
    struct Case
    {
        const char* what;
        int length, stepDiv;
        double tempo;
    };
    const Case cases[] = {
        {"16 sixteenths at 120", 16, 0, 120.0},
        {"12 triplets at 133", 12, 3, 133.0},
        // One 1/32 step at 240 BPM repeats every 1500 samples: shorter than a 4096 block.
        {"a pattern shorter than a block", 1, 1, 240.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        pattern().clear();
        pattern().length.store(c.length);
        engine->params.stepDivision = c.stepDiv;
        // Swing, micro shift, ratchets and reverse are combined because each moves a hit away from
        // its step, often into another block than the one holding the step.
        engine->params.swing = 0.37f;
        engine->params.reverseDivision = 5;
        setTempo(c.tempo);
        set(0, 0, zarvo::makeStep(100, 100, 3, false, 2, -13));
        set(1, c.length > 1 ? 1 : 0, zarvo::makeStep(90, 100, 1, true, -3, 50));
        set(2, c.length - 1, zarvo::makeStep(60, 100, 4, true, 0, -50));
        set(3, c.length / 2, zarvo::makeStep(127, 100, 2, false, 24, 7));

        std::vector<std::vector<zv::Trigger>> runs;
        // Run 0, with blocks of one sample, is the reference for the others. 30000 samples hold
        // several steps, and in the last case 20 whole cycles of the pattern.
        for (int blockSize : {1, 64, 4096, 30000})
        {
            engine->clock = 0;
            runs.push_back(play(3 * bar, blockSize, 0.5));
        }
        // Guards against comparing runs that are nearly empty.
        ASSERT_GT(runs[0].size(), 20u);
        for (std::size_t r = 1; r < runs.size(); ++r)
        {
            ASSERT_EQ(runs[r].size(), runs[0].size()) << "run " << r;
            // Triggers of one block come in row order; compare them in time order.
            auto byTime = [](std::vector<zv::Trigger> v)
            {
                // Equal times are ordered by pad, which gives both runs the same sequence even
                // when rows coincide.
                std::stable_sort(v.begin(), v.end(),
                                 [](const zv::Trigger& a, const zv::Trigger& b)
                                 { return a.time != b.time ? a.time < b.time : a.pad < b.pad; });
                return v;
            };
            const auto a = byTime(runs[0]), b = byTime(runs[r]);
            for (std::size_t i = 0; i < a.size(); ++i)
            {
                ASSERT_EQ(b[i].time, a[i].time) << "run " << r << " trigger " << i;
                ASSERT_EQ(b[i].pad, a[i].pad);
                // Exact equality is possible because all four steps have probability 100 and no
                // run depends on a roll.
                ASSERT_EQ(b[i].velocity, a[i].velocity);
                ASSERT_EQ(b[i].pitch, a[i].pitch);
                ASSERT_EQ(b[i].reverse, a[i].reverse);
                ASSERT_DOUBLE_EQ(b[i].reverseLength, a[i].reverseLength);
            }
        }
    }
}
