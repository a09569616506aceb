#include "processor/fx/airwindows/Baxandall.h"
#include "fx/MixTestSupport.h"
#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr double pi = 3.14159265358979323846;

// Bilinear-transform second-order low-pass with corner fc (fraction of the
// rate) and quality q, seen at frequency f, when its two interleaved copies
// each run on every other sample: the response of H(z^2).
std::complex<double> interleavedLowPass(double f, double fc, double q)
{
    const double r = std::tan(2.0 * pi * f) / std::tan(pi * fc);
    return 1.0 / std::complex<double>(1.0 - r * r, r / q);
}

// Small-signal gain of the tone control: bass gain times the bass low-pass
// plus treble gain times (1 - treble low-pass), for knob values in dB.
double expectedGain(double trebleDb, double bassDb, double freq, double rate)
{
    const double trebleGain = std::pow(10.0, trebleDb / 20.0);
    const double bassGain = std::pow(10.0, bassDb / 20.0);
    const double trebleCorner = std::min(4410.0 * trebleGain / rate, 0.45);
    const double bassCorner = std::min(8820.0 / bassGain / rate, 0.45);
    const double f = freq / rate;
    const auto h = bassGain * interleavedLowPass(f, bassCorner, 0.2) +
                   trebleGain * (1.0 - interleavedLowPass(f, trebleCorner, 0.4));
    return std::abs(h);
}

double measuredGain(double trebleDb, double bassDb, double freq, double rate)
{
    constexpr double amplitude = 0.005; // small enough for the sine / arcsine pair to stay linear
    aw::Baxandall eq;
    eq.sampleRate = rate;
    eq.reset();
    eq.A = static_cast<float>((trebleDb + 15.0) / 30.0);
    eq.B = static_cast<float>((bassDb + 15.0) / 30.0);
    const int frames = static_cast<int>(rate);
    auto l = mix_testing::sine(freq, rate, amplitude, frames);
    auto r = l;
    double* ch[2] = {l.data(), r.data()};
    eq.process(ch, ch, frames);
    return mix_testing::amplitudeAt(l, frames / 2, frames / 2, freq, rate) / amplitude;
}

TEST(Baxandall, SmallSignalResponseMatchesTheTwoShelves)
{
    struct Case
    {
        double trebleDb, bassDb, freq, rate;
    };
    const Case cases[] = {
        {0.0, 0.0, 1000.0, 48000.0},    {12.0, 0.0, 10000.0, 48000.0}, {12.0, 0.0, 100.0, 48000.0},
        {0.0, 12.0, 100.0, 48000.0},    {0.0, 12.0, 10000.0, 48000.0}, {-15.0, 15.0, 2000.0, 44100.0},
        {15.0, -15.0, 6000.0, 96000.0}, {-9.0, -9.0, 300.0, 192000.0}, {15.0, 0.0, 20000.0, 96000.0},
    };
    for (const auto& c : cases)
    {
        const double expected = mix_testing::toDb(expectedGain(c.trebleDb, c.bassDb, c.freq, c.rate));
        const double measured = mix_testing::toDb(measuredGain(c.trebleDb, c.bassDb, c.freq, c.rate));
        EXPECT_NEAR(measured, expected, 0.02)
            << "treble " << c.trebleDb << " bass " << c.bassDb << " at " << c.freq << " Hz, " << c.rate;
    }
}

// The output parameter is a plain gain of (30C - 15) dB in front of the
// filters (0 dB at 0.5), whatever the shelves do.
TEST(Baxandall, OutputParameterIsAGainInDecibels)
{
    auto levelDb = [](float c)
    {
        aw::Baxandall eq;
        eq.sampleRate = 48000.0;
        eq.reset();
        eq.C = c;
        auto l = mix_testing::sine(1000.0, 48000.0, 0.001, 48000);
        auto r = l;
        double* ch[2] = {l.data(), r.data()};
        eq.process(ch, ch, 48000);
        return mix_testing::toDb(mix_testing::amplitudeAt(l, 24000, 24000, 1000.0, 48000.0) / 0.001);
    };
    const double unity = levelDb(0.5f);
    for (float c : {0.0f, 0.25f, 0.75f})
        EXPECT_NEAR(levelDb(c) - unity, 30.0 * c - 15.0, 0.02) << c;
}

} // namespace
