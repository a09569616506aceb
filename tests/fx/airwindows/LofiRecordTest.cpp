#include "../LofiTestSupport.h"
#include "processor/fx/airwindows/DeRez3.h"
#include "processor/fx/airwindows/Deckwrecka.h"
#include "processor/fx/airwindows/TapeDust.h"
#include "processor/fx/airwindows/ToVinyl4.h"
#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <iterator>
#include <type_traits>
#include <vector>

using namespace lofi_testing;

namespace
{

// What the generic tests need to know about each record.
template <typename R>
struct RecordTraits;

template <>
struct RecordTraits<aw::DeRez3>
{
    static std::vector<float*> params(aw::DeRez3& r) { return {&r.A, &r.B, &r.C}; }
    static constexpr bool rampsPerBlock = true; // rate, bits and wet move across each block
    static constexpr bool staysFiniteOnHugeInput = true;
};
template <>
struct RecordTraits<aw::Deckwrecka>
{
    static std::vector<float*> params(aw::Deckwrecka& r) { return {&r.A}; }
    static constexpr bool rampsPerBlock = false;
    // Its cubic head-bump integrators overshoot and diverge once one step
    // exceeds about sqrt(2 / 0.01): input far beyond full scale overflows, as
    // in the published algorithm (the lo-fi bus restarts the record then).
    static constexpr bool staysFiniteOnHugeInput = false;
};
template <>
struct RecordTraits<aw::TapeDust>
{
    static std::vector<float*> params(aw::TapeDust& r) { return {&r.A, &r.B}; }
    static constexpr bool rampsPerBlock = false;
    static constexpr bool staysFiniteOnHugeInput = true;
};
template <>
struct RecordTraits<aw::ToVinyl4>
{
    static std::vector<float*> params(aw::ToVinyl4& r) { return {&r.A, &r.B, &r.C, &r.D}; }
    static constexpr bool rampsPerBlock = false;
    static constexpr bool staysFiniteOnHugeInput = true;
};

struct Stereo
{
    std::vector<double> l, r;
    explicit Stereo(int n) : l(static_cast<std::size_t>(n)), r(static_cast<std::size_t>(n)) {}
};

template <typename R>
R makeRecord(double rate, float value, std::uint32_t seedL = 0x1111u, std::uint32_t seedR = 0x2222u)
{
    R r;
    r.sampleRate = rate;
    r.reset();
    r.fpdL = seedL;
    r.fpdR = seedR;
    for (float* p : RecordTraits<R>::params(r))
        *p = value;
    return r;
}

template <typename R>
void runInPlace(R& r, Stereo& s, int start, int count)
{
    double* ch[2] = {s.l.data() + start, s.r.data() + start};
    r.process(ch, ch, count);
}

Stereo testSignal(int n, std::uint32_t seed)
{
    Stereo s(n);
    s.l = noise<double>(n, seed, 0.8);
    s.r = noise<double>(n, seed ^ 0x5A5A5A5Au, 0.8);
    return s;
}

template <typename R>
class LofiRecord : public ::testing::Test
{
};

using LofiRecords = ::testing::Types<aw::DeRez3, aw::Deckwrecka, aw::TapeDust, aw::ToVinyl4>;
TYPED_TEST_SUITE(LofiRecord, LofiRecords);

TYPED_TEST(LofiRecord, SameSeedsGiveSameOutputAndOtherSeedsDifferWhereNoiseIsHeard)
{
    constexpr int n = 4096;
    auto a = makeRecord<TypeParam>(48000.0, 0.7f);
    auto b = makeRecord<TypeParam>(48000.0, 0.7f);
    auto c = makeRecord<TypeParam>(48000.0, 0.7f, 0x9999u, 0x7777u);
    Stereo sa = testSignal(n, 0x1234u), sb = sa, sc = sa;
    runInPlace(a, sa, 0, n);
    runInPlace(b, sb, 0, n);
    runInPlace(c, sc, 0, n);
    EXPECT_EQ(sa.l, sb.l);
    EXPECT_EQ(sa.r, sb.r);
    EXPECT_EQ(a.fpdL, b.fpdL);
    EXPECT_NE(a.fpdL, 0x1111u) << "the noise state advances every sample";
    // Wreck and dust draw their randomness from the noise states.
    const bool noisy = std::is_same_v<TypeParam, aw::Deckwrecka> || std::is_same_v<TypeParam, aw::TapeDust>;
    if (noisy)
    {
        EXPECT_NE(sa.l, sc.l);
    }
}

TYPED_TEST(LofiRecord, OutputStaysFiniteAcrossRatesParameterExtremesAndInputs)
{
    constexpr int n = 2048;
    const double rates[] = {44100.0, 96000.0, 192000.0};
    struct Input
    {
        const char* name;
        double level; // 0 = silence; negative = alternating full-scale steps
    };
    const Input inputs[] = {{"silence", 0.0},           {"tiny", 1e-30}, {"noise", 1.0},
                            {"full-scale steps", -1.0}, {"hot", 8.0},    {"huge", 1e6}};
    for (double rate : rates)
    {
        TypeParam probe;
        const auto count = RecordTraits<TypeParam>::params(probe).size();
        for (unsigned mask = 0; mask < (1u << count); ++mask)
            for (const auto& in : inputs)
            {
                if (in.level > 1e3 && !RecordTraits<TypeParam>::staysFiniteOnHugeInput)
                    continue;
                TypeParam r = makeRecord<TypeParam>(rate, 0.0f);
                const auto params = RecordTraits<TypeParam>::params(r);
                for (std::size_t k = 0; k < count; ++k)
                    *params[k] = (mask >> k) & 1u ? 1.0f : 0.0f;
                Stereo s(n);
                for (int i = 0; i < n; ++i)
                {
                    const auto idx = static_cast<std::size_t>(i);
                    if (in.level < 0.0)
                        s.l[idx] = s.r[idx] = (i / 37) % 2 ? 1.0 : -1.0;
                    else
                    {
                        s.l[idx] = in.level * (((i * 7919) % 2003) / 1001.5 - 1.0);
                        s.r[idx] = -s.l[idx];
                    }
                }
                for (int block = 0; block < 4; ++block)
                    runInPlace(r, s, block * (n / 4), n / 4);
                ASSERT_TRUE(allFinite(s.l) && allFinite(s.r))
                    << "rate " << rate << " mask " << mask << " input " << in.name;
            }
    }
}

TYPED_TEST(LofiRecord, InPlaceEqualsSeparateBuffers)
{
    constexpr int n = 3000;
    auto a = makeRecord<TypeParam>(44100.0, 0.6f);
    auto b = makeRecord<TypeParam>(44100.0, 0.6f);
    Stereo in = testSignal(n, 0xBEEFu);
    Stereo inPlace = in;
    Stereo out(n);
    runInPlace(a, inPlace, 0, n);
    double* src[2] = {in.l.data(), in.r.data()};
    double* dst[2] = {out.l.data(), out.r.data()};
    b.process(src, dst, n);
    EXPECT_EQ(inPlace.l, out.l);
    EXPECT_EQ(inPlace.r, out.r);
    EXPECT_EQ(in.l, testSignal(n, 0xBEEFu).l) << "separate input must stay untouched";
}

TYPED_TEST(LofiRecord, StateCarriesAcrossBlocks)
{
    constexpr int n = 4000;
    const int cuts[] = {0, 1, 257, 1000, 2999, n};
    auto whole = makeRecord<TypeParam>(96000.0, 0.65f);
    auto pieces = makeRecord<TypeParam>(96000.0, 0.65f);
    Stereo a = testSignal(n, 0x4242u), b = a;
    // A first block brings any per-block ramp to its target before comparing.
    Stereo warm = testSignal(512, 0x77u), warm2 = warm;
    runInPlace(whole, warm, 0, 512);
    runInPlace(pieces, warm2, 0, 512);
    runInPlace(whole, a, 0, n);
    for (std::size_t k = 0; k + 1 < std::size(cuts); ++k)
        runInPlace(pieces, b, cuts[k], cuts[k + 1] - cuts[k]);
    for (std::size_t i = 0; i < a.l.size(); ++i)
    {
        if (RecordTraits<TypeParam>::rampsPerBlock)
        {
            // Steady controls still pass through the block interpolation, which may round differently.
            ASSERT_NEAR(a.l[i], b.l[i], 1e-9) << i;
            ASSERT_NEAR(a.r[i], b.r[i], 1e-9) << i;
        }
        else
        {
            ASSERT_EQ(a.l[i], b.l[i]) << i;
            ASSERT_EQ(a.r[i], b.r[i]) << i;
        }
    }
}

TYPED_TEST(LofiRecord, ResetClearsHistory)
{
    constexpr int n = 2048;
    auto fresh = makeRecord<TypeParam>(48000.0, 0.8f);
    auto used = makeRecord<TypeParam>(48000.0, 0.8f);
    Stereo junk = testSignal(n, 0x31u);
    runInPlace(used, junk, 0, n);
    used.reset();
    used.fpdL = 0x1111u;
    used.fpdR = 0x2222u;
    Stereo a = testSignal(n, 0x99u), b = a;
    runInPlace(fresh, a, 0, n);
    runInPlace(used, b, 0, n);
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.r, b.r);
}

