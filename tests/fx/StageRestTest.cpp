/*
 * Renders each case twice, once with skipping disallowed and once with it allowed, and compares
 * the two mixes sample by sample. The case table says which bus gets the noise bursts and how
 * settings change over time; render turns one case into samples. Both renders share the generator
 * seed, burst noise, block lengths and setting times, so resting is the only thing that can tell
 * them apart. A second suite feeds zeros straight into the lo-fi bus and checks that it falls
 * asleep just for the recipes expected to.
 */
#include "processor/fx/StageRest.h"
#include "FxSignals.h"
#include "processor/engine/Engine.h"
#include "processor/fx/EffectChain.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// A stage that rests through silence gives the output of one made to run on
// every block, within restBound, over renders that sound, fall silent long
// enough for the stages to rest, and sound again.
namespace
{

// The cases fill this positionally (name, rate, bus, seconds, bursts), so a change in the order of
// the fields changes what they mean.
struct RestCase
{
    std::string name;
    double rate = 48000.0;
    zv::BusIndex bus = zv::lofiBus; // where the bursts go
    double seconds = 16.0;
    // Bursts start at these times and last burstSeconds.
    std::vector<double> bursts = {0.0, 13.0};
    double burstSeconds = 0.3;
    // Called once, before the first block; whatever during writes later overrides it.
    std::function<void(zarvo::FxSettings&)> settings = [](zarvo::FxSettings&) {};
    // Called at the start of every block with its time in seconds.
    std::function<void(zarvo::FxSettings&, double)> during = [](zarvo::FxSettings&, double) {};
    // Stages in the case whose noise floor resting replaces with silence;
    // each may move the output by up to restBound.
    int flooredStages = 1;
};

// GoogleTest finds this by argument-dependent lookup and prints the name rather than the bytes of
// the struct when a case fails.
void PrintTo(const RestCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Render
{
    std::vector<float> left, right;
    int restingBlocks = 0; // blocks in which at least one stage rested
};

// Block sizes cycle through odd and even lengths so counters that alternate
// every sample are caught skipping an odd count.
constexpr int blockSizes[] = {256, 127, 512, 61};
// The engine and chain are prepared for this length, so no entry of blockSizes may exceed it.
constexpr int maxBlock = 512;

// Plays one case through a fresh engine and chain. Seeding before they are built gives both
// renders of a case the same starting states.
Render render(const RestCase& c, bool allowSkipping)
{
    // The records draw their first noise states from the C library's generator.
    std::srand(1);
    zv::Engine engine;
    engine.prepare(c.rate, maxBlock);
    zarvo::EffectChain chain;
    chain.prepare(c.rate, maxBlock);
    chain.allowSkipping(allowSkipping);
    zarvo::FxSettings s;
    c.settings(s);

    const auto total = static_cast<std::size_t>(c.seconds * c.rate);
    const auto burstFrames = static_cast<std::size_t>(c.burstSeconds * c.rate);
    // One noise buffer with a fixed seed serves all bursts of a case, in both renders.
    const auto burst = fxtest::noise(burstFrames, 0.5f, 7u);
    Render out;
    out.left.reserve(total);
    out.right.reserve(total);
    std::size_t done = 0;
    for (int b = 0; done < total; ++b)
    {
        // The last block is cut to what is left, so the render has exactly total frames. For 16 s
        // at 48 kHz, 803 rounds of 956 frames leave 332 of the 768000, played as 256 and then 76.
        const int n = static_cast<int>(
            std::min(static_cast<std::size_t>(blockSizes[static_cast<std::size_t>(b % 4)]), total - done));
        engine.clearBuses(n);
        auto& bus = engine.buses[c.bus];
        for (const double start : c.bursts)
        {
            // Burst starts need not fall on block edges. 13.0 s at 48 kHz is frame 624000, which
            // lies 305 frames into a 512 block, so a resting stage meets sound partway through a
            // block.
            const auto first = static_cast<std::size_t>(start * c.rate);
            for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
                if (done + i >= first && done + i < first + burstFrames)
                {
                    const float x = burst[done + i - first];
                    bus.left[i] = x;
                    // The two sides differ in sign and level, so they are neither identical nor
                    // cancel to nothing when summed.
                    bus.right[i] = -0.5f * x;
                }
        }
        c.during(s, static_cast<double>(done) / c.rate);
        // Beats are seconds times tempo over 60, so 2 s at 120 is beat 4. It is set after during,
        // to use the tempo of this block, and keeps advancing through silence.
        s.glitch.positionBeats = static_cast<double>(done) / c.rate * s.glitch.tempo / 60.0;
        chain.process(engine, n, s);
        // The mix is read from this bus whichever one the burst went to, and only the first n
        // frames belong to this block.
        const auto& mix = engine.buses[zv::lofiBus];
        out.left.insert(out.left.end(), mix.left.begin(), mix.left.begin() + n);
        out.right.insert(out.right.end(), mix.right.begin(), mix.right.begin() + n);
        // Counts a block once, however many stages rest in it.
        out.restingBlocks += chain.restingStages() > 0 ? 1 : 0;
        done += static_cast<std::size_t>(n);
    }
    return out;
}

// Needs b to be at least as long as a. If the renders are identical, where is left untouched, so
// the caller sets it beforehand.
float largestDifference(const Render& a, const Render& b, std::size_t& where)
{
    float worst = 0.0f;
    for (std::size_t i = 0; i < a.left.size(); ++i)
    {
        const float d = std::max(std::fabs(a.left[i] - b.left[i]), std::fabs(a.right[i] - b.right[i]));
        // Strictly greater, so where names the earliest frame with the largest difference.
        if (d > worst)
        {
            worst = d;
            where = i;
        }
    }
    return worst;
}

constexpr float silentReturnDb = -60.0f;

// Only the stage a case is about makes any sound of its own.
zarvo::FxSettings onlyStage(zv::BusIndex bus)
{
    zarvo::FxSettings s;
    s.distortion.on = bus == zv::distBus;
    s.reverb.levelDb = bus == zv::reverbBus ? s.reverb.levelDb : silentReturnDb;
    s.delay.levelDb = bus == zv::delayBus ? s.delay.levelDb : silentReturnDb;
    return s;
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
std::vector<RestCase> restCases()
{
    std::vector<RestCase> cases;
    cases.push_back({"ReverbTailAtTheDefaultRoom", 48000.0, zv::reverbBus});
    cases.push_back({"ReverbTailUndersampledAt96k", 96000.0, zv::reverbBus, 14.0, {0.0, 12.0}});
    {
        RestCase c{"SmallReverbReturnRaisedWhileResting", 48000.0, zv::reverbBus, 12.0, {0.0, 10.0}};
        c.settings = [](zarvo::FxSettings& s) { s.reverb.size = 0.2f, s.reverb.sustain = 0.1f; };
        // The return rises by 12 dB, about four times in amplitude, two seconds before the next
        // burst, so whatever is left of the tail is magnified.
        c.during = [](zarvo::FxSettings& s, double t) { s.reverb.levelDb = t > 8.0 ? 6.0f : -6.0f; };
        cases.push_back(c);
    }
    cases.push_back({"DelayEchoesDieAway", 48000.0, zv::delayBus});
    {
        RestCase c{"DelayTimeGlidesWhileResting", 48000.0, zv::delayBus};
        // The time changes in the silence two seconds before the second burst, so that burst shows
        // whether the glide went on meanwhile.
        c.during = [](zarvo::FxSettings& s, double t) { s.delay.division = t > 11.0 ? 3 : 5; };
        cases.push_back(c);
    }
    for (int model = 0; model < zarvo::numDistortionModels; ++model)
    {
        RestCase c{"DistortionModel" + std::to_string(model), 48000.0, zv::distBus, 3.0, {0.0, 2.0}};
        // The model is captured by value because the function is called long after the loop has
        // ended.
        c.settings = [model](zarvo::FxSettings& s) { s.distortion.model = model, s.distortion.drive = 0.8f; };
        cases.push_back(c);
    }
    {
        RestCase c{"GrindampUndersampledAt96k", 96000.0, zv::distBus, 3.0, {0.0, 2.0}};
        c.settings = [](zarvo::FxSettings& s) { s.distortion.model = 5; };
        cases.push_back(c);
    }
    for (const int model : {0, 1})
    {
        RestCase c{model == 0 ? "ButterComp2Recovers" : "Pressure4Recovers",
                   48000.0,
                   zv::lofiBus,
                   30.0,
                   {0.0, 27.0}};
        // A one-second burst, then 26 s of silence for the gain to recover; the second burst shows
        // what gain each render reached.
        c.burstSeconds = 1.0;
        c.settings = [model](zarvo::FxSettings& s)
        {
            s.compressor.on = true;
            s.compressor.model = model;
            s.compressor.amount = 0.8f;
        };
        cases.push_back(c);
    }
    {
        RestCase c{"EqRingsOutAndRestsThroughASettingChange", 48000.0, zv::lofiBus, 3.0, {0.0, 2.0}};
        c.during = [](zarvo::FxSettings& s, double t)
        {
            // The bass changes at 1.5 s, in silence, so the burst at 2.0 s must already meet the
            // new setting.
            s.eq.bassDb = t > 1.5 ? -9.0f : 12.0f;
            s.eq.trebleDb = 6.0f;
        };
        cases.push_back(c);
    }
    {
        RestCase c{"GlitchKeepsItsGridWhileTheTransportRuns", 48000.0, zv::lofiBus, 12.0, {0.0, 10.0}};
        c.burstSeconds = 1.0;
        c.settings = [](zarvo::FxSettings& s)
        {
            s.glitch.on = s.glitch.running = true;
            s.glitch.division = 4;
            s.glitch.probability = 0.7f;
            s.glitch.stutter = s.glitch.reverse = s.glitch.pitch = 0.5f;
        };
        cases.push_back(c);
    }
    {
        RestCase c{"TapeStopHoldsAndSpinsUpThroughSilence", 48000.0, zv::lofiBus, 17.0, {0.0, 15.2}};
        // The stop is released at 15.0 s and the burst comes 0.2 s later, so a late start of the
        // spin-up would show in it.
        c.during = [](zarvo::FxSettings& s, double t) { s.tapeStop.on = t > 1.0 && t < 15.0; };
        cases.push_back(c);
    }
    {
        RestCase c{"MasterGainRampsThroughSilence", 48000.0, zv::lofiBus, 3.0, {0.0, 1.0}};
        // Settings change only at block starts: the first block after 0.5 s begins at frame 24156,
        // not 24000.
        c.during = [](zarvo::FxSettings& s, double t) { s.master.masterDb = t > 0.5 ? 4.0f : -12.0f; };
        cases.push_back(c);
    }
    {
        RestCase c{"LofiTapeSectionAtItsDefaults", 48000.0, zv::lofiBus, 4.0, {0.0, 3.0}};
        c.settings = [](zarvo::FxSettings& s) { s.lofi.on = true; };
        cases.push_back(c);
    }
    {
        // Wow and flutter keep their phases and drift moving while resting,
        // through the band, drive, warmth, width and a partial mix.
        RestCase c{"LofiWowAndFlutterThroughTheBand", 48000.0, zv::lofiBus, 4.0, {0.0, 3.0}};
        c.settings = [](zarvo::FxSettings& s)
        {
            auto& l = s.lofi;
            l.on = true;
            l.wow = 0.7f, l.flutter = 0.5f, l.drive = 0.8f, l.warm = 0.9f;
            l.lo = 300.0f, l.hi = 3000.0f, l.width = 1.5f, l.mix = 0.7f;
        };
        c.during = [](zarvo::FxSettings& s, double t) { s.lofi.wow = t > 2.0 ? 1.0f : 0.7f; };
        cases.push_back(c);
    }
    {
        RestCase c{"LofiWowUndersampledAt96k", 96000.0, zv::lofiBus, 3.0, {0.0, 2.0}};
        c.settings = [](zarvo::FxSettings& s) { s.lofi.on = true, s.lofi.wow = 1.0f, s.lofi.flutter = 1.0f; };
        cases.push_back(c);
    }
    {
        // Hiss switched on while resting wakes the bus at once.
        RestCase c{"LofiHissSwitchedOnWhileResting", 48000.0, zv::lofiBus, 4.0, {0.0, 3.5}};
        c.settings = [](zarvo::FxSettings& s) { s.lofi.on = true, s.lofi.wow = 0.4f; };
        // From 2.0 s to the burst at 3.5 s the hiss is the only new sound, so the comparison there
        // rests on it alone.
        c.during = [](zarvo::FxSettings& s, double t) { s.lofi.hiss = t > 2.0 ? 0.3f : 0.0f; };
        cases.push_back(c);
    }
    for (auto& c : cases)
    {
        // The case's own function is copied out first; calling c.settings from inside its
        // replacement would recurse, and a reference to c would dangle once the table is returned.
        auto own = c.settings;
        c.settings = [own, bus = c.bus](zarvo::FxSettings& s)
        {
            // This assigns the whole struct, so it has to come before the case's own settings or
            // it would wipe them out.
            s = onlyStage(bus);
            own(s);
        };
    }
    // The default chain as a whole (distortion and reverb both rest on their
    // floors), each send sounding now and then.
    for (const auto bus : {zv::lofiBus, zv::distBus, zv::reverbBus, zv::delayBus})
    {
        // Added after the wrapping loop on purpose of order: their settings function stays empty
        // and the defaults of FxSettings stand.
        RestCase c{"DefaultChainFedOnBus" + std::to_string(static_cast<int>(bus)), 48000.0, bus};
        c.flooredStages = 2;
        cases.push_back(c);
    }
    return cases;
}

class StageRest : public ::testing::TestWithParam<RestCase>
{
};

TEST_P(StageRest, RestingGivesTheRunningOutputWithinTheBound)
{
    const auto& c = GetParam();
    const auto running = render(c, false);
    const auto resting = render(c, true);
    // Stops here on a mismatch, since the comparison indexes both renders by the length of the
    // first.
    ASSERT_EQ(running.left.size(), resting.left.size());
    EXPECT_EQ(running.restingBlocks, 0);
    // Without this, a case that never rests would compare two equal renders and pass while testing
    // nothing.
    EXPECT_GT(resting.restingBlocks, 0) << "the case never lets a stage rest";
    std::size_t where = 0;
    const float worst = largestDifference(running, resting, where);
    EXPECT_LE(worst, static_cast<float>(c.flooredStages) * zarvo::restBound)
        << "at " << static_cast<double>(where) / c.rate << " s";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRest, ::testing::ValuesIn(restCases()),
                         [](const ::testing::TestParamInfo<RestCase>& p) { return p.param.name; });

// Recipes that sound on silence (hiss, crackle) or keep states of their own
// moving (the records) keep the lo-fi bus running; the tape section alone
// lets it rest.
struct LofiRecipe
{
    std::string name;
    // Null leaves every parameter at its default, apart from the bus being on.
    float zarvo::LofiParams::*amount = nullptr;
    float value = 0.0f;
    bool rests = false;
};

void PrintTo(const LofiRecipe& r, std::ostream* os)
{
    *os << r.name;
}

class LofiRest : public ::testing::TestWithParam<LofiRecipe>
{
};

TEST_P(LofiRest, RestsOnlyWhereSilenceStaysSilent)
{
    const auto& r = GetParam();
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    zarvo::AirwindowsBridge bridge;
    bridge.prepare(block);
    zarvo::LofiBus bus;
    bus.prepare(rate, block);
    zarvo::LofiParams p;
    p.on = true;
    if (r.amount != nullptr)
        p.*(r.amount) = r.value;
    zv::StereoBus io;
    io.resize(block);
    bool slept = false;
    // Integer division gives 187 blocks, 47872 frames, just under a second of silence.
    for (int b = 0; b < static_cast<int>(rate) / block; ++b)
    {
        // The bus works in place, so the last block's output has to be cleared or it would come
        // back as input.
        std::fill(io.left.begin(), io.left.end(), 0.0f);
        std::fill(io.right.begin(), io.right.end(), 0.0f);
        bus.process(io, block, p, bridge);
        // Latches: one sleeping block is enough, and one is too many for a recipe that must keep
        // running.
        slept = slept || bus.rest.asleep();
    }
    EXPECT_EQ(slept, r.rests);
    // The rule is checked beside the observed behaviour, so the two cannot drift apart unnoticed.
    EXPECT_EQ(zarvo::LofiBus::canRest(p), r.rests);
}

// Recipes that leave out the last field get rests = false and must stay awake.
INSTANTIATE_TEST_SUITE_P(Recipes, LofiRest,
                         ::testing::Values(LofiRecipe{"TapeSection", nullptr, 0.0f, true},
                                           LofiRecipe{"Wow", &zarvo::LofiParams::wow, 1.0f, true},
                                           LofiRecipe{"Hiss", &zarvo::LofiParams::hiss, 0.01f},
                                           LofiRecipe{"Crackle", &zarvo::LofiParams::crackle, 0.01f},
                                           LofiRecipe{"Rate", &zarvo::LofiParams::rate, 0.5f},
                                           LofiRecipe{"Bits", &zarvo::LofiParams::bits, 0.5f},
                                           LofiRecipe{"Wreck", &zarvo::LofiParams::wreck, 0.5f},
                                           LofiRecipe{"Dust", &zarvo::LofiParams::dust, 0.5f},
                                           LofiRecipe{"Vinyl", &zarvo::LofiParams::vinyl, 0.5f}),
                         [](const ::testing::TestParamInfo<LofiRecipe>& p) { return p.param.name; });

} // namespace
