#include "processor/fx/PingPongDelay.h"
#include "FxSignals.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>

namespace
{

constexpr int divSixteenthDotted = 5;
constexpr int divQuarter = 10;

// Runs a delay over a recorded send; the main mix starts silent, so it ends
// up holding only the delay's return.
struct DelayRun
{
    double rate = 48000.0;
    int block = 256;
    pm::PingPongDelay delay;
    std::vector<float> sendL, sendR, mainL, mainR;

    explicit DelayRun(double sampleRate = 48000.0) : rate(sampleRate) { delay.prepare(rate, block); }

    void silence(std::size_t frames)
    {
        sendL.assign(frames, 0.0f);
        sendR.assign(frames, 0.0f);
    }

    void process(const zarvo::DelayParams& params)
    {
        mainL.assign(sendL.size(), 0.0f);
        mainR.assign(sendR.size(), 0.0f);
        for (std::size_t pos = 0; pos < sendL.size(); pos += static_cast<std::size_t>(block))
        {
            const int n =
                static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), sendL.size() - pos));
            delay.process(sendL.data() + pos, sendR.data() + pos, mainL.data() + pos, mainR.data() + pos, n,
                          params);
        }
    }

    // Lets the delay time glide to its target on silence.
    void settle(const zarvo::DelayParams& params)
    {
        silence(static_cast<std::size_t>(3.0 * rate));
        process(params);
    }
};

zarvo::DelayParams plainEcho(int division, double tempo)
{
    zarvo::DelayParams p;
    p.division = division;
    p.tempo = tempo;
    p.feedback = 0.0f;
    p.pingPong = 0.0f;
    p.levelDb = 0.0f;
    return p;
}

// Centre of mass and area of |x| over [from, to).
std::pair<double, double> centreAndArea(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double area = 0.0, moment = 0.0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i)
    {
        area += std::abs(x[i]);
        moment += std::abs(x[i]) * static_cast<double>(i);
    }
    return {area > 0.0 ? moment / area : -1.0, area};
}

} // namespace

TEST(PingPongDelay, EchoArrivesAtTheTempoSyncedTime)
{
    constexpr double rate = 48000.0;
    const double lineFrames = 4.2 * rate; // the line's usable length
    struct Case
    {
        int division;
        double tempo;
        double expectedFrames;
    } cases[] = {
        {divSixteenthDotted, 120.0, 0.1875 * rate},
        {divQuarter, 90.0, 2.0 / 3.0 * rate},
        {4 /* 1/16 */, 20.0, 0.5 * rate}, // below 30 BPM counts as 30
        {4, std::numeric_limits<double>::quiet_NaN(), 0.5 * rate},
        {0 /* 1/64 */, 300.0, 0.0125 * rate},
        {-3, 120.0, 0.03125 * rate},         // clamped to 1/64
        {16 /* 4 bar */, 120.0, lineFrames}, // 8 s does not fit: the longest the line holds
        {99, 200.0, lineFrames},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "division " << c.division << " at " << c.tempo);
        DelayRun run(rate);
        const auto p = plainEcho(c.division, c.tempo);
        EXPECT_DOUBLE_EQ(run.delay.targetFrames(p), c.expectedFrames);

        run.settle(p);
        run.silence(static_cast<std::size_t>(c.expectedFrames + rate));
        run.sendL[100] = 1.0f;
        run.sendR[100] = 1.0f;
        run.process(p);
        for (const auto* ret : {&run.mainL, &run.mainR})
        {
            const auto [centre, area] = centreAndArea(*ret, 0, ret->size());
            // Allow for the ±0.25 ms wobble and for the float glide resting a hair short of long targets.
            const double wobble = 0.00025 * rate;
            EXPECT_NEAR(centre - 100.0, c.expectedFrames, wobble + 3.0 + 2e-4 * c.expectedFrames);
            EXPECT_NEAR(area, 1.0, 1e-3); // 0 dB return, no feedback: one whole echo
        }
    }
}

TEST(PingPongDelay, FullPingPongSendsTheFirstEchoLeftThenAlternates)
{
    for (bool hitOnLeft : {false, true})
    {
        SCOPED_TRACE(hitOnLeft ? "hit on the left" : "hit on the right");
        DelayRun run;
        auto p = plainEcho(divQuarter, 120.0); // 24000 frames
        p.pingPong = 1.0f;
        p.feedback = 0.9f;
        p.tone = 1.0f;
        run.settle(p);
        run.silence(24000 * 7);
        (hitOnLeft ? run.sendL : run.sendR)[1000] = 1.0f;
        run.process(p);

        // The first echo comes from the mono sum: half the hit, on the left only.
        const auto first = centreAndArea(run.mainL, 24000, 26000);
        EXPECT_NEAR(first.second, 0.5, 1e-3);
        for (std::size_t echo = 1; echo <= 5; ++echo)
        {
            const std::size_t from = 1000 + 24000 * echo - 500, to = from + 2500;
            const bool leftEcho = echo % 2 == 1;
            const double onSide = fxtest::energy(leftEcho ? run.mainL : run.mainR, from, to);
            const double otherSide = fxtest::energy(leftEcho ? run.mainR : run.mainL, from, to);
            EXPECT_GT(onSide, 1e-4) << "echo " << echo;
            EXPECT_LT(otherSide, 1e-9 * onSide) << "echo " << echo;
        }
    }
}