// ---- Behaviour of each algorithm ----

TEST(DeRez3Record, ZeroWetPassesTheInputOnceTheRampHasArrived)
{
    constexpr int n = 256;
    auto r = makeRecord<aw::DeRez3>(44100.0, 1.0f);
    r.A = 0.3f;
    r.B = 0.2f;
    Stereo settle = testSignal(n, 1u);
    runInPlace(r, settle, 0, n);

    // The block that moves C from 1 to 0 crossfades: its last sample is fully dry.
    r.C = 0.0f;
    Stereo ramp = testSignal(n, 2u);
    const Stereo rampIn = ramp;
    runInPlace(r, ramp, 0, n);
    EXPECT_NE(ramp.l[0], rampIn.l[0]);
    EXPECT_EQ(ramp.l[n - 1], rampIn.l[n - 1]);

    Stereo steady = testSignal(n, 3u);
    const Stereo steadyIn = steady;
    runInPlace(r, steady, 0, n);
    EXPECT_EQ(steady.l, steadyIn.l);
    EXPECT_EQ(steady.r, steadyIn.r);
}

TEST(DeRez3Record, WordLengthAndHoldRateFollowTheControls)
{
    constexpr int n = 4096;
    // B = 0 is one bit: the input rounds to halves, and at full rate the
    // output averages two neighbours, so it lands on quarters.
    auto oneBit = makeRecord<aw::DeRez3>(44100.0, 1.0f);
    oneBit.B = 0.0f;
    Stereo warm = testSignal(n, 5u);
    runInPlace(oneBit, warm, 0, n);
    Stereo s = testSignal(n, 6u);
    runInPlace(oneBit, s, 0, n);
    for (double y : s.l)
        ASSERT_NEAR(y * 4.0, std::round(y * 4.0), 1e-9) << y;

    // A = 0.5 holds a new value every 1 / 0.125 = 8 samples at 44.1 kHz
    // (every 16 at 88.2 kHz). The reconstruction spans the last three held
    // values, so a step reaches its new level between two and three holds
    // after it arrives.
    for (double rate : {44100.0, 88200.0})
    {
        auto slow = makeRecord<aw::DeRez3>(rate, 1.0f);
        slow.A = 0.5f;
        Stereo zeros(n);
        runInPlace(slow, zeros, 0, n);
        runInPlace(slow, zeros, 0, n);
        Stereo step(n);
        std::fill(step.l.begin(), step.l.end(), 0.5);
        std::fill(step.r.begin(), step.r.end(), 0.5);
        runInPlace(slow, step, 0, n);
        const int hold = static_cast<int>(8 * rate / 44100.0);
        int reached = -1;
        for (int i = 0; i < n && reached < 0; ++i)
            if (std::fabs(step.l[static_cast<std::size_t>(i)] - 0.5) < 1e-4)
                reached = i;
        EXPECT_GT(reached, 2 * hold) << rate;
        EXPECT_LE(reached, 3 * hold) << rate;
    }
}

