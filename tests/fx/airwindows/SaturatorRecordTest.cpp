#include "fx/airwindows/SaturatorHarness.h"
#include "processor/fx/airwindows/Density2.h"
#include "processor/fx/airwindows/Drive.h"
#include "processor/fx/airwindows/Fracture2.h"
#include "processor/fx/airwindows/Spiral2.h"
#include "processor/fx/airwindows/Tube2.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace saturator_test;

namespace
{

// The parameters of each record, so a test can sweep them.
std::vector<float*> params(aw::Drive& r)
{
    return {&r.A, &r.B, &r.C, &r.D};
}
std::vector<float*> params(aw::Density2& r)
{
    return {&r.A, &r.B, &r.C, &r.D};
}
std::vector<float*> params(aw::Spiral2& r)
{
    return {&r.A, &r.B, &r.C, &r.D, &r.E};
}
std::vector<float*> params(aw::Tube2& r)
{
    return {&r.A, &r.B};
}
std::vector<float*> params(aw::Fracture2& r)
{
    return {&r.A, &r.B, &r.C, &r.D, &r.E};
}

// Sets every parameter from the bits of `combination`: bit k set gives 1, clear gives 0.
template <typename Record>
void setExtremes(Record& r, unsigned combination)
{
    auto list = params(r);
    for (std::size_t k = 0; k < list.size(); ++k)
        *list[k] = (combination >> k) & 1u ? 1.0f : 0.0f;
}

// Settings in the middle of every range, where each algorithm does real work.
template <typename Record>
void setWorking(Record& r)
{
    const float values[] = {0.7f, 0.35f, 0.9f, 0.8f, 0.85f};
    auto list = params(r);
    for (std::size_t k = 0; k < list.size(); ++k)
        *list[k] = values[k];
}

bool allFinite(const Stereo& s)
{
    for (std::size_t i = 0; i < s.left.size(); ++i)
        if (!std::isfinite(s.left[i]) || !std::isfinite(s.right[i]))
            return false;
    return true;
}

void expectSame(const Stereo& a, const Stereo& b, double tolerance)
{
    ASSERT_EQ(a.frames(), b.frames());
    for (std::size_t i = 0; i < a.left.size(); ++i)
    {
        ASSERT_NEAR(a.left[i], b.left[i], tolerance) << "frame " << i;
        ASSERT_NEAR(a.right[i], b.right[i], tolerance) << "frame " << i;
    }
}

const double rates[] = {44100.0, 96000.0, 192000.0};

} // namespace

template <typename Record>
class SaturatorRecord : public ::testing::Test
{
};

using SaturatorRecords = ::testing::Types<aw::Drive, aw::Density2, aw::Spiral2, aw::Tube2, aw::Fracture2>;
TYPED_TEST_SUITE(SaturatorRecord, SaturatorRecords);

TYPED_TEST(SaturatorRecord, ResetDrawsSeedsFromTheCLibraryGenerator)
{
    TypeParam a, b;
    std::srand(77);
    a.reset();
    std::srand(77);
    b.reset();
    EXPECT_EQ(a.fpdL, b.fpdL);
    EXPECT_EQ(a.fpdR, b.fpdR);
    EXPECT_NE(a.fpdL, a.fpdR);
    EXPECT_GE(a.fpdL, 16386u);
    EXPECT_GE(a.fpdR, 16386u);
}

