#include "processor/host/OfflineHost.h"
#include "processor/library/BuiltInLibrary.h"
#include "support/LoaderWait.h"
#include <gtest/gtest.h>

// Every factory kit, as a fresh user gets it: its pattern A plays for four
// bars with sound, every pad the pattern uses has a sound, and the master
// ceiling holds.
namespace
{
float peak(const juce::AudioBuffer<float>& b, int from = 0)
{
    float m = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        m = std::max(m, b.getMagnitude(ch, from, b.getNumSamples() - from));
    return m;
}
} // namespace

class FactoryKitRender : public ::testing::TestWithParam<int>
{
};

TEST_P(FactoryKitRender, PatternAPlaysWithEveryPadSounding)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const int kit = GetParam();
    zarvo::OfflineHost host(48000.0, 512);
    auto& p = host.processor();
    p.setCurrentProgram(kit);
    ASSERT_TRUE(testing_support::waitForLoads(p));
    EXPECT_FALSE(p.getStatus().contains("non trovati")) << p.getStatus();

    const auto& a = p.engine.patterns[0];
    for (int row = 0; row < 16; ++row)
    {
        bool used = false;
        for (int s = 0; s < a.length.load(); ++s)
            used = used || a.steps[static_cast<size_t>(row)][static_cast<size_t>(s)].load() != 0;
        if (!used || p.parameters.getRawParameterValue(zarvo::pid(row, "mute"))->load() > 0.5f)
            continue;
        const bool is808 = p.parameters.getRawParameterValue(zarvo::pid(row, "src"))->load() > 0.5f;
        EXPECT_TRUE(is808 || p.padSlots[static_cast<size_t>(row)].sets[0] != nullptr)
            << "kit " << kit << ": pattern A plays pad " << row + 1 << ", which is empty";

        // Struck alone, the pad is heard.
        p.engine.padHit[static_cast<size_t>(row)] = 1.0f;
        const auto out = host.render(48000 / 4);
        EXPECT_GT(peak(out), 0.003f) << "kit " << kit << " pad " << row + 1;
        host.render(48000 * 2); // let it ring out before the next pad
    }

    p.freeRun = true;
    const double bpm = p.parameters.getRawParameterValue("freeBpm")->load();
    const auto bars = host.render(static_cast<int>(16.0 * 60.0 / bpm * 48000.0));
    const float top = peak(bars);
    EXPECT_GT(top, 0.05f) << "kit " << kit << " is nearly silent";
    EXPECT_LE(top, 1.0f) << "kit " << kit << " passes the ceiling";
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < bars.getNumSamples(); ++i)
            ASSERT_TRUE(std::isfinite(bars.getSample(ch, i)));
}

INSTANTIATE_TEST_SUITE_P(AllKits, FactoryKitRender, ::testing::Range(0, 11));
