/*
 * Plays notes on one pad and checks the grain cloud from its rendered output and from the voice's
 * grain fields, then compares the window helper with an exact cosine and runs the complete
 * processor under an allocation counter. The table-driven fixture tests build a new rig for each
 * case, call SetUp again, load a sample and set the parameters, and only then hit the pad. Where
 * grain state is followed over time, rendering goes one sample per call, so that the fields can be
 * read in between. The fixture's tests load constant samples, so the output shows the gains
 * directly.
 */
#include "engine/EngineRig.h"
#include "processor/engine/GrainWindow.h"
#include "processor/host/OfflineHost.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace enginetest;

namespace
{
constexpr double pi = 3.14159265358979323846;

// The engine's generator, replayed outside it to predict every draw.
struct ReferenceRandom
{
    // Must start nonzero: with this shift and xor scheme a state of 0 yields 0 forever.
    std::uint32_t x;

    std::uint32_t next()
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    // Keeps the top 24 bits, which a float holds exactly, and scales them by 2^-24, so the result
    // lies in [0, 1) and never rounds up to 1.
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
};

// Dividing by length rather than length - 1 puts the closing zero at age == length, one past a
// grain's last sample. For length 96, age 24 gives 0.5 and age 48 gives 1.
double exactHann(int age, int length)
{
    return 0.5 - 0.5 * std::cos(2.0 * pi * age / length);
}

// One pad with a sample, a cloud without any scatter unless a test asks for it.
class GrainCloud : public ::testing::Test
{
protected:
    // The framework runs this before each test. Tests that assign a new rig call it again, because
    // the settings made here went away with the old engine.
    void SetUp() override
    {
        auto& p = engine().params;
        p.grainSpray = 0.0f;
        p.grainPitch = 0.0f;
        p.grainReverse = 0.0f;
        p.grainStereo = 0.0f;
        p.grainStretch = 1.0f;
        p.grainSync = false;
    }

    zv::Engine& engine() { return rig.engine(); }

    void load(std::shared_ptr<zv::Sample> s) { rig.publish(0, 0, layeredSet({{std::move(s)}})); }

    // A missing voice is recorded as a failure without stopping the test, and the static default
    // voice gives callers something valid to read instead of a null pointer.
    const zv::Voice& voice()
    {
        const zv::Voice* v = rig.newestVoice(0);
        EXPECT_NE(v, nullptr);
        static const zv::Voice none{};
        return v != nullptr ? *v : none;
    }

    EngineRig rig;
};
} // namespace

// Between grains only the direct share sounds; inside a grain the window adds on top.
TEST_F(GrainCloud, AmountCrossFadesDirectSoundAndGrains)
{
    struct Case
    {
        float amount;
        bool grains;
    };
    // At 0.001 a running cloud would add up to 0.0006, far more than the 2e-6 tolerance, so the
    // test can tell that no grain sounds there.
    const Case cases[] = {{1.0f, true}, {0.5f, true}, {0.001f, false}, {0.0f, false}};
    constexpr int grain = 96; // 2 ms at 48 kHz
    constexpr int attackDone = 15;
    // The shortest gap is 0.85 * 48000 = 40800 samples, so 40000 stays clear of the second grain.
    constexpr int nextGrainNotBefore = 40000; // one grain a second, at least 0.85 s apart

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.amount);
        rig = EngineRig{};
        SetUp();
        // Longer than the rendered stretch, so the direct sound cannot run out during the check.
        load(constantSample(1.0f, 96000));
        rig.pad(0).gran = c.amount;
        engine().params.grainSize = 0.002f;
        engine().params.grainDensity = 1.0f;
        rig.hit(0, 0);
        rig.render(nextGrainNotBefore);

        const auto& out = rig.left(zv::cleanBus);
        const float direct = c.amount >= 0.999f ? 0.0f : 1.0f - c.amount;
        for (int n = attackDone; n < grain; ++n)
        {
            // A grain peaks at 0.6 times the amount. For amount 0.5 at n = 48 the window is 1, so
            // the cloud gives 0.3 and the direct share 0.5, in total 0.8.
            const double cloud = c.grains ? c.amount * 0.6 * exactHann(n, grain) : 0.0;
            ASSERT_NEAR(out[static_cast<size_t>(n)], direct + cloud, 2e-6) << n;
            ASSERT_NEAR(rig.right(zv::cleanBus)[static_cast<size_t>(n)], direct + cloud, 2e-6) << n;
        }
        // Past the first grain only the constant direct share is left, so the comparison is exact.
        // For amount 1 that means true silence.
        for (int n = grain; n < nextGrainNotBefore; n += 97)
            ASSERT_EQ(out[static_cast<size_t>(n)], direct) << n;
    }
}

