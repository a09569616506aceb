/*
 * Compares two ways of turning the parameter tree into engine values: one set of references kept
 * through the whole test, and another bound anew for each block. Each case lists the changes of
 * successive blocks; the test applies them, optionally restores a state or prepares the processor
 * again, takes both snapshots and requires equal results. A last test pins levelToGain itself,
 * because two snapshots made with the same conversion would agree even if it were wrong.
 */
#include "processor/state/ParamSnapshot.h"
#include "processor/host/OfflineHost.h"
#include "processor/state/ParameterLayout.h"
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The snapshot keeps the conversions of the last block and converts again
// only what changed; whatever changes between blocks, it must come out as a
// fresh conversion of every parameter would.
namespace
{

// Gains and tunings are compared by bits, since a kept result must be the very same number, not
// just a close one.
std::uint32_t bitsOf(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The fields the snapshot converts (the rest are copied as they are).
void expectSamePads(const std::array<zv::PadParams, 16>& kept, const std::array<zv::PadParams, 16>& fresh)
{
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        SCOPED_TRACE("pad " + std::to_string(i + 1));
        EXPECT_EQ(bitsOf(kept[i].gain), bitsOf(fresh[i].gain));
        EXPECT_EQ(kept[i].source, fresh[i].source);
        EXPECT_EQ(kept[i].choke, fresh[i].choke);
        EXPECT_EQ(kept[i].velMode, fresh[i].velMode);
        EXPECT_EQ(bitsOf(kept[i].tune), bitsOf(fresh[i].tune));
    }
}

// A converted field added to EngineParams has to be added here as well, or a stale kept value in
// it would go unnoticed.
void expectSameGlobals(const zv::EngineParams& kept, const zv::EngineParams& fresh)
{
    EXPECT_EQ(bitsOf(kept.breakGain), bitsOf(fresh.breakGain));
    EXPECT_EQ(kept.grainDivision, fresh.grainDivision);
    EXPECT_EQ(kept.repeatDivision, fresh.repeatDivision);
    EXPECT_EQ(kept.repeatCount, fresh.repeatCount);
    EXPECT_EQ(kept.repeatScale, fresh.repeatScale);
    EXPECT_EQ(kept.reverseDivision, fresh.reverseDivision);
    EXPECT_EQ(kept.sequencerMode, fresh.sequencerMode);
    EXPECT_EQ(kept.pattern, fresh.pattern);
    EXPECT_EQ(kept.stepDivision, fresh.stepDivision);
    EXPECT_EQ(kept.breakMode, fresh.breakMode);
    EXPECT_EQ(kept.breakBars, fresh.breakBars);
    EXPECT_EQ(kept.chromaticPad, fresh.chromaticPad);
}

struct Snapshot
{
    std::array<zv::PadParams, 16> pads{};
    zv::EngineParams globals;
};

// The result starts out new on every call, so what carries over between blocks sits with the
// caller's references: passing the same ones exercises reuse, while newly bound ones give the
// fresh reading.
Snapshot take(std::array<zarvo::PadParamRefs, 16>& padRefs, zarvo::GlobalParamRefs& globalRefs)
{
    Snapshot s;
    zarvo::snapshotPads(padRefs, s.pads);
    zarvo::snapshotGlobals(globalRefs, s.globals);
    return s;
}

using Changes = std::vector<std::pair<std::string, float>>;

struct SnapshotCase
{
    std::string name;
    // Each entry is one block's changes, applied before that block's snapshot.
    std::vector<Changes> blocks;
    bool restoreState = false; // a saved state with other values is restored before the last block
    bool prepareAgain = false; // the processor is prepared again before the last block
};

void PrintTo(const SnapshotCase& c, std::ostream* os)
{
    *os << c.name;
}

// Several cases move a value and then move it again, so a conversion kept from the first change is
// caught in the second: p16_level goes from -60, which is silent, to -59.8, which isn't.
std::vector<SnapshotCase> snapshotCases()
{
    return {
        {"NothingChanges", {{}, {}}},
        {"PadLevelUpAndBack", {{{"p1_level", 6.0f}}, {{"p1_level", -3.0f}}}},
        {"PadLevelIntoAndOutOfSilence", {{{"p16_level", -60.0f}}, {{"p16_level", -59.8f}}}},
        {"PadLevelByTheSmallestStep", {{{"p4_level", -3.1f}}, {{"p4_level", -3.2f}}}},
        {"PadChoices", {{{"p2_src", 1.0f}, {"p3_choke", 4.0f}, {"p9_velmode", 1.0f}}, {{"p3_choke", 0.0f}}}},
        {"EveryPadLevelAtOnce",
         {[]
          {
              // Levels rise by 2.5 dB from pad to pad, from -40 for pad 0 to -2.5 for pad 15, so a
              // kept gain that lands on the wrong pad shows up.
              Changes c;
              for (int pad = 0; pad < 16; ++pad)
                  c.emplace_back(zarvo::pid(pad, "level").toStdString(),
                                 -40.0f + 2.5f * static_cast<float>(pad));
              return c;
          }()}},
        {"BreakLevelAndChoices",
         {{{"brkLevel", 2.5f}, {"brkMode", 1.0f}, {"brkBars", 2.0f}}, {{"brkLevel", -60.0f}}}},
        {"SequencerChoices",
         {{{"seqMode", 0.0f}, {"pattern", 7.0f}, {"stepDiv", 2.0f}}, {{"pattern", 3.0f}, {"seqMode", 2.0f}}}},
        {"GeneratorAndGrainChoices",
         {{{"grDiv", 0.0f}, {"genDiv", 3.0f}, {"genCount", 8.0f}, {"genScale", 1.0f}, {"revDiv", 2.0f}},
          {{"genCount", 1.0f}}}},
        {"KeysPadBothEnds", {{{"keysPad", 1.0f}}, {{"keysPad", 16.0f}}, {{"keysPad", 7.0f}}}},
        {"StateRestoredBetweenBlocks", {{{"p1_level", 6.0f}}}, true, false},
        {"PreparedAgainBetweenBlocks", {{{"p5_level", -12.0f}, {"pattern", 2.0f}}}, false, true},
    };
}

class ParamSnapshot : public ::testing::TestWithParam<SnapshotCase>
{
};

TEST_P(ParamSnapshot, KeptConversionsGiveAFreshSnapshot)
{
    const auto& c = GetParam();
    zarvo::OfflineHost host(48000.0, 64);
    auto& tree = host.processor().parameters;
    auto padRefs = zarvo::bindPadParams(tree);
    auto globalRefs = zarvo::bindGlobalParams(tree);
    // This first take converts the starting values, so even the changes of block 1 meet older
    // results.
    auto kept = take(padRefs, globalRefs);

    for (std::size_t b = 0; b < c.blocks.size(); ++b)
    {
        SCOPED_TRACE("block " + std::to_string(b + 1));
        for (const auto& [id, value] : c.blocks[b])
            host.setParameter(id, value);
        // The restore comes after the block's own changes and overrides them: p1_level was set to
        // 6 and ends at -20.
        if (b + 1 == c.blocks.size() && c.restoreState)
        {
            zarvo::OfflineHost other(48000.0, 64);
            other.setParameter("p1_level", -20.0f);
            other.setParameter("p7_choke", 3.0f);
            other.setParameter("brkLevel", 4.0f);
            other.setParameter("pattern", 5.0f);
            juce::MemoryBlock blob;
            other.processor().getStateInformation(blob);
            host.processor().setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
        }
        if (b + 1 == c.blocks.size() && c.prepareAgain)
            host.processor().prepareToPlay(96000.0, 128);

        kept = take(padRefs, globalRefs);
        // Binding again for each block keeps the comparison side free of history.
        auto freshPadRefs = zarvo::bindPadParams(tree);
        auto freshGlobalRefs = zarvo::bindGlobalParams(tree);
        const auto fresh = take(freshPadRefs, freshGlobalRefs);
        expectSamePads(kept.pads, fresh.pads);
        expectSameGlobals(kept.globals, fresh.globals);
    }
    // Both snapshots would also agree if the restore had done nothing, so the restored values are
    // checked outright; index 6 is p7.
    if (c.restoreState)
    {
        EXPECT_EQ(kept.pads[6].choke, 3);
        EXPECT_EQ(kept.globals.pattern, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ParamSnapshot, ::testing::ValuesIn(snapshotCases()),
                         [](const ::testing::TestParamInfo<SnapshotCase>& p) { return p.param.name; });

// The conversion itself: silence at and below -59.9 dB, unity at 0 dB.
TEST(LevelToGain, SilenceUnityAndFullScale)
{
    // Silence is an exact 0, not a tiny gain: the plain formula would give 0.001 at -60 dB. At 6
    // dB it gives 10^(6/20), about 1.9953.
    EXPECT_EQ(zarvo::levelToGain(-60.0f), 0.0f);
    EXPECT_EQ(zarvo::levelToGain(-59.9f), 0.0f);
    EXPECT_GT(zarvo::levelToGain(-59.8f), 0.0f);
    EXPECT_EQ(zarvo::levelToGain(0.0f), 1.0f);
    EXPECT_NEAR(zarvo::levelToGain(6.0f), 1.9953f, 1e-4f);
}

} // namespace
