#include "processor/host/EveryStage.h"
#include "processor/host/OfflineHost.h"
#include "processor/library/BuiltInLibrary.h"
#include "support/AllocationCounter.h"
#include "support/LoaderWait.h"
#include "support/TestSets.h"
#include <cmath>
#include <gtest/gtest.h>

// The complete effect chain inside the processor, from the pads to the output.
namespace
{
constexpr double rate = 48000.0;

float param(const ZarvoProcessor& p, const juce::String& id)
{
    return p.parameters.getRawParameterValue(id)->load();
}

struct Levels
{
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

Levels levelsOf(const juce::AudioBuffer<float>& b, int from = 0)
{
    Levels l;
    double sum = 0.0;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = from; i < b.getNumSamples(); ++i)
        {
            const float x = b.getSample(ch, i);
            l.finite = l.finite && std::isfinite(x);
            l.peak = std::max(l.peak, std::abs(x));
            sum += static_cast<double>(x) * x;
        }
    l.rms = std::sqrt(sum / std::max(1, b.getNumChannels() * (b.getNumSamples() - from)));
    return l;
}

bool sameAudio(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample(ch, i) != b.getSample(ch, i))
                return false;
    return true;
}
} // namespace

// Every factory kit plays eight bars through the chain with the effects it
// sets, and again with every stage on at once (the tape stop engaged for a bar
// and released): the output is finite, under the ceiling and never silent.
class FactoryKitChain : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(FactoryKitChain, EightBarsStayFiniteUnderTheCeilingAndAudible)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const auto [kit, everyStage] = GetParam();
    zarvo::OfflineHost host(rate, 512);
    auto& p = host.processor();
    p.setCurrentProgram(kit);
    ASSERT_TRUE(testing_support::waitForLoads(p));
    if (everyStage)
        zarvo::switchEveryStageOn(host);
    host.render(static_cast<int>(0.1 * rate)); // level ramps settle before the pattern starts

    const double ceiling = std::pow(10.0, param(p, "outLimit") / 20.0);
    const double bpm = param(p, "freeBpm");
    const int bar = static_cast<int>(4.0 * 60.0 / bpm * rate);
    p.freeRun = true;
    Levels all;
    for (int b = 0; b < 8; ++b)
    {
        if (everyStage)
            host.setParameter("tsOn", b == 3 ? 1.0f : 0.0f);
        const auto l = levelsOf(host.render(bar));
        ASSERT_TRUE(l.finite) << "kit " << kit << " bar " << b;
        all.peak = std::max(all.peak, l.peak);
        all.rms = std::max(all.rms, l.rms);
    }
    EXPECT_LE(all.peak, ceiling * (1.0 + 1e-6)) << "kit " << kit;
    EXPECT_GT(all.peak, 0.05f) << "kit " << kit;
    EXPECT_GT(all.rms, 0.005) << "kit " << kit;
}

INSTANTIATE_TEST_SUITE_P(AllKits, FactoryKitChain,
                         ::testing::Combine(::testing::Range(0, 11), ::testing::Bool()));

// Every stage on, 16 sounding pads, grains and repeats, the tape stop going
// through all its phases: block processing never allocates or frees.
TEST(FullChain, EveryStageOnNeverAllocates)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(rate, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(80.0 + 45.0 * pad, 0.4f, 0.6));
    zarvo::switchEveryStageOn(host);
    host.setParameter("tsTime", 0.1f);
    p.freeRun = true;

    long news = 0, deletes = 0;
    for (int round = 0; round < 408; ++round)
    {
        // The automation a host sends, outside the counted block: on, then off again.
        if (round % 40 == 0)
            host.setParameter("tsOn", (round / 40) % 2 == 0 ? 0.0f : 1.0f);
        p.engine.padHit[static_cast<std::size_t>(round % zv::numPads)] = 0.9f;
        testing_support::CountAllocations count;
        host.step();
        if (round >= 8) // the first blocks warm up
        {
            news += count.news();
            deletes += count.deletes();
        }
    }
    EXPECT_EQ(news, 0);
    EXPECT_EQ(deletes, 0);
}