// The voice's life with grains: it ends at the first sample at which the read
// position rests at its end, no grain is left, and the direct sound is done (or
// not played at all).
TEST_F(GrainCloud, VoiceEndsWithTheReadPositionAndTheLastGrain)
{
    struct Case
    {
        float amount;
        float stretch;
        bool reverse;
        int readEnd;     // sample during which the read position reaches the end
        bool directRule; // true: the voice ends with its direct sound instead
    };
    constexpr int frames = 4800;
    // The position moves by the stretch per sample and must cover 4799 frames. At stretch 0.5 that
    // takes 9598 samples, the last having index 9597; at stretch 2 it takes 2400, so index 2399.
    const Case cases[] = {
        {1.0f, 0.5f, false, 9597, false}, // grains only, stretched to twice the length
        {1.0f, 0.5f, true, 9597, false},  // the same backwards
        {1.0f, 1.0f, false, 4798, false},
        {0.5f, 0.5f, false, 9597, false}, // the cloud outlasts the direct sound
        {0.5f, 2.0f, false, 2399, true},  // the cloud is done early; the direct sound goes on
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.amount << " stretch " << c.stretch << " reverse " << c.reverse);
        rig = EngineRig{};
        SetUp();
        load(constantSample(0.5f, frames));
        rig.pad(0).gran = c.amount;
        rig.pad(0).reverse = c.reverse;
        engine().params.grainSize = 0.02f;      // 960 samples
        engine().params.grainDensity = 100.0f; // a grain every 480 samples or so
        engine().params.grainStretch = c.stretch;
        rig.hit(0, 0);

        int readEnd = -1;
        int remaining = 0;
        int endedAt = -1;
        // The limit of 14400 samples lies beyond the longest expected life, about 9597 + 960. A
        // voice that never ends leaves endedAt at -1 and fails the checks below.
        for (int n = 0; n < 3 * frames && endedAt < 0; ++n)
        {
            rig.render(1);
            const zv::Voice* v = rig.newestVoice(0);
            if (v == nullptr)
            {
                endedAt = n;
                break;
            }
            // Exact equality is enough because the position comes to rest on the end value. Only
            // the first such sample is recorded.
            if (readEnd < 0 && v->grainReadPosition == v->end)
            {
                readEnd = n;
                // The longest remainder among the active grains tells how many more samples the
                // voice needs, provided that no further grain starts after this point.
                for (const auto& g : v->grains)
                    if (g.active)
                        remaining = std::max(remaining, g.length - g.age);
            }
        }
        EXPECT_EQ(readEnd, c.readEnd);
        if (c.directRule)
        {
            // The position ends at 2399 and a grain lasts 960 samples, so the cloud is over by
            // 3359 at the latest, well before 4799.
            EXPECT_LT(readEnd + remaining, frames - 1) << "the last grain ended long before";
            EXPECT_EQ(endedAt, frames - 1) << "as a voice without grains";
        }
        else
        {
            EXPECT_GT(remaining, 0) << "grains still sound when the read position runs out";
            // With r samples left after sample readEnd, the last grain sample is readEnd + r, and
            // the voice must be gone right after that very render.
            EXPECT_EQ(endedAt, readEnd + remaining);
        }
    }
}

TEST_F(GrainCloud, LengthFollowsTheSizeButNeverDropsBelow64Samples)
{
    struct Case
    {
        double rate;
        float seconds;
        int length;
    };
    // The pair around 65 shows that the fraction is cut, not rounded: 0.0013542 s is 65.0016
    // samples and gives 65, while 0.001354 s is 64.992 and gives 64. Below that the minimum takes
    // over, even for a size of 0.
    const Case cases[] = {
        {44100.0, 0.010f, 441},   {48000.0, 0.070f, 3360}, {96000.0, 0.5f, 48000},
        {48000.0, 0.0013542f, 65}, {48000.0, 0.001354f, 64}, {48000.0, 0.0013f, 64},
        {48000.0, 0.0f, 64},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.rate);
        rig = EngineRig{};
        SetUp();
        engine().prepare(c.rate, blockSize);
        load(constantSample(0.5f, 1000, c.rate));
        rig.pad(0).gran = 0.5f;
        engine().params.grainSize = c.seconds;
        rig.hit(0, 0);
        // The first grain starts with the note's first sample, so one sample is enough to read its
        // length.
        rig.render(1);
        ASSERT_TRUE(voice().grains[0].active);
        EXPECT_EQ(voice().grains[0].length, c.length);
    }
}

