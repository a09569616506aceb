/*
 * Checks the EQ stage through EqRig, which cuts a mono signal into fixed blocks, runs them through
 * the stage on a stereo bus and collects the left channel. One test looks for exact pass-through
 * around 0 dB, the other measures the gain of single tones. The stage keeps its state from block
 * to block, so each setting and each tone gets a new rig.
 */
#include "processor/fx/EqStage.h"
#include "fx/MixTestSupport.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr double rate = 48000.0;
constexpr int block = 256;

struct EqRig
{
    zarvo::EqStage stage;
    zarvo::AirwindowsBridge bridge;
    zv::StereoBus bus;

    EqRig()
    {
        stage.prepare(rate, block);
        bridge.prepare(block);
        bus.resize(block);
    }

    std::vector<float> run(const std::vector<double>& input, const zarvo::EqParams& p)
    {
        std::vector<float> out(input.size());
        // Only whole blocks are processed; a shorter remainder would stay zero in the output.
        // Callers therefore pass multiples of 256 samples, such as 1024 or 48128.
        for (std::size_t start = 0; start + block <= input.size(); start += block)
        {
            for (std::size_t i = 0; i < block; ++i)
                bus.left[i] = bus.right[i] = static_cast<float>(input[start + i]);
            stage.process(bus, block, p, bridge);
            std::copy(bus.left.begin(), bus.left.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
        }
        return out;
    }
};

zarvo::EqParams eq(float trebleDb, float bassDb)
{
    zarvo::EqParams p;
    p.trebleDb = trebleDb;
    p.bassDb = bassDb;
    return p;
}

TEST(EqStage, WithinFiveHundredthsOfADecibelTheMixIsUntouched)
{
    const auto input = mix_testing::noise(block * 4, 17u);
    // The limit of 0.05 dB itself still counts as flat, in either direction and with both controls
    // at it together.
    const zarvo::EqParams flat[] = {eq(0.0f, 0.0f), eq(0.0f, 0.04f), eq(-0.05f, 0.0f), eq(0.05f, -0.05f),
                                    eq(0.03f, -0.049f)};
    for (const auto& p : flat)
    {
        EqRig rig;
        const auto out = rig.run(input, p);
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ(out[i], static_cast<float>(input[i])) << p.trebleDb << " / " << p.bassDb;
    }
    // Just outside the band the EQ runs.
    for (const auto& p : {eq(0.06f, 0.0f), eq(0.0f, -0.06f)})
    {
        EqRig rig;
        const auto out = rig.run(input, p);
        int changed = 0;
        // Adds 1 for each sample that differs. A single one is enough, since the flat settings
        // above allow none.
        for (std::size_t i = 0; i < input.size(); ++i)
            changed += out[i] != static_cast<float>(input[i]);
        EXPECT_GT(changed, 0) << p.trebleDb << " / " << p.bassDb;
    }
}

double gainDb(const zarvo::EqParams& p, double freq)
{
    // About -46 dB, so a 12 dB boost still only reaches about 0.02, far below full scale.
    constexpr double amplitude = 0.005;
    EqRig rig;
    const auto out = rig.run(mix_testing::sine(freq, rate, amplitude, block * 188), p); // about 1 s
    const int n = static_cast<int>(out.size());
    // Measures the last half second, after 24128 samples of settling. The 24000 samples hold 50
    // whole cycles at 100 Hz and 5000 at 10 kHz, so no partial cycle distorts the reading.
    return mix_testing::toDb(mix_testing::amplitudeAt(out, n - 24000, 24000, freq, rate) / amplitude);
}

// Treble lifts the top and leaves the bottom; bass the other way round.
TEST(EqStage, TrebleActsOnTenKilohertzAndBassOnAHundredHertz)
{
    struct Case
    {
        float trebleDb, bassDb;
        double at100Low, at100High, at10kLow, at10kHigh;
    };
    // The last four numbers are open limits in dB. In the first row, 12 dB of treble must move 100
    // Hz by less than 0.5 dB and lift 10 kHz by 8 to 13 dB; the full 12 dB need not be reached
    // there.
    const Case cases[] = {
        {12.0f, 0.0f, -0.5, 0.5, 8.0, 13.0},
        {0.0f, 12.0f, 10.0, 13.0, -1.0, 1.0},
        {-12.0f, 0.0f, -0.5, 0.5, -13.0, -6.0},
        {0.0f, -12.0f, -13.0, -10.0, -1.0, 1.0},
    };
    for (const auto& c : cases)
    {
        const auto p = eq(c.trebleDb, c.bassDb);
        const double low = gainDb(p, 100.0);
        const double high = gainDb(p, 10000.0);
        EXPECT_GT(low, c.at100Low) << c.trebleDb << " / " << c.bassDb;
        EXPECT_LT(low, c.at100High) << c.trebleDb << " / " << c.bassDb;
        EXPECT_GT(high, c.at10kLow) << c.trebleDb << " / " << c.bassDb;
        EXPECT_LT(high, c.at10kHigh) << c.trebleDb << " / " << c.bassDb;
    }
}

} // namespace