TEST(DeckwreckaRecord, ZeroWreckIsTransparentAndFullWreckIsBounded)
{
    constexpr int n = 8192;
    auto clean = makeRecord<aw::Deckwrecka>(48000.0, 0.0f);
    Stereo s = testSignal(n, 11u);
    const Stereo in = s;
    runInPlace(clean, s, 0, n);
    EXPECT_EQ(s.l, in.l);
    EXPECT_EQ(s.r, in.r);

    // The dry part is kept at 1 - A² and the head bump comes in at A²: right
    // after silence the bump holds only this sample's input times a noise of
    // at most A², so an impulse of 0.5 at A = 0.5 leaves between 0.375 and
    // 0.375 + 0.25 x 0.5 x 0.25.
    auto half = makeRecord<aw::Deckwrecka>(48000.0, 0.5f);
    Stereo impulse(512);
    impulse.l[300] = impulse.r[300] = 0.5;
    runInPlace(half, impulse, 0, 512);
    EXPECT_GE(impulse.l[300], 0.375);
    EXPECT_LE(impulse.l[300], 0.375 + 0.25 * 0.5 * 0.25);

    // At A = 1 the dry part is gone and only the sine-clipped head bump is heard.
    auto full = makeRecord<aw::Deckwrecka>(48000.0, 1.0f);
    Stereo loud = testSignal(n, 12u);
    for (auto& x : loud.l)
        x *= 4.0;
    runInPlace(full, loud, 0, n);
    double peak = 0.0;
    for (double y : loud.l)
        peak = std::max(peak, std::fabs(y));
    EXPECT_LE(peak, 1.0);
    EXPECT_GT(peak, 0.05);
}