// Grains come every interval, scattered over 0.85..1.15 of it.
TEST_F(GrainCloud, GrainsFollowTheDensityOrTheSyncedDivision)
{
    struct Case
    {
        const char* name;
        bool sync;
        int division;
        float density;
        double bpm; // 0: no tempo
        double interval;
        int grains;
    };
    // Synced intervals come from the beat: at 120 BPM a beat is 24000 samples and a sixteenth
    // 6000; at 90 BPM a beat is 32000 and a third of it 10666.67. Four bars at 7680 BPM are 16
    // beats of 375 samples, again 6000. Without a tempo the density decides, 48000 / 20 = 2400,
    // and a density of 0.25 counts as 1.
    const Case cases[] = {
        {"1/16 at 120 BPM", true, 4, 24.0f, 120.0, 6000.0, 20},
        {"1/8T at 90 BPM", true, 6, 24.0f, 90.0, 10666.666666666666, 15},
        {"division past the list", true, 99, 24.0f, 7680.0, 6000.0, 20}, // reads as 4 bars
        {"10 per second", false, 4, 10.0f, 120.0, 4800.0, 20},
        {"sync without tempo", true, 4, 20.0f, 0.0, 2400.0, 20},
        {"density below 1", false, 4, 0.25f, 120.0, 48000.0, 8},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig = EngineRig{};
        SetUp();
        load(constantSample(0.5f, 1000));
        rig.pad(0).gran = 1.0f;
        engine().params.grainStretch = 0.0f; // the read position stays, the voice lasts
        engine().params.grainSize = 0.001f;
        engine().params.grainSync = c.sync;
        engine().params.grainDivision = c.division;
        engine().params.grainDensity = c.density;
        engine().beatsPerSample = c.bpm / 60.0 / rate;
        rig.hit(0, 0);

        std::vector<int> starts;
        double lastClock = 0.0;
        // Collects one start more than c.grains, because n gaps need n + 1 starts.
        for (int n = 0; static_cast<int>(starts.size()) <= c.grains; ++n)
        {
            rig.render(1);
            const zv::Voice& v = voice();
            // The clock counts down by one per sample and jumps up when the next interval is
            // drawn, so a rise marks a new grain. Starting lastClock at 0 makes the grain at
            // sample 0 count as well.
            if (v.grainClock > lastClock)
            {
                starts.push_back(n);
                // A grain has age 1 after its first sample, which tells the new one from any that
                // are still running.
                const auto fresh = std::count_if(std::begin(v.grains), std::end(v.grains),
                                                 [](const zv::Grain& g) { return g.active && g.age == 1; });
                ASSERT_EQ(fresh, 1) << "a grain starts at each due time, at " << n;
            }
            lastClock = v.grainClock;
        }

        double sum = 0.0;
        double shortest = 1e30;
        double longest = 0.0;
        for (size_t i = 1; i < starts.size(); ++i)
        {
            const double gap = starts[i] - starts[i - 1];
            // Starts fall on whole samples while the drawn intervals have fractions, hence the
            // extra sample on either side. For an interval of 2400 the allowed gaps run from 2039
            // to 2761.
            EXPECT_GE(gap, 0.85 * c.interval - 1.0);
            EXPECT_LE(gap, 1.15 * c.interval + 1.0);
            sum += gap;
            shortest = std::min(shortest, gap);
            longest = std::max(longest, gap);
        }
        const double mean = sum / static_cast<double>(starts.size() - 1);
        // A uniform scatter of 15 % either way has a standard deviation of about 8.7 %. Averaged
        // over the shortest run of 8 gaps that is about 3 %, so 7 % leaves room for chance.
        EXPECT_NEAR(mean, c.interval, 0.07 * c.interval);
        EXPECT_LT(shortest, 0.98 * c.interval) << "the gaps are scattered";
        EXPECT_GT(longest, 1.02 * c.interval);
    }
}

