/*
 * Drives a tape stop with sines of 1000 Hz on the left and 700 Hz on the right and compares its
 * output, speed and lag with closed-form expectations. Each run call appends to the same four
 * buffers and the same stage, so a test stops, holds and releases the tape by calling run again
 * with another switch setting. Positions handed to callbacks therefore count from the start of the
 * stream, not from the start of a call.
 */
#include "processor/fx/TapeStop.h"
#include "FxSignals.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// Streams a stereo sine pair through a tape stop, keeping input and output,
// so the switch can be flipped between calls.
struct TapeRun
{
    double rate = 48000.0;
    pm::TapeStop tape;
    std::vector<float> inL, inR, outL, outR;

    explicit TapeRun(double sampleRate = 48000.0) : rate(sampleRate) { tape.prepare(rate, 512); }

    // Processes frames more frames in blocks; the callback sees the stage after each block.
    template <typename AfterBlock>
    void run(std::size_t frames, zarvo::TapeStopParams params, int block, AfterBlock&& afterBlock)
    {
        const std::size_t from = inL.size();
        // The phase comes from the absolute frame index, so the sines go on without a jump between
        // calls; a restart at zero would add a step that the click check would blame on the stage.
        for (std::size_t i = from; i < from + frames; ++i)
        {
            const double t = static_cast<double>(i) / rate;
            inL.push_back(0.5f * static_cast<float>(std::sin(fxtest::twoPi * 1000.0 * t)));
            inR.push_back(0.4f * static_cast<float>(std::sin(fxtest::twoPi * 700.0 * t + 1.0)));
        }
        outL.resize(inL.size());
        outR.resize(inR.size());
        // The stage works in place, so only the new frames are copied in; output from earlier
        // calls stays as it was heard.
        std::copy(inL.begin() + static_cast<long>(from), inL.end(), outL.begin() + static_cast<long>(from));
        std::copy(inR.begin() + static_cast<long>(from), inR.end(), outR.begin() + static_cast<long>(from));
        for (std::size_t pos = from; pos < inL.size(); pos += static_cast<std::size_t>(block))
        {
            const int n =
                static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), inL.size() - pos));
            tape.process(outL.data() + pos, outR.data() + pos, n, params);
            // The callback gets the index one past the last processed frame, which is also the
            // first frame of the next block.
            afterBlock(pos + static_cast<std::size_t>(n));
        }
    }

    void run(std::size_t frames, zarvo::TapeStopParams params, int block = 256)
    {
        run(frames, params, block, [](std::size_t) {});
    }
};

zarvo::TapeStopParams engaged(float time)
{
    return {true, time};
}

zarvo::TapeStopParams released(float time)
{
    return {false, time};
}

int zeroCrossings(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    // Zero counts as positive, and a crossing between from - 1 and from is not counted, so
    // adjacent windows can each miss one at their border.
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((x[i - 1] < 0.0f) != (x[i] < 0.0f))
            ++count;
    return count;
}

} // namespace

TEST(TapeStop, SwitchedOffAndIdlePassesTheMixUntouched)
{
    TapeRun run;
    run.run(20000, released(0.8f));
    EXPECT_EQ(run.outL, run.inL);
    EXPECT_EQ(run.outR, run.inR);
}

TEST(TapeStop, StoppingBringsTheSpeedToZeroOverTheStopTimeThenHoldsSilence)
{
    struct Case
    {
        double rate;
        float time;
    } cases[] = {{48000.0, 0.8f}, {44100.0, 0.1f}, {96000.0, 4.0f}, {192000.0, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.time << " s");
        TapeRun run(c.rate);
        const double stopFrames = static_cast<double>(c.time) * c.rate;
        // The float time rarely gives a whole frame count: 0.8f at 48 kHz is a hair over 38400
        // frames. Two extra frames make sure the ramp has ended before the exact zero check.
        run.run(static_cast<std::size_t>(stopFrames) + 2, engaged(c.time), 64,
                [&](std::size_t done)
                {
                    // The ramp is linear in frames: at 48 kHz and 0.8 s, 9600 of 38400 frames
                    // leave a speed of 0.75. The clamp covers the extra frames.
                    const double expected = std::max(1.0 - static_cast<double>(done) / stopFrames, 0.0);
                    ASSERT_NEAR(run.tape.currentSpeed(), expected, 1e-9) << done;
                });
        ASSERT_EQ(run.tape.currentSpeed(), 0.0);

        const std::size_t holdFrom = run.inL.size();
        run.run(static_cast<std::size_t>(0.5 * c.rate), engaged(c.time));
        for (std::size_t i = holdFrom; i < run.outL.size(); ++i)
        {
            ASSERT_EQ(run.outL[i], 0.0f) << i;
            ASSERT_EQ(run.outR[i], 0.0f) << i;
        }
    }
}