TEST(PingPongDelay, WithoutPingPongEachSideEchoesItself)
{
    DelayRun run;
    auto p = plainEcho(divSixteenthDotted, 120.0); // 9000 frames
    p.feedback = 0.8f;
    run.settle(p);
    run.silence(9000 * 6);
    run.sendL[500] = 1.0f;
    run.process(p);
    EXPECT_TRUE(std::all_of(run.mainR.begin(), run.mainR.end(), [](float x) { return x == 0.0f; }));
    for (std::size_t echo = 1; echo <= 4; ++echo)
        EXPECT_GT(fxtest::energy(run.mainL, 500 + 9000 * echo - 300, 500 + 9000 * echo + 2000), 1e-4) << echo;
}

TEST(PingPongDelay, FeedbackDecaysEchoByEcho)
{
    for (float ping : {0.0f, 1.0f})
    {
        SCOPED_TRACE(ping);
        DelayRun run;
        auto p = plainEcho(divSixteenthDotted, 120.0);
        p.pingPong = ping;
        p.feedback = 0.95f; // the most the control allows
        p.tone = 1.0f;
        run.settle(p);
        run.silence(9000 * 40);
        for (std::size_t i = 0; i < 2000; ++i)
            run.sendL[i] = run.sendR[i] = 0.9f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
        run.process(p);

        auto echoEnergy = [&](std::size_t echo)
        {
            const std::size_t from = 9000 * echo - 200, to = 9000 * (echo + 1) - 200;
            return fxtest::energy(run.mainL, from, to) + fxtest::energy(run.mainR, from, to);
        };
        for (std::size_t echo = 2; echo < 38; ++echo)
            EXPECT_LT(echoEnergy(echo + 1), echoEnergy(echo)) << echo;
        EXPECT_LT(echoEnergy(38), 0.05 * echoEnergy(2));
    }

    // No feedback: one echo and nothing after it.
    DelayRun run;
    const auto p = plainEcho(divSixteenthDotted, 120.0);
    run.settle(p);
    run.silence(9000 * 4);
    run.sendL[0] = run.sendR[0] = 1.0f;
    run.process(p);
    EXPECT_GT(fxtest::energy(run.mainL, 8900, 9100), 0.1);
    EXPECT_EQ(fxtest::energy(run.mainL, 9200, run.mainL.size()), 0.0);
}

TEST(PingPongDelay, ReturnLevelRampsLinearlyOver50ms)
{
    struct Case
    {
        double rate;
        float fromDb, toDb;
    } cases[] = {{48000.0, -6.0f, 6.0f}, {44100.0, 6.0f, -60.0f}, {96000.0, -60.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.fromDb << " to " << c.toDb);
        DelayRun run(c.rate);
        auto p = plainEcho(divSixteenthDotted, 120.0);
        p.levelDb = c.fromDb;
        // A steady send makes a steady echo of the same value.
        run.sendL.assign(static_cast<std::size_t>(3.0 * c.rate), 0.5f);
        run.sendR = run.sendL;
        run.process(p);
        const auto g0 = static_cast<float>(c.fromDb <= -59.9f ? 0.0 : std::pow(10.0, c.fromDb / 20.0));
        ASSERT_NEAR(run.mainL.back(), 0.5f * g0, 1e-6f);
        ASSERT_EQ(run.sendL.back(), 1.0f); // the send bus carries send plus echo

        p.levelDb = c.toDb;
        run.sendL.assign(static_cast<std::size_t>(0.1 * c.rate), 0.5f);
        run.sendR = run.sendL;
        run.process(p);
        const auto g1 = static_cast<float>(c.toDb <= -59.9f ? 0.0 : std::pow(10.0, c.toDb / 20.0));
        const auto ramp = static_cast<std::size_t>(0.05 * c.rate);
        for (std::size_t j = 0; j < run.mainL.size(); ++j)
        {
            const double share = std::min(1.0, static_cast<double>(j + 1) / static_cast<double>(ramp));
            const double expected = 0.5 * (g0 + (g1 - g0) * share);
            ASSERT_NEAR(run.mainL[j], expected, 1e-4) << j;
            ASSERT_EQ(run.mainL[j], run.mainR[j]);
        }
        EXPECT_NEAR(run.mainL.back(), 0.5f * g1, 1e-6f);
    }
}