// A grain's start, direction, pitch and pan take the generator's next draws in
// that order, after the draw of the next interval; without a pitch range no
// pitch draw is taken.
TEST_F(GrainCloud, FirstGrainTakesItsDrawsInOrder)
{
    struct Case
    {
        std::uint32_t seed;
        float spray, reverseChance, pitch, stereo, tune;
        bool padReverse;
    };
    const Case cases[] = {
        {0x12345678u, 0.5f, 0.5f, 7.0f, 0.8f, 5.0f, false},
        {0x9e3779b9u, 1.0f, 0.2f, 0.0f, 1.0f, 0.0f, false},
        {0x0badf00du, 0.3f, 0.9f, 12.0f, 0.3f, -7.0f, true},
        {0xdeadbeefu, 0.8f, 0.5f, 3.0f, 0.6f, 0.0f, true},
    };
    constexpr int frames = 20000;
    constexpr float start = 0.5f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seed);
        rig = EngineRig{};
        SetUp();
        load(constantSample(0.5f, frames));
        auto& pad = rig.pad(0);
        pad.gran = 0.7f;
        pad.tune = c.tune;
        pad.reverse = c.padReverse;
        pad.start = start;
        auto& p = engine().params;
        p.grainSpray = c.spray;
        p.grainReverse = c.reverseChance;
        p.grainPitch = c.pitch;
        p.grainStereo = c.stereo;
        p.grainDensity = 24.0f;
        // Has to be set before the first render, which is where the first grain takes its draws.
        engine().randomState = c.seed;
        rig.hit(0, 0);
        rig.render(1);

        // Each draw below stands in its own statement, since C++ does not fix the order in which
        // the operands of one expression are evaluated. Reordering these lines changes every later
        // prediction.
        ReferenceRandom r{c.seed};
        const zv::Voice& v = voice();
        const double interval = 48000.0 / 24.0;
        // The -1 is the one sample already rendered. A draw of 0.5 gives 1.0 * 2000 - 1 = 1999.
        EXPECT_NEAR(v.grainClock, -1.0 + (0.85 + 0.3 * r.uniform()) * interval, 1e-9);

        // A reversed pad reads from the last frame, 19999, whatever its start setting; a forward
        // one begins at 0.5 * 20000 = 10000.
        const double readStart = c.padReverse ? frames - 1.0 : start * frames;
        // Full spray reaches a quarter of the sample either way, here 5000 frames; spray 0.5
        // reaches 2500.
        const double offset = (2.0f * r.uniform() - 1.0f) * static_cast<double>(frames) * c.spray * 0.25;
        // The upper limit is 19998, so a reversed pad's grain is pulled back by at least one frame
        // even when its offset is zero or positive.
        const double grainStart = std::clamp(readStart + offset, 0.0, frames - 2.0);
        const bool reversed = r.uniform() < c.reverseChance;
        // The conditional evaluates only the branch it picks, so a range of 0 leaves the generator
        // untouched and the pan takes the next value.
        const float semitones = c.pitch > 0.0f ? c.pitch * (2.0f * r.uniform() - 1.0f) : 0.0f;
        // Maps the draw to an angle from 0 (left) to pi / 2 (right), narrowed around pi / 4 by the
        // spread.
        const double angle = ((2.0f * r.uniform() - 1.0f) * c.stereo + 1.0) * pi / 4.0;

        const zv::Grain& g = v.grains[0];
        ASSERT_TRUE(g.active);
        EXPECT_EQ(g.age, 1);
        EXPECT_EQ(g.reverse, reversed);
        EXPECT_NEAR(v.rate, std::exp2(c.tune / 12.0), 1e-9);
        EXPECT_NEAR(g.rate, std::exp2(semitones / 12.0) * v.rate, 1e-9);
        // After one sample the grain has already moved one step of its own rate, in its own
        // direction.
        EXPECT_NEAR(g.position, grainStart + (reversed ? -g.rate : g.rate), 1e-6);
        // The factor sqrt(2) makes both gains 1 in the middle, where cosine and sine are each
        // 0.7071.
        EXPECT_NEAR(g.panLeft, std::cos(angle) * std::sqrt(2.0), 1e-6);
        EXPECT_NEAR(g.panRight, std::sin(angle) * std::sqrt(2.0), 1e-6);
        for (int i = 1; i < zv::grainsPerVoice; ++i)
            EXPECT_FALSE(v.grains[i].active);
        EXPECT_EQ(engine().randomState, r.x) << "no draw more, none less";
    }
}

