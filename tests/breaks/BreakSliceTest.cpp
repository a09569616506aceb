#include "breaks/BreakRig.h"
#include "processor/breaks/BreakPlayer.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using breaktest::BreakRig;

namespace
{
const int oneBarFrames = breaktest::framesOf(2.0); // one bar at 120 BPM
constexpr int sixteenth = 6000;                    // samples of a sixteenth at 120 BPM and 48 kHz
constexpr int sliceTail = 192;                     // 4 ms at 48 kHz
constexpr float rampStep = 1.0f / 262144.0f;       // a power of two: ramp frames are exact

zv::Trigger sliceTrigger(BreakRig& rig, int slice, int sliceLength, bool reversed = false)
{
    zv::Trigger t;
    t.time = rig.engine().clock;
    t.pad = zv::breakPad;
    t.slice = slice;
    t.sliceLength = sliceLength;
    t.sliceStart = slice * sliceLength;
    t.sliceReverse = reversed;
    return t;
}

// A rig that only plays what the test queues: the transport stands still.
BreakRig stillRig(std::shared_ptr<zv::Sample> sample)
{
    BreakRig rig;
    rig.running = false;
    rig.load(std::move(sample));
    rig.run(16); // adopt the break
    return rig;
}
} // namespace

// At its own tempo the break, re-triggered on every sixteenth, gives back the
// recording: away from the seams the output is the source frame for frame.
TEST(BreakSlice, InTimeAtOwnTempoReassemblesTheBreak)
{
    struct Case
    {
        double startPosition;
        int blockSize;
    };
    const Case cases[] = {{0.0, 480}, {1.3, 333}, {-0.6, 512}, {13.0, 64}};
    const auto source = breaktest::noiseBreak(oneBarFrames);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.startPosition << ", blocks of " << c.blockSize);
        BreakRig rig(c.blockSize);
        rig.load(source);
        rig.params().breakToLofi = false;
        rig.position = c.startPosition;
        const int samples = 3 * 48000;
        rig.run(samples);

        const auto startSample = static_cast<int>(std::lround(c.startPosition * 24000.0));
        const auto firstSliceAt =
            static_cast<int>(std::ceil(startSample / static_cast<double>(sixteenth))) * sixteenth;
        const auto& outL = rig.left(zv::cleanBus);
        const auto& outR = rig.right(zv::cleanBus);
        int compared = 0;
        for (int t = 0; t < samples; ++t)
        {
            const int at = t + startSample; // samples from transport position 0
            const float src =
                source->left[static_cast<size_t>(((at % oneBarFrames) + oneBarFrames) % oneBarFrames)];
            const float out = outL[static_cast<size_t>(t)];
            ASSERT_EQ(out, outR[static_cast<size_t>(t)]) << t;
            if (at < firstSliceAt)
            {
                ASSERT_EQ(out, 0.0f) << "sound before the first sixteenth at " << t;
                continue;
            }
            const int inSlice = ((at % sixteenth) + sixteenth) % sixteenth;
            const int inBar = ((at % oneBarFrames) + oneBarFrames) % oneBarFrames;
            if (inBar >= oneBarFrames - 49)
            {
                // The last slice has no material past the recording's end: it fades instead.
                ASSERT_LE(std::abs(out), std::abs(src) + 1e-6f) << t;
            }
            else if (inSlice >= sliceTail + 8)
            {
                ASSERT_NEAR(out, src, 1e-6f) << t;
                ++compared;
            }
            else
            {
                // The seam: the old slice's tail fading out over the new slice's attack.
                ASSERT_LE(std::abs(out), 1.7f * std::abs(src) + 1e-6f) << t;
            }
        }
        EXPECT_GT(compared, samples * 8 / 10);
    }
}

// The old slice reads 4 ms of its own material past its end while it fades
// out over 4 ms (with the engine's 48-sample end fade), the new slice fades
// in over 1.5 ms: on a constant break the seam has this exact shape.
TEST(BreakSlice, SeamIsTheTailReleaseUnderTheNextAttack)
{
    BreakRig rig;
    rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
    rig.params().breakToLofi = false;
    rig.run(sixteenth + 400);
    const auto& out = rig.left(zv::cleanBus);

    for (int t = 100; t < sixteenth; ++t)
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(t)], 0.5f) << t;

    const float releaseStep = static_cast<float>(1.0 / 192.0);
    const double attack = static_cast<double>(0.0015f);
    float releaseLevel = 1.0f;
    for (int j = 0; j < 400; ++j)
    {
        float old = 0.0f;
        if (j < sliceTail)
        {
            releaseLevel -= releaseStep;
            if (releaseLevel > 0.0f)
                old = releaseLevel * std::min(1.0f, static_cast<float>(sliceTail - j) / 48.0f);
        }
        const double t = j / breaktest::rate;
        const float incoming = t < attack ? static_cast<float>(t / attack) : 1.0f;
        ASSERT_NEAR(out[static_cast<size_t>(sixteenth + j)], 0.5f * (old + incoming), 1e-5f) << j;
    }
    EXPECT_EQ(rig.activeBreakVoices(), 1);
}

