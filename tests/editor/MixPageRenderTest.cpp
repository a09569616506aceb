#include "editor/EditorRig.h"
#include "editor/PageWalk.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
constexpr double rate = 48000.0;
constexpr int hitFrames = 24000;    // half a second from the hit
constexpr int settleFrames = 24000; // lets the voice end and a level ramp finish

double rms(const juce::AudioBuffer<float>& b)
{
    double sum = 0.0;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += static_cast<double>(b.getSample(ch, i)) * b.getSample(ch, i);
    return std::sqrt(sum / (b.getNumChannels() * b.getNumSamples()));
}

struct MixRenderFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoProcessor& p = rig.processor();
    ZarvoPage& page = rig.editor->page(ZarvoEditor::mixPage);

    MixRenderFixture() { p.installSet(0, 0, testing_support::sineSet(220.0, 0.3f, 0.3, rate)); }

    // Pad 1 struck at the start of the render; whatever rang before has died away.
    juce::AudioBuffer<float> renderHit()
    {
        rig.host.render(settleFrames);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 36, 1.0f), 0);
        return rig.host.render(hitFrames, midi);
    }

    // Turns a knob of the page as a drag would: through its slider.
    void turn(const juce::String& paramId, double plain)
    {
        auto* k = widgetFor<qxui::Knob>(p, page, paramId);
        ASSERT_NE(k, nullptr) << paramId;
        k->slider.setValue(plain, juce::sendNotificationSync);
    }
};
} // namespace

TEST_F(MixRenderFixture, MasterKnobOfThePageTurnsTheHitDown)
{
    const auto before = renderHit();
    ASSERT_GT(rms(before), 0.01) << "the pad sounds";

    turn("master", -14.0); // 12 dB under the default -2 dB
    EXPECT_NEAR(rig.value("master"), -14.0f, 0.051f);
    const auto after = renderHit();
    const double ratio = rms(after) / rms(before);
    EXPECT_NEAR(ratio, std::pow(10.0, -12.0 / 20.0), 0.03) << "the output follows the knob by 12 dB";
}

TEST_F(MixRenderFixture, ReverbSendAndReturnKnobsAddATail)
{
    const auto dry = renderHit();
    turn("p1_rvb", 1.0);
    turn("revLevel", 0.0);
    const auto wet = renderHit();
    ASSERT_EQ(dry.getNumSamples(), wet.getNumSamples());
    double difference = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < wet.getNumSamples(); ++i)
            difference = std::max(difference,
                                  static_cast<double>(std::abs(wet.getSample(ch, i) - dry.getSample(ch, i))));
    EXPECT_GT(difference, 0.01) << "the reverb of the pad is heard";
    EXPECT_TRUE(std::isfinite(rms(wet)));
}