// Spray, pitch scatter, reversal and stereo spread keep to their ranges over many grains.
TEST_F(GrainCloud, ScatterStaysInsideItsRanges)
{
    constexpr int frames = 40000;
    load(constantSample(0.5f, frames));
    rig.pad(0).gran = 1.0f;
    rig.pad(0).start = 0.5f;
    auto& p = engine().params;
    // A resting position also keeps the voice from ending, which the loop below relies on until it
    // has counted 300 grains.
    p.grainStretch = 0.0f; // every grain scatters around the middle
    p.grainSize = 0.001f;
    p.grainDensity = 80.0f;
    p.grainSpray = 1.0f;
    p.grainPitch = 12.0f;
    p.grainReverse = 0.5f;
    p.grainStereo = 1.0f;
    rig.hit(0, 0);

    int grains = 0;
    int reversed = 0;
    double lowest = 1e9, highest = 0.0, slowest = 1e9, fastest = 0.0;
    float leftmost = 2.0f, rightmost = 0.0f;
    while (grains < 300)
    {
        rig.render(1);
        for (const auto& g : voice().grains)
        {
            // Age 1 occurs once in a grain's life, so no grain is counted twice.
            if (!g.active || g.age != 1)
                continue;
            ++grains;
            reversed += g.reverse ? 1 : 0;
            // Takes back the single step already made, to recover where the grain started.
            const double from = g.position - (g.reverse ? -g.rate : g.rate);
            lowest = std::min(lowest, from);
            highest = std::max(highest, from);
            slowest = std::min(slowest, g.rate);
            fastest = std::max(fastest, g.rate);
            // The right gain alone places a grain: 0 at the far left, 1 in the middle and about
            // 1.414 at the far right.
            leftmost = std::min(leftmost, g.panRight);
            rightmost = std::max(rightmost, g.panRight);
            EXPECT_NEAR(g.panLeft * g.panLeft + g.panRight * g.panRight, 2.0f, 1e-5f) << "constant power";
        }
    }
    EXPECT_GE(lowest, 0.25 * frames - 1e-6);
    EXPECT_LE(highest, 0.75 * frames + 1e-6);
    // The outer checks hold the limits; these make sure the range is really used. Each end zone is
    // 0.02 of the 0.5 wide range, or 4 %, so 300 even draws practically never miss it.
    EXPECT_LT(lowest, 0.27 * frames);
    EXPECT_GT(highest, 0.73 * frames);
    // Twelve semitones are one octave, so the rate may halve or double at most.
    EXPECT_GE(slowest, 0.5 - 1e-9);
    EXPECT_LE(fastest, 2.0 + 1e-9);
    EXPECT_LT(slowest, 0.55);
    EXPECT_GT(fastest, 1.8);
    // For 300 even draws the share has a standard deviation of about 0.029, so 0.12 is some four
    // times that.
    EXPECT_NEAR(reversed / 300.0, 0.5, 0.12);
    EXPECT_LT(leftmost, 0.1f);
    EXPECT_GT(rightmost, 1.35f);
}

// Grains near the sample's edges stay in bounds: a start clamps into the
// sample and a grain that runs off it goes on silently until its length is up.
TEST_F(GrainCloud, GrainsAtTheEdgesStayInsideTheSample)
{
    constexpr int frames = 2000;
    load(constantSample(1.0f, frames));
    rig.pad(0).gran = 1.0f;
    auto& p = engine().params;
    p.grainSpray = 1.0f;
    p.grainReverse = 0.5f;
    // At 1440 samples per grain and up to double speed, a grain can ask for 2880 frames out of
    // 2000, so overruns are certain to be possible.
    p.grainPitch = 12.0f;
    p.grainSize = 0.03f; // most of the sample's length
    p.grainDensity = 80.0f;
    rig.hit(0, 0);
    rig.render(2 * frames);

    const auto& out = rig.left(zv::cleanBus);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_TRUE(std::isfinite(out[i]) && std::abs(out[i]) < 10.0f) << i;
    // Plain silence would pass the loop above; this shows that the cloud did sound.
    EXPECT_GT(peak(out, 100, frames), 0.1f);
}