TEST(TapeStop, PitchFallsWithTheTapeSpeed)
{
    constexpr double rate = 48000.0;
    constexpr int window = 1200; // 25 ms
    TapeRun run(rate);
    double speedBefore = 1.0;
    int windowsChecked = 0;
    run.run(static_cast<std::size_t>(0.8 * rate), engaged(0.8f), window,
            [&](std::size_t done)
            {
                const double speed = run.tape.currentSpeed();
                // With a linear ramp the mean of the two end speeds is the mean over the window.
                const double meanSpeed = 0.5 * (speedBefore + speed);
                speedBefore = speed;
                if (meanSpeed < 0.2) // below a sixth of the speed the sound fades out
                    return;
                // A sine crosses zero twice a cycle, so a 1200-frame window holds 50 crossings at
                // full speed and 25 at a mean speed of 0.5.
                const double expected = 2.0 * 1000.0 * meanSpeed * window / rate;
                const int counted = zeroCrossings(run.outL, done - window, done);
                EXPECT_NEAR(counted, expected, 2.0 + 0.03 * expected) << "speed " << meanSpeed;
                ++windowsChecked;
            });
    // Guards against a callback that returns early each time; of the 32 windows, 26 have a mean
    // speed of at least 0.2.
    EXPECT_GT(windowsChecked, 20);
}

TEST(TapeStop, ReleaseSpinsUpInHalfTheStopTimeAndCatchesUpOver30ms)
{
    for (double rate : {48000.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        constexpr float time = 0.8f;
        TapeRun run(rate);
        run.run(static_cast<std::size_t>(time * rate) + 2, engaged(time));
        run.run(static_cast<std::size_t>(0.25 * rate), engaged(time));

        const std::size_t releasedAt = run.inL.size();
        std::size_t upToSpeed = 0, caughtUp = 0;
        // Blocks of one frame let the callback date both events to the frame. At 48 kHz they are
        // due 19200 and then 1440 frames after release, well inside the 28800 run here.
        run.run(static_cast<std::size_t>(0.6 * rate), released(time), 1,
                [&](std::size_t done)
                {
                    if (upToSpeed == 0 && run.tape.currentSpeed() >= 1.0)
                        upToSpeed = done;
                    // Zero lag counts only once full speed is reached, so caughtUp cannot come
                    // before upToSpeed. Zero can mark "not seen yet" because done is at least 1.
                    if (caughtUp == 0 && upToSpeed != 0 && run.tape.currentLag() == 0.0)
                        caughtUp = done;
                });
        ASSERT_NE(upToSpeed, 0u);
        ASSERT_NE(caughtUp, 0u);
        EXPECT_NEAR(static_cast<double>(upToSpeed - releasedAt), 0.5 * time * rate, 2.0);
        EXPECT_NEAR(static_cast<double>(caughtUp - upToSpeed), 0.03 * rate, 2.0);
        EXPECT_EQ(run.tape.catchUpLevel(), 1.0f);
        EXPECT_FALSE(run.tape.recovering());

        // Before the crossfade ends the trailing tape is still heard; after it the live mix passes exactly.
        EXPECT_NE(run.outL[caughtUp - 10], run.inL[caughtUp - 10]);
        for (std::size_t i = caughtUp; i < run.outL.size(); ++i)
            ASSERT_EQ(run.outL[i], run.inL[i]) << i;
        // The crossfade must not click: around it the output may step at most 10% more than the
        // input does anywhere.
        EXPECT_LE(fxtest::largestStep(run.outL, upToSpeed - 100, caughtUp + 100),
                  1.1f * fxtest::largestStep(run.inL));
    }
}

TEST(TapeStop, HoldingLongerThanTheRingKeepsTheLagEightFramesShortOfIt)
{
    constexpr double rate = 44100.0;
    TapeRun run(rate);
    ASSERT_EQ(run.tape.ringLength(), static_cast<std::size_t>(12.0 * rate));
    // The 0.1 s ramp loses about 0.05 s, so without a limit the lag would reach some 12.95 s, or
    // 571095 frames, against a ring of 529200.
    run.run(static_cast<std::size_t>(13.0 * rate), engaged(0.1f), 4096);
    EXPECT_EQ(run.tape.currentLag(), static_cast<double>(run.tape.ringLength() - 8));
    EXPECT_EQ(run.outL.back(), 0.0f);

    // Released, it comes back to the live mix within the spin-up and the crossfade.
    run.run(static_cast<std::size_t>(0.1 * rate), released(0.1f));
    const std::size_t from = run.inL.size();
    run.run(4096, released(0.1f));
    for (std::size_t i = from; i < run.outL.size(); ++i)
        ASSERT_EQ(run.outL[i], run.inL[i]) << i;
}

TEST(TapeStop, ATapTooShortToLagLeavesNoTraceOnTheNextStop)
{
    TapeRun tapped, fresh;
    tapped.run(4800, released(4.0f));
    fresh.run(4800, released(4.0f));

    tapped.run(40, engaged(4.0f)); // less than half a frame of lag builds up
    // The untapped run gets the same number of frames, which keeps both inputs identical sample by
    // sample.
    fresh.run(40, released(4.0f));
    tapped.run(4800, released(4.0f));
    fresh.run(4800, released(4.0f));
    EXPECT_EQ(tapped.tape.currentSpeed(), 1.0);
    EXPECT_EQ(tapped.tape.currentLag(), 0.0);
    EXPECT_EQ(tapped.tape.catchUpLevel(), 1.0f);
    EXPECT_FALSE(tapped.tape.recovering());

    const std::size_t from = tapped.inL.size();
    // 30000 frames end before the 38400-frame stop does, at a speed of about 0.22, so the
    // comparison covers sound and not just silence.
    tapped.run(30000, engaged(0.8f));
    fresh.run(30000, engaged(0.8f));
    for (std::size_t i = from; i < tapped.outL.size(); ++i)
        ASSERT_NEAR(tapped.outL[i], fresh.outL[i], 1e-4f) << i;
}
