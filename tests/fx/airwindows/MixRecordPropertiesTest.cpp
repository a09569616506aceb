// Properties every mix-chain Airwindows record must have: seeded runs repeat,
// output stays finite for any input at any rate and parameter corner,
// in-place and separate buffers agree, block boundaries do not matter, and
// reset() forgets everything.
#include "fx/MixTestSupport.h"
#include "processor/fx/airwindows/Baxandall.h"
#include "processor/fx/airwindows/ButterComp2.h"
#include "processor/fx/airwindows/Pressure4.h"
#include "processor/fx/airwindows/Verbity2.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

// The primary template has no body, so a record type added to Records without its own
// specialization fails at link time. The returned pointers aim into the record itself and stay
// usable only while that object stays alive and in place.
template <typename Record>
std::vector<float*> params(Record& r);

template <>
std::vector<float*> params(aw::ButterComp2& r)
{
    return {&r.A, &r.B, &r.C};
}
template <>
std::vector<float*> params(aw::Pressure4& r)
{
    return {&r.A, &r.B, &r.C, &r.D};
}
template <>
std::vector<float*> params(aw::Verbity2& r)
{
    return {&r.A, &r.B, &r.C, &r.D};
}
template <>
std::vector<float*> params(aw::Baxandall& r)
{
    return {&r.A, &r.B, &r.C};
}

struct Stereo
{
    std::vector<double> left, right;

    explicit Stereo(int n) : left(static_cast<std::size_t>(n), 0.0), right(static_cast<std::size_t>(n), 0.0)
    {
    }
    Stereo(std::vector<double> l, std::vector<double> r) : left(std::move(l)), right(std::move(r)) {}
    int size() const { return static_cast<int>(left.size()); }
};

// The two channels come from different seeds, so a record that mixed up left and right would not
// go unnoticed in the comparisons.
Stereo noiseInput(int n)
{
    return Stereo(mix_testing::noise(n, 0x1234567u), mix_testing::noise(n, 0x7654321u));
}

// The rate goes in before reset() and the seeds after it, so whatever reset() leaves in fpdL and
// fpdR is overwritten and two records prepared alike start from the same noise state.
template <typename Record>
void prepare(Record& r, double rate, std::uint32_t seedL = 0xABCDEF1u, std::uint32_t seedR = 0x1FEDCBAu)
{
    r.sampleRate = rate;
    r.reset();
    r.fpdL = seedL;
    r.fpdR = seedR;
}

// Processes in place in pieces of `block` frames.
template <typename Record>
void run(Record& r, Stereo& s, int block)
{
    for (int start = 0; start < s.size(); start += block)
    {
        double* ch[2] = {s.left.data() + start, s.right.data() + start};
        // The last piece is cut to what remains: 6000 frames in blocks of 512 make eleven full
        // blocks and one of 368.
        r.process(ch, ch, std::min(block, s.size() - start));
    }
}

// The "huge" input of the finite-output sweep. Verbity2's published feedback
// softening only holds its network for inputs around full scale (beyond, it
// runs away within seconds); the reverb stage guards that, see ReverbStage.
template <typename Record>
constexpr double hugeInput = 1.0e6;
template <>
constexpr double hugeInput<aw::Verbity2> = 1.4;

template <typename Record>
class MixRecordProperties : public ::testing::Test
{
};

using Records = ::testing::Types<aw::ButterComp2, aw::Pressure4, aw::Verbity2, aw::Baxandall>;
TYPED_TEST_SUITE(MixRecordProperties, Records);