TEST(PingPongDelay, FirstBlockAfterPrepareStartsAtItsLevel)
{
    DelayRun run;
    auto p = plainEcho(0, 120.0);
    p.levelDb = -60.0f;
    run.sendL = fxtest::noise(48000, 0.5f, 3);
    run.sendR = fxtest::noise(48000, 0.5f, 4);
    run.process(p);
    EXPECT_EQ(fxtest::energy(run.mainL, 0, run.mainL.size()), 0.0);
}

TEST(PingPongDelay, ChangingTheTimeGlidesInsteadOfJumping)
{
    DelayRun run;
    auto p = plainEcho(divSixteenthDotted, 120.0);
    run.settle(p);
    const auto tone = fxtest::sine(96000, 217.0, run.rate, 0.5f);
    run.sendL.assign(tone.begin(), tone.begin() + 48000);
    run.sendR = run.sendL;
    run.process(p);
    const auto before = run.mainL;

    p.division = 7; // 1/8: from 9000 to 12000 frames
    run.sendL.assign(tone.begin() + 48000, tone.end());
    run.sendR = run.sendL;
    run.process(p);
    // The read point slides at most a little faster than real time, so the echo stays a bent sine.
    EXPECT_LT(fxtest::largestStep(run.mainL), 2.0f * fxtest::largestStep(tone));
    EXPECT_NEAR(run.delay.currentFrames(), 12000.0f, 50.0f);
    EXPECT_LE(fxtest::largestStep(before, 9100, before.size()), 1.05f * fxtest::largestStep(tone));
}

TEST(PingPongDelay, ANonFiniteSendDoesNotStayInTheLoop)
{
    DelayRun run;
    auto p = plainEcho(divSixteenthDotted, 120.0);
    p.feedback = 0.9f;
    run.silence(48000);
    run.sendL[10] = std::numeric_limits<float>::quiet_NaN();
    run.sendR[20] = std::numeric_limits<float>::infinity();
    run.sendL[30] = 0.5f;
    run.process(p);
    run.silence(48000);
    run.process(p);
    EXPECT_TRUE(fxtest::allFinite(run.mainL));
    EXPECT_TRUE(fxtest::allFinite(run.mainR));
    EXPECT_GT(fxtest::energy(run.mainL, 0, run.mainL.size()), 0.0);
}

TEST(PingPongDelay, FeedbackKeepsTheBandBetween120HzAndTheToneCutOff)
{
    constexpr float feedback = 0.3f; // quiet enough for the saturation to stay out of the way
    struct Case
    {
        double hz;
        float tone;
        double lowest, highest; // second echo's energy over the first's, in units of feedback²
    } cases[] = {
        {1000.0, 1.0f, 0.8, 1.01},  // inside the band
        {40.0, 1.0f, 0.0, 0.2},     // under the low cut
        {10000.0, 0.0f, 0.0, 0.1},  // above a 1500 Hz tone
        {10000.0, 1.0f, 0.5, 1.01}, // inside a 13.5 kHz tone
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, tone " << c.tone);
        DelayRun run;
        auto p = plainEcho(divQuarter, 120.0); // 24000 frames
        p.feedback = feedback;
        p.tone = c.tone;
        run.settle(p);
        const auto burst = fxtest::sine(12000, c.hz, run.rate, 0.5f);
        run.silence(24000 * 3);
        std::copy(burst.begin(), burst.end(), run.sendL.begin());
        run.process(p);
        // Leave out the edges of the burst, where the filters settle.
        const double first = fxtest::energy(run.mainL, 24000 + 3000, 24000 + 10000);
        const double second = fxtest::energy(run.mainL, 48000 + 3000, 48000 + 10000);
        const double ratio = second / first / (feedback * feedback);
        EXPECT_GE(ratio, c.lowest);
        EXPECT_LE(ratio, c.highest);
    }
}

TEST(PingPongDelay, LoudFeedbackSaturatesInsteadOfGrowing)
{
    DelayRun run;
    auto p = plainEcho(divQuarter, 120.0);
    p.feedback = 0.95f;
    p.tone = 1.0f;
    run.settle(p);
    const auto loud = fxtest::sine(12000, 1000.0, run.rate, 8.0f);
    run.silence(24000 * 3);
    std::copy(loud.begin(), loud.end(), run.sendL.begin());
    run.process(p);
    auto peak = [&](std::size_t from, std::size_t to)
    {
        float m = 0.0f;
        for (std::size_t i = from; i < to; ++i)
            m = std::max(m, std::abs(run.mainL[i]));
        return m;
    };
    EXPECT_GT(peak(24000, 36000), 7.9f); // the first echo is the send itself
    EXPECT_LE(peak(48000, 60000), 1.0f); // every later one went through the soft limit
    EXPECT_GT(peak(48000, 60000), 0.95f);
}