TEST_F(GrainCloud, ReadPositionMovesAtStretchTimesTheVoiceRate)
{
    struct Case
    {
        float stretch;
        float tune;
        bool reverse;
        int samples;
        double expected;
    };
    constexpr int frames = 20000;
    // Tune 12 doubles the voice rate, so stretch 2 moves 4 frames per sample: 4000 after 1000
    // samples. After 6000 it would be 24000, past the end, and stays at 19999.
    const Case cases[] = {
        {1.0f, 0.0f, false, 1000, 1000.0},  {0.5f, 0.0f, false, 1000, 500.0},
        {2.0f, 12.0f, false, 1000, 4000.0}, {0.5f, 0.0f, true, 1000, frames - 1 - 500.0},
        {0.0f, 0.0f, false, 1000, 0.0},     {2.0f, 12.0f, false, 6000, frames - 1.0}, // rests at the end
        {1.5f, 0.0f, true, 15000, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stretch << " tune " << c.tune << " reverse " << c.reverse);
        rig = EngineRig{};
        SetUp();
        load(constantSample(0.5f, frames));
        // The direct half keeps the voice alive in the cases where the read position has already
        // stopped, so there is still a voice to ask.
        rig.pad(0).gran = 0.5f;
        rig.pad(0).tune = c.tune;
        rig.pad(0).reverse = c.reverse;
        engine().params.grainStretch = c.stretch;
        rig.hit(0, 0);
        rig.render(c.samples);
        EXPECT_NEAR(voice().grainReadPosition, c.expected, 1e-6);
    }
}

// The window table stays on the exact raised cosine.
TEST(GrainWindow, MatchesTheRaisedCosine)
{
    // The step keeps long windows to roughly a thousand ages, 481 apart for 480000, while the
    // short ones are checked at each age.
    for (int length : {64, 65, 441, 3360, 24000, 480000})
        for (int age = 0; age < length; age += std::max(1, length / 997))
            ASSERT_NEAR(pm::hannWindow(age, length), exactHann(age, length), 1e-6) << age << "/" << length;
}

// The whole block processing, with every pad granular and answering with
// repeats, still allocates nothing.
TEST(GrainsAndRepeatsRealtime, ProcessorBlocksNeverAllocate)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        p.installSet(pad, 0, testing_support::sineSet(100.0 + 30.0 * pad, 0.3f, 0.5));
        const juce::String prefix = "p" + juce::String(pad + 1) + "_";
        // Alternating amounts run both kinds of voice: grains alone, and grains mixed with direct
        // sound.
        host.setParameter(prefix + "gran", pad % 2 == 0 ? 1.0f : 0.5f);
        host.setParameter(prefix + "gen", 1.0f);
    }
    host.setParameter("genOn", 1.0f);
    host.setParameter("genProb", 1.0f);
    host.setParameter("genCount", 8.0f);
    host.setParameter("genDecay", 0.9f);
    host.setParameter("genRev", 0.5f);
    host.setParameter("genPitch", 0.5f);
    host.setParameter("grDensity", 80.0f);
    host.setParameter("grSize", 300.0f);
    host.setParameter("grPitch", 7.0f);
    host.setParameter("grStretch", 0.5f);
    p.freeRun = true;
    host.playHead().present = true;

    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    // Reserved up front, so that the test's own addEvent calls do not need to allocate inside the
    // counted stretch.
    midi.ensureSize(4096);
    auto runBlocks = [&](int from, int count)
    {
        for (int round = from; round < from + count; ++round)
        {
            midi.clear();
            // The note moves one sample later in each block and cycles through 16 keys, so starts
            // fall at many places within a block.
            midi.addEvent(juce::MidiMessage::noteOn(1, 36 + round % 16, 0.9f), round % block);
            if (round % 3 == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 60 + round % 37, 1.0f), block / 2);
            p.processBlock(buffer, midi);
        }
    };

    // Eight blocks run before counting starts, which leaves one-time setup out of the count. The
    // counted run continues at round 8, so the note pattern goes on unbroken.
    runBlocks(0, 8);
    {
        testing_support::CountAllocations count;
        runBlocks(8, 400);
        EXPECT_EQ(count.news(), 0);
        EXPECT_EQ(count.deletes(), 0);
    }
    int grains = 0;
    for (const auto& v : p.engine.voices)
        if (v.active)
            grains += static_cast<int>(std::count_if(std::begin(v.grains), std::end(v.grains),
                                                     [](const zv::Grain& g) { return g.active; }));
    EXPECT_GT(grains, 100) << "the cloud was really running";
    for (int i = 0; i < block; ++i)
        ASSERT_TRUE(std::isfinite(buffer.getSample(0, i)));
}
