/*
 * Runs one typed suite over five record types. The params overloads turn a record's named fields
 * into a list of pointers, which setCorner and setBusy fill without knowing the type. The tests
 * build records with makeRecord, pass Stereo buffers through them and mostly compare two runs
 * sample for sample. Records carry state from call to call, so such a comparison needs both to
 * start from the same rate, seeds and settings.
 */
#include "fx/airwindows/SaturatorHarness.h"
#include "processor/fx/airwindows/Distortion.h"
#include "processor/fx/airwindows/Edge.h"
#include "processor/fx/airwindows/Grindamp.h"
#include "processor/fx/airwindows/Huge.h"
#include "processor/fx/airwindows/TapeHack2.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// Properties every one of the GRIND, DISTORTION, TAPE HACK, HUGE and EDGE
// records must keep: repeatable for a seed, finite for anything a float bus can
// carry, indifferent to in-place processing and to how the audio is cut into blocks.

using namespace saturator_test;

namespace
{

std::vector<float*> params(aw::Grindamp& r)
{
    return {&r.A, &r.B, &r.C, &r.D};
}
std::vector<float*> params(aw::Distortion& r)
{
    return {&r.A, &r.B, &r.C, &r.D};
}
std::vector<float*> params(aw::TapeHack2& r)
{
    return {&r.A, &r.B, &r.C};
}
std::vector<float*> params(aw::Huge& r)
{
    return {&r.A, &r.B};
}
std::vector<float*> params(aw::Edge& r)
{
    return {&r.A, &r.B, &r.C, &r.D, &r.E};
}

// Bit k of `corner` puts parameter k at 1, otherwise at 0.
template <typename Record>
void setCorner(Record& r, unsigned corner)
{
    // For Grindamp, corner 5 (binary 0101) puts A and C at 1, B and D at 0. Counting corners up to
    // 2 to the power of the list's size visits each combination once.
    auto list = params(r);
    for (std::size_t k = 0; k < list.size(); ++k)
        *list[k] = ((corner >> k) & 1u) != 0 ? 1.0f : 0.0f;
}

// Mid-range settings with a partial dry/wet, so every path of an algorithm runs.
template <typename Record>
void setBusy(Record& r)
{
    // The loop is bounded by the parameter list, not by this array, so the array must be at least
    // as long as the longest list, Edge's five. Huge takes just 0.8 and 0.65.
    const float values[] = {0.8f, 0.65f, 0.7f, 0.75f, 0.9f};
    auto list = params(r);
    for (std::size_t k = 0; k < list.size(); ++k)
        *list[k] = values[k];
}

bool finite(const Stereo& s)
{
    for (std::size_t i = 0; i < s.left.size(); ++i)
        if (!std::isfinite(s.left[i]) || !std::isfinite(s.right[i]))
            return false;
    return true;
}

// Equality is exact, and a NaN fails even against a NaN. A failed ASSERT leaves only this helper;
// the calling test carries on.
void expectIdentical(const Stereo& a, const Stereo& b)
{
    ASSERT_EQ(a.frames(), b.frames());
    for (std::size_t i = 0; i < a.left.size(); ++i)
    {
        ASSERT_EQ(a.left[i], b.left[i]) << "frame " << i;
        ASSERT_EQ(a.right[i], b.right[i]) << "frame " << i;
    }
}

// Music with gaps: noise, then digital silence where the input guard takes over.
Stereo noiseWithGap(int frames, std::uint32_t seed)
{
    Stereo s = noise(frames, 0.9, seed);
    // With 900 frames the gap covers 300 to 599, so sound returns after it and any state the
    // silence leaves behind can show in the last third.
    for (int i = frames / 3; i < 2 * frames / 3; ++i)
        s.left[static_cast<std::size_t>(i)] = s.right[static_cast<std::size_t>(i)] = 0.0;
    return s;
}

constexpr double rates[] = {44100.0, 96000.0, 192000.0};

} // namespace

template <typename Record>
class DistortionModelRecord : public ::testing::Test
{
};

using DistortionModelRecords =
    ::testing::Types<aw::Grindamp, aw::Distortion, aw::TapeHack2, aw::Huge, aw::Edge>;
// A record added to this list also needs a params overload, with at most five entries because of
// setBusy, and accessible reset, fpdL and fpdR members.
TYPED_TEST_SUITE(DistortionModelRecord, DistortionModelRecords);

TYPED_TEST(DistortionModelRecord, ResetSeedsBothChannelsFromTheCLibraryGenerator)
{
    TypeParam first, second;
    // reset draws from the process-wide generator, so it is seeded again before the second reset;
    // otherwise that record would continue the sequence and get other seeds.
    std::srand(4242);
    first.reset();
    std::srand(4242);
    second.reset();
    EXPECT_EQ(first.fpdL, second.fpdL);
    EXPECT_EQ(first.fpdR, second.fpdR);
    EXPECT_NE(first.fpdL, first.fpdR);
    EXPECT_GE(first.fpdL, 16386u);
    EXPECT_GE(first.fpdR, 16386u);
}