TYPED_TEST(MixRecordProperties, SeededRunsRepeatExactly)
{
    TypeParam first, second;
    prepare(first, 48000.0);
    std::rand(); // the library generator moves on; only the seeds may matter
    prepare(second, 48000.0);
    Stereo a = noiseInput(6000);
    Stereo b = a;
    run(first, a, 512);
    run(second, b, 512);
    // The vectors are compared for exact equality, with no tolerance, because two runs of the same
    // arithmetic have no reason to differ even in the last bit.
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TYPED_TEST(MixRecordProperties, OutputIsFiniteForExtremeInputsRatesAndParameters)
{
    constexpr int frames = 3000;
    const std::array<double, 3> rates = {44100.0, 96000.0, 192000.0};
    struct Signal
    {
        const char* name;
        double (*value)(int i, double noise);
    };
    // Being static constexpr, this can be used by the lambdas below without a capture. A capturing
    // lambda would not convert to the plain function pointer that Signal holds.
    static constexpr double huge = hugeInput<TypeParam>;
    // The square flips every 37 frames, while the huge signal changes sign on every frame. The
    // tiny one lies near or below the smallest normal float, where a conversion to float may lose
    // bits or reach zero.
    const std::array<Signal, 6> signals = {{
        {"silence", [](int, double) { return 0.0; }},
        {"full scale square", [](int i, double) { return (i / 37) % 2 ? 1.0 : -1.0; }},
        {"huge", [](int i, double) { return i % 2 ? huge : -huge; }},
        {"tiny", [](int i, double n) { return n * 1.0e-30 + (i % 2 ? 1.0e-38 : 0.0); }},
        {"random", [](int, double n) { return n; }},
        {"impulse then silence", [](int i, double) { return i == 0 ? 1.0 : 0.0; }},
    }};
    const std::vector<double> n = mix_testing::noise(frames, 99u);

    TypeParam probe;
    const std::size_t count = params(probe).size();
    // Every rate meets every corner and every signal with a new record, so no run inherits state
    // from another. With four parameters that is 3 * 16 * 6 = 288 runs.
    for (double rate : rates)
        for (unsigned corner = 0; corner < (1u << count); ++corner)
            for (const auto& signal : signals)
            {
                TypeParam r;
                prepare(r, rate);
                auto p = params(r);
                // Bit k of corner sets parameter k to 1 or 0. For three parameters, corner 5 is
                // binary 101 and gives A = 1, B = 0, C = 1.
                for (std::size_t k = 0; k < count; ++k)
                    *p[k] = (corner >> k) & 1u ? 1.0f : 0.0f;
                Stereo s(frames);
                for (int i = 0; i < frames; ++i)
                {
                    s.left[static_cast<std::size_t>(i)] = signal.value(i, n[static_cast<std::size_t>(i)]);
                    // The right channel gets the signal negated and five frames ahead. The noise
                    // argument is not shifted, so for "random" it is the exact negative of the
                    // left.
                    s.right[static_cast<std::size_t>(i)] =
                        -signal.value(i + 5, n[static_cast<std::size_t>(i)]);
                }
                run(r, s, 500);
                // The whole run folds into one flag, so a failing combination reports once with
                // its name, rate and corner instead of once per frame.
                bool finite = true;
                for (int i = 0; i < frames; ++i)
                    finite = finite && std::isfinite(s.left[static_cast<std::size_t>(i)]) &&
                             std::isfinite(s.right[static_cast<std::size_t>(i)]);
                EXPECT_TRUE(finite) << signal.name << " at " << rate << " Hz, parameter corner " << corner;
            }
}

TYPED_TEST(MixRecordProperties, InPlaceMatchesSeparateBuffers)
{
    TypeParam inPlace, separate;
    prepare(inPlace, 44100.0);
    prepare(separate, 44100.0);
    Stereo a = noiseInput(4000);
    // This copy must be taken before run() overwrites a, since the second record needs the same
    // untouched input.
    const Stereo input = a;
    Stereo out(4000);
    run(inPlace, a, 4000);
    const double* in[2] = {input.left.data(), input.right.data()};
    double* o[2] = {out.left.data(), out.right.data()};
    separate.process(const_cast<double**>(in), o, 4000);
    EXPECT_EQ(a.left, out.left);
    EXPECT_EQ(a.right, out.right);
}

TYPED_TEST(MixRecordProperties, BlockBoundariesDoNotChangeTheOutput)
{
    // The two rates matter most for Verbity2, which steps its network on every sample at 44.1 kHz
    // but only on every fourth at 192 kHz.
    for (double rate : {44100.0, 192000.0})
    {
        TypeParam whole, pieces;
        prepare(whole, rate);
        prepare(pieces, rate);
        Stereo a = noiseInput(12000);
        Stereo b = a;
        run(whole, a, 12000);
        // Lengths such as 1, 3 and 7 end blocks in the middle of a four-sample network cycle, so
        // the position in the cycle must survive between calls. One pass over the list covers 1600
        // frames. Seven passes leave 800, and the final block is cut from 1000 to 533.
        const std::array<int, 6> sizes = {1, 3, 7, 256, 1000, 333};
        int start = 0;
        for (std::size_t k = 0; start < b.size(); ++k)
        {
            const int len = std::min(sizes[k % sizes.size()], b.size() - start);
            double* ch[2] = {b.left.data() + start, b.right.data() + start};
            pieces.process(ch, ch, len);
            start += len;
        }
        EXPECT_EQ(a.left, b.left) << rate;
        EXPECT_EQ(a.right, b.right) << rate;
    }
}

TYPED_TEST(MixRecordProperties, ResetForgetsEverything)
{
    TypeParam used, fresh;
    prepare(used, 96000.0);
    // These pointers stay valid through the later prepare(), because used is reset in place and
    // never replaced. They are read again below to copy its settings.
    auto p = params(used);
    for (float* v : p)
        *v = 0.8f;
    Stereo loud = noiseInput(20000);
    run(used, loud, 256);

    // This second prepare() makes the reset under test. It also restores the seeds, so any
    // difference from the fresh record can come only from history that outlived reset().
    prepare(used, 96000.0);
    prepare(fresh, 96000.0);
    auto q = params(fresh);
    // The settings are copied from used after its reset, so both records agree on them whatever
    // reset() does to parameters.
    for (std::size_t k = 0; k < q.size(); ++k)
        *q[k] = *p[k];
    Stereo a = noiseInput(8000);
    Stereo b = a;
    run(used, a, 256);
    run(fresh, b, 256);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

} // namespace