TEST(PingPongDelay, DelayTimeWobblesByAQuarterMillisecondAt0_6Hz)
{
    constexpr double rate = 48000.0;
    DelayRun run(rate);
    const auto p = plainEcho(divSixteenthDotted, 120.0); // 9000 frames
    run.settle(p);
    constexpr std::size_t spacing = 2400; // an impulse every 50 ms for two wobble periods
    run.silence(static_cast<std::size_t>(3.4 * rate) + 9000 + spacing);
    for (std::size_t t = 0; t + spacing <= static_cast<std::size_t>(3.4 * rate); t += spacing)
        run.sendL[t] = 1.0f;
    run.process(p);

    double shortest = 1e9, longest = 0.0;
    for (std::size_t t = 0; t + spacing <= static_cast<std::size_t>(3.4 * rate); t += spacing)
    {
        const auto [centre, area] = centreAndArea(run.mainL, t + 9000 - 600, t + 9000 + 600);
        ASSERT_NEAR(area, 1.0, 1e-3);
        shortest = std::min(shortest, centre - static_cast<double>(t));
        longest = std::max(longest, centre - static_cast<double>(t));
    }
    const double depth = 0.00025 * rate;
    EXPECT_NEAR(longest - shortest, 2.0 * depth, 1.5);
    EXPECT_NEAR(0.5 * (longest + shortest), 9000.0, 2.5);
}

TEST(PingPongDelay, DelayTimeGlidesWithAn80msTimeConstant)
{
    for (double rate : {44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        DelayRun run(rate);
        const double start = 0.375 * rate;
        const double target = 0.1875 * rate; // 1/16. at 120 BPM
        EXPECT_EQ(run.delay.currentFrames(), static_cast<float>(start));

        // An impulse sent at once meets the delay time on its way down.
        const auto p = plainEcho(divSixteenthDotted, 120.0);
        run.silence(static_cast<std::size_t>(0.5 * rate));
        run.sendL[0] = 1.0f;
        run.process(p);
        const double tau = 0.08 * rate;
        double arrival = start;
        for (int i = 0; i < 50; ++i)
            arrival = target + (start - target) * std::exp(-arrival / tau);
        const auto [centre, area] = centreAndArea(run.mainL, 0, run.mainL.size());
        EXPECT_NEAR(centre, arrival, 0.00025 * rate + 3.0);
        // The read point slides faster than real time there, so the echo comes out a little weaker.
        EXPECT_GT(area, 0.7);
        EXPECT_LT(area, 1.0);

        // After one time constant the time has covered 1 - 1/e of a new change.
        run.settle(p);
        const double before = run.delay.currentFrames();
        auto longer = p;
        longer.division = divQuarter; // 0.5 s
        run.silence(static_cast<std::size_t>(tau));
        run.process(longer);
        const double covered = (run.delay.currentFrames() - before) / (0.5 * rate - before);
        EXPECT_NEAR(covered, 1.0 - std::exp(-1.0), 0.01);
    }
}

// The feedback is shaped in runs no longer than the closest the read comes to
// the write; frame by frame (blocks of one) and in blocks of any size the
// output is the same to the bit: at times shorter than a run, while the time
// glides down from its start, and with loud saturated feedback.
TEST(PingPongDelay, SameOutputWhateverTheBlockSize)
{
    struct Case
    {
        int division;
        double tempo;
        bool settled; // glided to the time first, on silence
    };
    for (const Case c : {Case{0, 4000.0, true}, Case{0, 300.0, true}, Case{divSixteenthDotted, 120.0, false}})
    {
        SCOPED_TRACE(c.tempo);
        zarvo::DelayParams p = plainEcho(c.division, c.tempo);
        p.feedback = 0.95f;
        p.pingPong = 0.7f;
        std::vector<std::vector<float>> outputs;
        for (const int block : {1, 7, 64, 256})
        {
            DelayRun run;
            run.block = block;
            if (c.settled)
                run.settle(p);
            run.sendL = fxtest::noise(24000, 0.8f, 3);
            run.sendR = fxtest::noise(24000, 0.8f, 4);
            run.process(p);
            std::vector<float> all = run.mainL;
            all.insert(all.end(), run.mainR.begin(), run.mainR.end());
            all.insert(all.end(), run.sendL.begin(), run.sendL.end());
            all.insert(all.end(), run.sendR.begin(), run.sendR.end());
            outputs.push_back(std::move(all));
        }
        for (std::size_t k = 1; k < outputs.size(); ++k)
            ASSERT_EQ(std::memcmp(outputs[k].data(), outputs[0].data(), outputs[0].size() * sizeof(float)), 0)
                << "blocks " << k;
    }
}