TEST(TapeDustRecord, ScalesTheInputByTheMeanInverseOfItsRandomDepth)
{
    constexpr int n = 200000;
    auto off = makeRecord<aw::TapeDust>(44100.0, 0.0f);
    off.B = 1.0f;
    Stereo s = testSignal(2048, 21u);
    const Stereo in = s;
    runInPlace(off, s, 0, 2048);
    EXPECT_EQ(s.l, in.l) << "A = 0 leaves the signal alone";

    // At A = 1 the depth is uniform in [3, 8]: a constant input comes out
    // scaled by the mean of 1 / depth, ln(8 / 3) / 5, plus a sign-flipping
    // noise of at most 0.01 * (1 - |x|).
    auto full = makeRecord<aw::TapeDust>(44100.0, 1.0f);
    Stereo dc(n);
    std::fill(dc.l.begin(), dc.l.end(), 0.5);
    std::fill(dc.r.begin(), dc.r.end(), 0.5);
    runInPlace(full, dc, 0, n);
    double sum = 0.0;
    for (double y : dc.l)
    {
        ASSERT_GE(y, 0.5 / 8.0 - 0.005 - 1e-12);
        ASSERT_LE(y, 0.5 / 3.0 + 0.005 + 1e-12);
        sum += y;
    }
    EXPECT_NEAR(sum / n, 0.5 * std::log(8.0 / 3.0) / 5.0, 0.002);
}

// With C = 0 the limiter is off. For mono input the side is zero and the
// left output is the mid path: the high-pass cascade (each stage
// s = s (1 - a_k) + x a_k, x -= s) followed by two groove-wear passes. Each
// pass takes G = (1 - z^-1)(1 - S) of its input, S being the wear average;
// the second pass reads the first one's output but both corrections come off
// the signal, so the wear part is (1 - G)^2. D = 0 makes S = 1: no wear.
TEST(ToVinyl4Record, MonoInputSeesTheHighPassCascadeAndTheGrooveWear)
{
    constexpr double rate = 44100.0;
    constexpr int n = 88200;
    struct Case
    {
        float a, d;
        double freq;
    };
    const Case cases[] = {{1.0f, 0.0f, 40.0},     {1.0f, 0.0f, 300.0},  {0.203419f, 0.0f, 15.0},
                          {0.6f, 0.0f, 1000.0},   {0.0f, 0.5f, 4000.0}, {0.0f, 1.0f, 8000.0},
                          {0.3f, 0.064f, 12000.0}};
    for (const auto& c : cases)
    {
        auto r = makeRecord<aw::ToVinyl4>(rate, 0.0f);
        r.A = c.a;
        r.B = 1.0f;
        r.D = c.d;
        Stereo s(n);
        s.l = sine<double>(c.freq, rate, 0.5, n);
        s.r = s.l;
        runInPlace(r, s, 0, n);

        const std::complex<double> z1 = std::polar(1.0, -twoPi * c.freq / rate);
        double amount = (static_cast<double>(c.a * c.a) * 290.0 + 10.0) / 50000.0;
        std::complex<double> h = 1.0;
        for (int k = 0; k < aw::ToVinyl4::highPassStages; ++k)
        {
            amount *= 0.992;
            h *= 1.0 - amount / (1.0 - (1.0 - amount) * z1);
        }
        const double span = static_cast<double>(c.d) * 9.0 + 1.0;
        std::complex<double> average = 0.0;
        std::complex<double> delay = 1.0;
        for (int k = 0; k < aw::ToVinyl4::wearTaps; ++k)
        {
            average += std::clamp(span - k, 0.0, 1.0) / span * delay;
            delay *= z1;
        }
        const std::complex<double> taken = (1.0 - z1) * (1.0 - average);
        h *= (1.0 - taken) * (1.0 - taken);

        // The second half holds one second: whole cycles of every test frequency.
        const double measured = std::abs(phasorAt(s.l, n / 2, n / 2, c.freq, rate));
        EXPECT_NEAR(measured / 0.5, std::abs(h), 0.01 * std::abs(h) + 1e-4)
            << "A " << c.a << ", D " << c.d << " at " << c.freq << " Hz";
        EXPECT_NEAR(s.l[n - 1], s.r[n - 1], 1e-12) << "no side signal appears";
    }
}

TEST(ToVinyl4Record, HypersonicLimiterSmoothsOnlySharpSlopes)
{
    constexpr double rate = 44100.0;
    constexpr int n = 44100;
    auto level = [&](float limiter, double freq)
    {
        auto r = makeRecord<aw::ToVinyl4>(rate, 0.0f);
        r.C = limiter;
        Stereo s(n);
        s.l = sine<double>(freq, rate, 0.9, n);
        s.r = s.l;
        runInPlace(r, s, 0, n);
        return rms(s.l, n / 2, n / 2);
    };
    EXPECT_NEAR(level(1.0f, 200.0), level(0.0f, 200.0), 0.002);
    EXPECT_LT(level(1.0f, 15000.0), 0.8 * level(0.0f, 15000.0));
}

} // namespace