// With the transport stopped the delay and the reverb go on sounding from
// their sends, and the glitch neither records nor plays: switching it on
// changes nothing, bit for bit.
TEST(FullChain, StoppedTransportKeepsTailsAndLeavesTheGlitchOut)
{
    struct Case
    {
        const char* what;
        float delayDb, reverbDb;
        bool tail;
    };
    const Case cases[] = {
        {"delay and reverb", 0.0f, 0.0f, true},
        {"delay only", 0.0f, -60.0f, true},
        {"reverb only", -60.0f, 0.0f, true},
        {"both returns silent", -60.0f, -60.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto renderHit = [&](bool glitch)
        {
            zarvo::OfflineHost host(rate, 256);
            auto& p = host.processor();
            p.installSet(0, 0, testing_support::sineSet(300.0, 0.5f, 0.05));
            host.setParameter("p1_dly", 1.0f);
            host.setParameter("p1_rvb", 1.0f);
            host.setParameter("dlyLevel", c.delayDb);
            host.setParameter("revLevel", c.reverbDb);
            host.setParameter("glOn", glitch ? 1.0f : 0.0f);
            host.setParameter("glProb", 1.0f);
            host.setParameter("glDiv", 0.0f);
            host.playHead().playing = false; // a host that is there but stopped
            host.render(static_cast<int>(0.1 * rate));
            p.engine.padHit[0] = 1.0f;
            return host.render(static_cast<int>(rate));
        };
        const auto plain = renderHit(false);
        const auto glitched = renderHit(true);
        EXPECT_TRUE(sameAudio(plain, glitched));

        // The sound itself is over after 50 ms (and its attack and release).
        const auto tail = levelsOf(plain, static_cast<int>(0.15 * rate));
        ASSERT_TRUE(tail.finite);
        if (c.tail)
            EXPECT_GT(tail.rms, 1e-3);
        else
            EXPECT_LT(tail.peak, 1e-6f);
    }
}

// A pad routed past the lo-fi bus with no distortion send is never touched by
// the lo-fi stage: bit for bit while no stage adds sound of its own, and only
// by the records' own noise floor (far below the sound) when the bit and rate
// reduction and the wreck run on the empty bus. Routed to the lo-fi bus, or
// sending to the distortion bus (whose return comes back through the lo-fi
// stage), the pad is changed.
TEST(FullChain, APadOutsideTheLofiBusIsUntouchedByIt)
{
    // Every lo-fi stage that changes what passes without adding sound of its own.
    const std::vector<std::pair<const char*, float>> quiet = {
        {"lfMix", 1.0f},   {"lfLo", 200.0f}, {"lfHi", 3000.0f},   {"lfWarm", 0.9f},
        {"lfDrive", 0.9f}, {"lfWow", 0.6f},  {"lfFlutter", 0.6f}, {"lfWidth", 0.0f},
    };
    auto withRecords = quiet;
    withRecords.insert(withRecords.end(), {{"lfRate", 0.6f}, {"lfBits", 0.7f}, {"lfWreck", 0.6f}});
    struct Case
    {
        const char* what;
        const std::vector<std::pair<const char*, float>>* lofi;
        float toLofi, distSend, distOn;
        float lowest, highest; // largest difference the lo-fi stage makes to the output
    };
    const Case cases[] = {
        {"clean pad", &quiet, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"clean pad, records on the empty bus", &withRecords, 0.0f, 0.0f, 0.0f, 0.0f, 1e-5f},
        {"pad on the lo-fi bus", &quiet, 1.0f, 0.0f, 0.0f, 0.05f, 10.0f},
        {"clean pad sending to the distortion", &quiet, 0.0f, 0.5f, 0.0f, 0.05f, 10.0f},
        {"clean pad through the distortion", &quiet, 0.0f, 0.5f, 1.0f, 0.05f, 10.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto renderHits = [&](bool lofiOn)
        {
            zarvo::OfflineHost host(rate, 256);
            auto& p = host.processor();
            p.installSet(0, 0, testing_support::sineSet(440.0, 0.6f, 0.3));
            host.setParameter("p1_lofi", c.toLofi);
            host.setParameter("p1_dist", c.distSend);
            host.setParameter("p1_pan", -0.7f);
            host.setParameter("distOn", c.distOn);
            for (const auto& [id, value] : *c.lofi)
                host.setParameter(id, value);
            host.setParameter("lfOn", lofiOn ? 1.0f : 0.0f);
            host.render(512);
            p.engine.padHit[0] = 1.0f;
            return host.render(static_cast<int>(0.5 * rate));
        };
        const auto off = renderHits(false);
        const auto on = renderHits(true);
        EXPECT_GT(levelsOf(off).peak, 0.1f);
        float largest = 0.0f;
        for (int ch = 0; ch < off.getNumChannels(); ++ch)
            for (int i = 0; i < off.getNumSamples(); ++i)
                largest = std::max(largest, std::abs(off.getSample(ch, i) - on.getSample(ch, i)));
        EXPECT_GE(largest, c.lowest);
        EXPECT_LE(largest, c.highest);
    }
}
