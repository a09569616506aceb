/*
 * Checks the high-pass and low-pass of the telephone band by filtering steady sines in place and
 * measuring the gain that remains. Each probe uses a newly prepared filter and two seconds of
 * signal, and only the second one is measured, after the start-up transient has died away.
 */
#include "processor/fx/TelephoneBand.h"
#include "LofiTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using namespace lofi_testing;

namespace
{

// A trapezoidal state-variable filter is prewarped at its cut-off, where
// both its high-pass and its low-pass have the gain 1 / damping.
TEST(TelephoneBand, GainAtTheCutOffIsOneOverTheDamping)
{
    struct Case
    {
        const char* name;
        double rate;
        float lo, hi;
        double probeHz;
        double expected;
    };
    // Each case probes one filter at its cut-off and parks the other far away, near 20 Hz or 20
    // kHz. In the last case 19000 Hz exceeds 0.45 x 32000, so the probe sits at 14400 Hz.
    const Case cases[] = {
        {"high-pass", 48000.0, 1000.0f, 20000.0f, 1000.0, 1.0 / 1.2},
        {"high-pass at its top", 44100.0, 1500.0f, 20000.0f, 1500.0, 1.0 / 1.2},
        {"low-pass", 48000.0, 20.0f, 3200.0f, 3200.0, 1.0 / 1.1},
        {"low-pass limited to 0.45 x rate", 32000.0, 20.0f, 19000.0f, 14400.0, 1.0 / 1.1},
    };
    for (const auto& c : cases)
    {
        const int n = static_cast<int>(c.rate);
        zarvo::TelephoneBand band;
        band.prepare(c.rate);
        std::vector<float> l = sine<float>(c.probeHz, c.rate, 0.5, 2 * n), r = l;
        band.process(l.data(), r.data(), 2 * n, c.lo, c.hi);
        const double gain = std::abs(phasorAt(l, n, n, c.probeHz, c.rate)) / 0.5;
        EXPECT_NEAR(gain, c.expected, 0.002) << c.name;
        EXPECT_EQ(l, r) << c.name;
    }
}

TEST(TelephoneBand, BothFiltersTogetherMakeABandPass)
{
    constexpr double rate = 48000.0;
    constexpr int n = 48000;
    auto gainAt = [&](double hz)
    {
        zarvo::TelephoneBand band;
        band.prepare(rate);
        std::vector<float> l = sine<float>(hz, rate, 0.5, 2 * n), r = l;
        band.process(l.data(), r.data(), 2 * n, 450.0f, 3200.0f);
        return std::abs(phasorAt(l, n, n, hz, rate)) / 0.5;
    };
    // Far below its cut-off a second-order high-pass has a gain near the squared frequency ratio:
    // (50 / 450)² is about 0.012, under the 0.02 allowed.
    EXPECT_GT(gainAt(1200.0), 0.85);
    EXPECT_LT(gainAt(50.0), 0.02);    // about 40 dB per decade below 450 Hz
    EXPECT_LT(gainAt(16000.0), 0.06); // and above 3.2 kHz
}

} // namespace