TEST(BreakSlice, LoneSlicePlaysItsTailThenEnds)
{
    for (bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "reversed" : "forward");
        auto rig = stillRig(breaktest::rampBreak(oneBarFrames, rampStep));
        rig.params().breakToLofi = false;
        const int from = rig.rendered();
        rig.engine().queueTrigger(sliceTrigger(rig, 3, sixteenth, reversed));
        rig.run(8000);
        const auto& out = rig.left(zv::cleanBus);

        const int sliceStart = 3 * sixteenth;
        const int sliceStop = sliceStart + sixteenth + sliceTail;
        // Past the attack and before the end fade every sample is one frame of the ramp.
        for (int j = 100; j < sixteenth + sliceTail - 48; ++j)
        {
            const int frame = reversed ? sliceStop - j : sliceStart + j;
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(from + j)], static_cast<float>(frame) * rampStep) << j;
        }
        EXPECT_EQ(breaktest::lastAbove(out, 0.0f), from + sixteenth + sliceTail - 1);
        EXPECT_EQ(rig.activeBreakVoices(), 0);
    }
}

TEST(BreakSlice, RateFollowsPitchVarispeedAndSampleRate)
{
    struct Case
    {
        const char* what;
        int mode;
        float pitch;
        int barsChoice;
        double breakRate;
        double projectTempo;
        double expectedRate;
    };
    // Every break lasts 2.4 s: one bar at 100 BPM.
    const Case cases[] = {
        {"in time keeps the break's speed", zarvo::breakInTime, 0.0f, 0, 48000.0, 120.0, 1.0},
        {"shuffled keeps the break's speed", zarvo::breakShuffled, 0.0f, 0, 48000.0, 120.0, 1.0},
        {"varispeed 100 to 120 BPM", zarvo::breakVarispeed, 0.0f, 0, 48000.0, 120.0, 1.2},
        {"varispeed 100 to 80 BPM", zarvo::breakVarispeed, 0.0f, 0, 48000.0, 80.0, 0.8},
        {"an octave up", zarvo::breakInTime, 12.0f, 0, 48000.0, 120.0, 2.0},
        {"varispeed an octave down", zarvo::breakVarispeed, -12.0f, 0, 48000.0, 120.0, 0.6},
        {"a 44.1 kHz break at 48 kHz", zarvo::breakInTime, 0.0f, 0, 44100.0, 120.0, 44100.0 / 48000.0},
        {"varispeed of a 44.1 kHz break", zarvo::breakVarispeed, 0.0f, 0, 44100.0, 120.0,
         1.2 * 44100.0 / 48000.0},
        {"varispeed with two bars forced (200 BPM)", zarvo::breakVarispeed, 0.0f, 2, 48000.0, 120.0, 0.6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int frames = breaktest::framesOf(2.4, c.breakRate);
        BreakRig rig;
        rig.load(breaktest::rampBreak(frames, rampStep, c.breakRate));
        auto& p = rig.params();
        p.breakMode = c.mode;
        p.breakPitch = c.pitch;
        p.breakBars = c.barsChoice;
        p.breakToLofi = false;
        rig.tempo = c.projectTempo;
        rig.run(48000);

        // Slice 1, away from its seams (shuffling may pick any slice: the slope stays).
        const double sixteenthSamples = 0.25 / rig.beatsPerSample();
        const double sliceFrames = frames / (c.barsChoice == 2 ? 32.0 : 16.0);
        const auto from = static_cast<int>(sixteenthSamples) + 300;
        const auto to =
            static_cast<int>(sixteenthSamples + std::min(sixteenthSamples, sliceFrames / c.expectedRate)) -
            100;
        const auto& out = rig.left(zv::cleanBus);
        const double measured =
            (out[static_cast<size_t>(to)] - out[static_cast<size_t>(from)]) / (to - from) / rampStep;
        EXPECT_NEAR(measured, c.expectedRate, 1e-4);

        for (const auto& v : rig.engine().voices)
        {
            if (v.active && v.pad == zv::breakPad && !v.releasing)
            {
                EXPECT_NEAR(v.rate, c.expectedRate, 1e-9);
            }
        }
    }
}

// In varispeed each slice lasts exactly one sixteenth of the project tempo, so
// the break re-assembles at the new speed: the ramp keeps one slope throughout.
TEST(BreakSlice, VarispeedSlicesMeetEndToEnd)
{
    const int frames = breaktest::framesOf(2.4);
    BreakRig rig;
    rig.load(breaktest::rampBreak(frames, rampStep));
    rig.params().breakMode = zarvo::breakVarispeed;
    rig.params().breakToLofi = false;
    rig.run(48000 * 2); // one bar at 120 BPM
    const auto& out = rig.left(zv::cleanBus);
    // The last slice is left out: it fades before the end of the recording.
    for (int t = 0; t < 15 * sixteenth; ++t)
    {
        if (t % sixteenth < sliceTail + 8)
            continue;
        ASSERT_NEAR(out[static_cast<size_t>(t)], static_cast<float>(t * 1.2) * rampStep, 1e-5f) << t;
    }
}

TEST(BreakSlice, LevelSendsAndRoutingReachTheirBuses)
{
    struct Case
    {
        const char* what;
        float gain, dist, reverb, delay;
        bool toLofi;
    };
    const Case cases[] = {
        {"plain, to the lo-fi bus", 1.0f, 0.0f, 0.0f, 0.0f, true},
        {"plain, to the clean bus", 1.0f, 0.0f, 0.0f, 0.0f, false},
        {"level and every send", 0.5f, 0.25f, 0.3f, 0.2f, true},
        {"all to distortion, clean", 0.8f, 1.0f, 0.0f, 0.6f, false},
        {"silent level", 0.0f, 0.5f, 1.0f, 1.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto rig = stillRig(breaktest::constantBreak(0.5f, oneBarFrames));
        auto& p = rig.params();
        p.breakGain = c.gain;
        p.breakDist = c.dist;
        p.breakReverb = c.reverb;
        p.breakDelay = c.delay;
        p.breakToLofi = c.toLofi;
        const int from = rig.rendered();
        rig.engine().queueTrigger(sliceTrigger(rig, 0, sixteenth));
        rig.run(2000);

        const float full = 0.5f * c.gain;
        const float expected[zv::numBuses] = {c.toLofi ? full * (1.0f - c.dist) : 0.0f,
                                              c.toLofi ? 0.0f : full * (1.0f - c.dist), full * c.dist,
                                              full * c.reverb, full * c.delay};
        for (int b = 0; b < zv::numBuses; ++b)
        {
            const auto bus = static_cast<zv::BusIndex>(b);
            EXPECT_NEAR(rig.left(bus)[static_cast<size_t>(from + 1000)], expected[b], 1e-6f) << "bus " << b;
            EXPECT_NEAR(rig.right(bus)[static_cast<size_t>(from + 1000)], expected[b], 1e-6f) << "bus " << b;
        }
    }
}

// The break's own low-pass is a state-variable filter with damping 1.81: at
// its cutoff it passes 1 / 1.81, an octave and more above it little.
TEST(BreakSlice, LowPassFollowsTheCutoff)
{
    struct Case
    {
        float cutoff;
        double hz;
        float lowest, highest; // output over input level
    };
    const Case cases[] = {
        {20000.0f, 10000.0, 0.9999f, 1.0001f}, // off
        {19500.0f, 12000.0, 0.9999f, 1.0001f}, // off from 19.5 kHz
        {19400.0f, 200.0, 0.995f, 1.005f},
        {19400.0f, 12000.0, 0.6f, 0.99f},
        {1000.0f, 1000.0, 1.0f / 1.81f - 0.01f, 1.0f / 1.81f + 0.01f},
        {1000.0f, 10000.0, 0.0f, 0.012f},
        {200.0f, 3000.0, 0.0f, 0.006f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cutoff << " Hz cutoff, " << c.hz << " Hz tone");
        auto rig = stillRig(breaktest::sineBreak(c.hz, 0.5f, oneBarFrames));
        rig.params().breakCutoff = c.cutoff;
        const int from = rig.rendered();
        rig.engine().queueTrigger(sliceTrigger(rig, 0, sixteenth));
        rig.run(sixteenth);
        const float in = breaktest::rms(rig.engine().ownBreak->left, 2000, 5504);
        const float out = breaktest::rms(rig.left(zv::lofiBus), from + 2000, from + 5504);
        EXPECT_GE(out / in, c.lowest);
        EXPECT_LE(out / in, c.highest);
    }
}

// A stutter that remembers slice 20 of a two-bar break, after a one-bar break
// came in: the slice lies past the new end, so its voices end at once, silent.
TEST(BreakSlice, RememberedSliceBeyondAShorterBreakIsSilent)
{
    for (bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "reversed" : "forward");
        BreakRig rig;
        rig.load(breaktest::constantBreak(0.5f, breaktest::framesOf(4.0)));
        rig.position = 5.0; // slice 20 of 32
        rig.run(480);
        ASSERT_EQ(rig.engine().lastBreakSlice, 20);

        rig.running = false;
        rig.load(breaktest::constantBreak(0.5f, oneBarFrames));
        rig.run(8000); // the old slice plays out
        ASSERT_EQ(rig.activeBreakVoices(), 0);

        rig.running = true;
        rig.position = 6.0;
        rig.params().breakStutter = 1.0f;
        rig.params().breakReverse = reversed ? 1.0f : 0.0f;
        const int from = rig.rendered();
        rig.run(48000);
        EXPECT_EQ(rig.engine().lastBreakSlice, 20);
        EXPECT_FLOAT_EQ(rig.engine().breakPosition.load(), 20.0f / 16.0f);
        for (int b = 0; b < zv::numBuses; ++b)
            for (size_t i = static_cast<size_t>(from); i < rig.left(static_cast<zv::BusIndex>(b)).size(); ++i)
                ASSERT_EQ(rig.left(static_cast<zv::BusIndex>(b))[i], 0.0f) << "bus " << b << " at " << i;
        EXPECT_EQ(rig.activeBreakVoices(), 0);
    }
}

TEST(BreakSlice, SliceAfterTheBreakWasRemovedIsIgnored)
{
    auto rig = stillRig(breaktest::constantBreak(0.5f, oneBarFrames));
    rig.engine().queueTrigger(sliceTrigger(rig, 2, sixteenth));
    rig.load(nullptr);
    rig.run(2000);
    EXPECT_EQ(rig.activeBreakVoices(), 0);
    EXPECT_EQ(breaktest::lastAbove(rig.left(zv::lofiBus), 0.0f), -1);
}

// A new slice fades every earlier sounding slice; voices that already fade keep their own fade.
TEST(BreakSlice, NextSliceReleasesThePreviousOverFourMilliseconds)
{
    auto rig = stillRig(breaktest::constantBreak(0.5f, oneBarFrames));
    rig.engine().queueTrigger(sliceTrigger(rig, 0, sixteenth));
    rig.run(1000);
    rig.engine().queueTrigger(sliceTrigger(rig, 5, sixteenth));
    rig.run(1);
    ASSERT_EQ(rig.activeBreakVoices(), 2);
    int releasing = 0;
    for (const auto& v : rig.engine().voices)
        if (v.active && v.pad == zv::breakPad && v.releasing)
        {
            ++releasing;
            EXPECT_FLOAT_EQ(v.releaseStep, static_cast<float>(1.0 / 192.0));
            EXPECT_DOUBLE_EQ(v.end, sixteenth + sliceTail);
        }
    EXPECT_EQ(releasing, 1);
    rig.run(189);
    EXPECT_EQ(rig.activeBreakVoices(), 2);
    rig.run(3);
    EXPECT_EQ(rig.activeBreakVoices(), 1);
}

TEST(BreakSlice, SameSettingsGiveTheSameOutput)
{
    auto render = []
    {
        BreakRig rig(256);
        rig.load(breaktest::noiseBreak(oneBarFrames));
        auto& p = rig.params();
        p.breakMode = zarvo::breakShuffled;
        p.breakStutter = 0.3f;
        p.breakReverse = 0.4f;
        p.breakPitch = 3.0f;
        p.breakCutoff = 4000.0f;
        p.breakReverb = 0.2f;
        rig.position = 0.7;
        rig.run(96000);
        return std::vector<float>(rig.left(zv::lofiBus));
    };
    const auto a = render();
    const auto b = render();
    EXPECT_EQ(a, b);
    EXPECT_GT(breaktest::rms(a, 0, static_cast<int>(a.size())), 0.05f);
}