TYPED_TEST(SaturatorRecord, SeededRunsAreIdenticalAndTheSeedReachesQuietInput)
{
    for (double rate : rates)
    {
        auto a = makeRecord<TypeParam>(rate);
        auto b = makeRecord<TypeParam>(rate);
        setWorking(a);
        setWorking(b);
        Stereo sa = noise(600, 0.8);
        for (std::size_t i = 200; i < 400; ++i)
            sa.left[i] = sa.right[i] = 0.0; // a silent stretch feeds the guard
        Stereo sb = sa;
        processInPlace(a, sa);
        processInPlace(b, sb);
        expectSame(sa, sb, 0.0);

        // Silence is replaced by the noise state, channel by channel.
        auto c = makeRecord<TypeParam>(rate, 0xdeadbeefu, 0xdeadbeefu);
        auto d = makeRecord<TypeParam>(rate, 0x0badf00du, 0xdeadbeefu);
        Stereo sc(64), sd(64);
        processInPlace(c, sc);
        processInPlace(d, sd);
        EXPECT_NE(sc.left, sd.left) << "rate " << rate;
        EXPECT_EQ(sc.right, sd.right) << "rate " << rate;
    }
}

TYPED_TEST(SaturatorRecord, OutputStaysFiniteForAnyInputRateAndParameterExtreme)
{
    constexpr int frames = 256;
    const double floatMax = std::numeric_limits<float>::max();
    const Stereo inputs[] = {
        Stereo(frames),                        // silence
        constant(frames, 1.0, -1.0),           // full scale
        noise(frames, 1.0),                    // random
        noise(frames, 1e30),                   // huge
        constant(frames, floatMax, -floatMax), // the largest a float bus can hold
        constant(frames, 1e-30, -1e-30),       // tiny
    };
    TypeParam probe;
    const unsigned combinations = 1u << params(probe).size();
    for (double rate : rates)
        for (unsigned combination = 0; combination < combinations; ++combination)
            for (const auto& input : inputs)
            {
                auto r = makeRecord<TypeParam>(rate);
                setExtremes(r, combination);
                Stereo s = input;
                processInPlace(r, s);
                processInPlace(r, s); // a second block, from the first one's output
                ASSERT_TRUE(allFinite(s)) << "rate " << rate << " parameters " << combination;
            }
}

TYPED_TEST(SaturatorRecord, InPlaceMatchesSeparateBuffers)
{
    auto a = makeRecord<TypeParam>(48000.0);
    auto b = makeRecord<TypeParam>(48000.0);
    setWorking(a);
    setWorking(b);
    const Stereo input = noise(512, 0.9);
    Stereo inPlace = input;
    processInPlace(a, inPlace);
    expectSame(inPlace, processInto(b, input), 0.0);
}

TYPED_TEST(SaturatorRecord, StateCarriesAcrossBlocks)
{
    auto whole = makeRecord<TypeParam>(96000.0);
    auto pieces = makeRecord<TypeParam>(96000.0);
    setWorking(whole);
    setWorking(pieces);
    // A first block with the same settings, so that a record that glides its
    // parameters across a block starts from settled values.
    Stereo warm = noise(128, 0.5, 7u);
    Stereo warmCopy = warm;
    processInPlace(whole, warm);
    processInPlace(pieces, warmCopy);

    Stereo a = noise(512, 0.9);
    Stereo b = a;
    processInPlace(whole, a);
    int from = 0;
    for (int length : {1, 7, 64, 100, 340})
    {
        processInPlace(pieces, b, from, length);
        from += length;
    }
    ASSERT_EQ(from, 512);
    // Gliding parameters are recomputed per block, so they may differ in the
    // last bits; everything else matches exactly.
    expectSame(a, b, 1e-12);
}

TYPED_TEST(SaturatorRecord, ResetClearsEveryHistory)
{
    auto fresh = makeRecord<TypeParam>(44100.0);
    auto used = makeRecord<TypeParam>(44100.0, 99u, 98u);
    setWorking(fresh);
    setWorking(used);
    Stereo junk = noise(1001, 1.0, 3u); // odd, so an alternating flag ends flipped
    processInPlace(used, junk);

    used.reset();
    used.fpdL = fresh.fpdL;
    used.fpdR = fresh.fpdR;
    Stereo a = noise(300, 0.7);
    Stereo b = a;
    processInPlace(fresh, a);
    processInPlace(used, b);
    expectSame(a, b, 0.0);
}
