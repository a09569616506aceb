/*
 * Presses a toggle bound to a switch parameter and checks the recorded host gestures, the
 * parameter's value and the painted LED. The toggle sits on the fixture's own processor, and
 * mouseDown and snapshot are called on it directly. A plain press flips the value within one
 * begin, change, end sequence, whereas a popup press just calls learnMenuRequested.
 */
#include "editor/EditorRig.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct ToggleFixture : ::testing::Test
{
    zarvo::OfflineHost host{48000.0, 256};

    std::unique_ptr<qxui::Toggle> make(const juce::String& id, const juce::String& onText)
    {
        auto t = std::make_unique<qxui::Toggle>(host.processor().parameters.getParameter(id), onText, "SPENTO");
        t->setBounds(0, 0, 76, 24);
        return t;
    }
    bool on(const juce::String& id) { return host.processor().parameters.getRawParameterValue(id)->load() > 0.5f; }
};
} // namespace

TEST_F(ToggleFixture, EachClickIsOneCompleteGesture)
{
    auto t = make("p1_rev", "REVERSE");
    GestureRecorder recorder(host.processor());
    const auto id = juce::String(host.processor().parameterIndex("p1_rev"));
    const juce::StringArray gesture{"begin " + id, "change " + id, "end " + id};

    // The parameter starts off, so the first press turns it on and the second off; the recorder is
    // emptied before each.
    for (const bool expected : {true, false})
    {
        recorder.events.clear();
        t->mouseDown(mouseAt(*t, {30.0f, 12.0f}, leftButton));
        EXPECT_EQ(recorder.events, gesture);
        EXPECT_EQ(on("p1_rev"), expected);
        EXPECT_EQ(t->isOn(), expected);
    }
}

TEST_F(ToggleFixture, PopupClickAsksForTheMenuAndLeavesTheSwitch)
{
    auto t = make("p1_rev", "REVERSE");
    int menus = 0;
    t->learnMenuRequested = [&menus] { ++menus; };
    GestureRecorder recorder(host.processor());
    for (const auto& mods : {rightButton, ctrlClick})
        t->mouseDown(mouseAt(*t, {30.0f, 12.0f}, mods));
    EXPECT_EQ(menus, 2);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_FALSE(on("p1_rev"));
}

TEST_F(ToggleFixture, LedGlowsInItsAccentWhenOn)
{
    auto t = make("p1_mute", "");
    t->setAccent(qxui::col::rosso);
    // An empty on-text makes the toggle an LED. (38, 12) is the middle of the 76 by 24 bounds;
    // (44, 12), 6 pixels to the right, lies outside the dot.
    ASSERT_TRUE(t->isLed());
    EXPECT_TRUE(near(snapshot(*t).getPixelAt(38, 12), qxui::col::ledOff, 4));
    EXPECT_EQ(snapshot(*t).getPixelAt(44, 12).getAlpha(), 0) << "no glow while off";

    host.setParameter("p1_mute", 1.0f);
    const auto image = snapshot(*t);
    EXPECT_TRUE(near(image.getPixelAt(38, 12), qxui::col::rosso, 4));
    EXPECT_NEAR(image.getPixelAt(44, 12).getAlpha(), 0x40, 8) << "the glow ring around the dot";
}