TYPED_TEST(DistortionModelRecord, SameSeedsRepeatExactlyAndEachChannelHearsItsOwnSeed)
{
    for (double rate : rates)
    {
        auto a = makeRecord<TypeParam>(rate);
        auto b = makeRecord<TypeParam>(rate);
        setBusy(a);
        setBusy(b);
        Stereo sa = noiseWithGap(900, 5u);
        Stereo sb = sa;
        processInPlace(a, sa);
        processInPlace(b, sb);
        expectIdentical(sa, sb);

        // Silence becomes the guard's noise: another left seed changes only the left output.
        auto c = makeRecord<TypeParam>(rate, 0x13579bdfu, 0x2468ace0u);
        auto d = makeRecord<TypeParam>(rate, 0x0fedcba9u, 0x2468ace0u);
        setBusy(c);
        setBusy(d);
        Stereo sc(128), sd(128);
        processInPlace(c, sc);
        processInPlace(d, sd);
        EXPECT_NE(sc.left, sd.left) << "rate " << rate;
        EXPECT_EQ(sc.right, sd.right) << "rate " << rate;
    }
}

TYPED_TEST(DistortionModelRecord, OutputIsFiniteAtEveryRateParameterCornerAndInput)
{
    constexpr int frames = 256;
    const double floatMax = std::numeric_limits<float>::max();
    const Stereo inputs[] = {
        Stereo(frames),                        // silence
        constant(frames, 1.0, -1.0),           // full scale
        noise(frames, 1.0, 11u),               // random
        noise(frames, 1e30, 12u),              // huge
        constant(frames, floatMax, -floatMax), // the loudest a float bus holds
        constant(frames, 1e-30, -1e-30),       // tiny
    };
    TypeParam probe;
    // The probe only supplies the parameter count: Huge has 4 corners, TapeHack2 8, Grindamp and
    // Distortion 16, Edge 32, each run at three rates.
    const unsigned corners = 1u << params(probe).size();
    for (double rate : rates)
        for (unsigned corner = 0; corner < corners; ++corner)
        {
            // One record runs through every input in turn, so a bad state left by
            // one input shows in the next.
            auto r = makeRecord<TypeParam>(rate);
            setCorner(r, corner);
            for (const Stereo& input : inputs)
            {
                Stereo s = input;
                processInPlace(r, s);
                ASSERT_TRUE(finite(s)) << "rate " << rate << " corner " << corner;
            }
            // The last input in the list has no successor to reveal a state it damaged, so
            // ordinary noise follows it.
            Stereo after = noise(frames, 0.5, 13u);
            processInPlace(r, after);
            ASSERT_TRUE(finite(after)) << "rate " << rate << " corner " << corner;
        }
}

TYPED_TEST(DistortionModelRecord, InPlaceEqualsSeparateBuffers)
{
    for (double rate : rates)
    {
        auto a = makeRecord<TypeParam>(rate);
        auto b = makeRecord<TypeParam>(rate);
        setBusy(a);
        setBusy(b);
        const Stereo input = noiseWithGap(700, 21u);
        Stereo inPlace = input;
        processInPlace(a, inPlace);
        // The second run needs its own record, since the first has already moved its state on by
        // 700 frames.
        expectIdentical(inPlace, processInto(b, input));
    }
}

TYPED_TEST(DistortionModelRecord, OneLongBlockEqualsTheSameAudioInPieces)
{
    for (double rate : rates)
    {
        auto whole = makeRecord<TypeParam>(rate);
        auto pieces = makeRecord<TypeParam>(rate);
        setBusy(whole);
        setBusy(pieces);
        Stereo a = noiseWithGap(1023, 31u);
        Stereo b = a;
        processInPlace(whole, a);
        int from = 0;
        // The lengths add up to 1023, the whole buffer, and include an empty block that must
        // change nothing. The silent gap, frames 341 to 681, starts inside the 300-frame piece and
        // ends inside the last one, so neither edge falls on a block boundary.
        for (int length : {1, 2, 3, 5, 64, 0, 129, 300, 519})
        {
            processInPlace(pieces, b, from, length);
            from += length;
        }
        ASSERT_EQ(from, a.frames());
        expectIdentical(a, b);
    }
}

TYPED_TEST(DistortionModelRecord, ResetForgetsEverythingButTheParameters)
{
    for (double rate : rates)
    {
        auto fresh = makeRecord<TypeParam>(rate);
        auto used = makeRecord<TypeParam>(rate, 77u, 78u);
        setBusy(fresh);
        setBusy(used);
        Stereo history = noise(2000, 1.0, 41u);
        processInPlace(used, history);

        used.reset();
        // reset has just drawn new random seeds, so they are overwritten with those of the fresh
        // record, which must not have processed anything yet. The parameters are not set again:
        // reset has to leave them alone.
        used.fpdL = fresh.fpdL;
        used.fpdR = fresh.fpdR;
        Stereo a = noiseWithGap(600, 42u);
        Stereo b = a;
        processInPlace(fresh, a);
        processInPlace(used, b);
        expectIdentical(a, b);
    }
}
