/*
 * Draws single knobs off screen and reads pixels, and sends them mouse events, to check the value
 * arc, the disabled look, the MIDI Learn click and a knob with no parameter behind it. Each knob
 * is attached to a parameter of an offline host, so a change made at the host shows in the next
 * snapshot and a drag on the knob shows in the host's value. Pixel positions come from one helper
 * that mirrors the knob's geometry at a fixed size.
 */
#include "editor/EditorRig.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace editor_rig;

namespace
{
// A 44 px Stacked knob on a parameter, drawn with the editor's look.
struct KnobFixture : ::testing::Test
{
    // The host and the look are members, so they outlive the knobs that tests create as locals and
    // that point to both.
    zarvo::OfflineHost host{48000.0, 256};
    qxui::LookAndFeel lookAndFeel;

    std::unique_ptr<qxui::Knob> makeKnob(const juce::String& id, const juce::String& label = "INTONAZ.")
    {
        auto k = std::make_unique<qxui::Knob>(host.processor().parameters.getParameter(id), label,
                                              qxui::Knob::Style::Stacked, 44);
        k->setLookAndFeel(&lookAndFeel);
        k->setBounds(0, 0, 66, 78);
        return k;
    }

    // A point on the value arc of the 44 px knob at a rotary angle (radians, from 12 o'clock).
    static juce::Point<int> arcPoint(float angle)
    {
        // The dial is centred in the 66 px width (33) and half its 44 px height down (22). Angle 0
        // gives (33, 3) at the top and pi / 2 gives (52, 22) at the right. A change to the bounds
        // or the knob size needs new numbers here.
        const float cx = 33.0f, cy = 22.0f, radius = 19.0f;
        return {juce::roundToInt(cx + radius * std::sin(angle)), juce::roundToInt(cy - radius * std::cos(angle))};
    }
};

constexpr float pi = juce::MathConstants<float>::pi;
} // namespace

TEST_F(KnobFixture, BipolarKnobGrowsItsArcFromZero)
{
    auto k = makeKnob("p1_tune"); // -24..+24 semitones, default 0
    auto image = snapshot(*k);
    for (int i = 0; i <= 40; ++i)
    {
        // Walks 41 points over the 270 degree sweep from 1.25 pi to 2.75 pi. Point 20 is 2 pi,
        // straight up, where the bipolar zero lies.
        const auto p = arcPoint(1.25f * pi + 1.5f * pi * static_cast<float>(i) / 40.0f);
        EXPECT_FALSE(near(image.getPixelAt(p.x, p.y), qxui::col::amber, 40)) << "value arc at 0, point " << i;
    }

    host.setParameter("p1_tune", -12.0f);
    image = snapshot(*k);
    // On a linear scale -12 sits a quarter into -24..+24, at 1.625 pi, so the arc spans 1.625 pi
    // to 2 pi. The left point at 1.8 pi is inside it, the right one at 2.2 pi is beyond zero.
    const auto left = arcPoint(1.8f * pi), right = arcPoint(2.2f * pi);
    EXPECT_TRUE(near(image.getPixelAt(left.x, left.y), qxui::col::amber, 40)) << "grows anticlockwise from the top";
    EXPECT_FALSE(near(image.getPixelAt(right.x, right.y), qxui::col::amber, 40));
    EXPECT_EQ(k->valueText(), host.processor().parameters.getParameter("p1_tune")->getCurrentValueAsText());
}

TEST_F(KnobFixture, DisabledKnobFadesItsArcOverTheTrack)
{
    auto k = makeKnob("p1_tune");
    host.setParameter("p1_tune", -12.0f);
    const auto p = arcPoint(1.8f * pi);
    EXPECT_TRUE(near(snapshot(*k).getPixelAt(p.x, p.y), qxui::col::amber, 12));
    k->setEnabled(false);
    // The expected colour lies 35 percent of the way from the track to amber.
    const auto faded = qxui::col::track.interpolatedWith(qxui::col::amber, 0.35f);
    EXPECT_TRUE(near(snapshot(*k).getPixelAt(p.x, p.y), faded, 12));
}

TEST_F(KnobFixture, PopupClicksOpenTheMenuAndNeverTurnTheKnob)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        bool turns;
    };
    const Case cases[] = {{"left drag", leftButton, true},
                          {"right drag", rightButton, false},
                          {"ctrl drag", ctrlClick, false}};
    for (const auto& c : cases)
    {
        // Put back for each case, so a turn is measured from -12 and not from the case before.
        host.setParameter("p1_level", -12.0f);
        auto k = makeKnob("p1_level", "LIVELLO");
        int menus = 0;
        k->slider.learnMenuRequested = [&menus] { ++menus; };
        auto& s = k->slider;
        // An upward drag of 102 px raises the value, so any rise above -12 means the drag turned
        // the knob. It ends outside the knob, as a real drag may.
        const juce::Point<float> start{22.0f, 22.0f}, end{22.0f, -80.0f};
        s.mouseDown(mouseAt(s, start, c.mods));
        s.mouseDrag(mouseAt(s, end, c.mods, start, true));
        s.mouseUp(mouseAt(s, end, c.mods.withoutMouseButtons(), start, true));
        const float level = host.processor().parameters.getRawParameterValue("p1_level")->load();
        EXPECT_EQ(level > -12.0f, c.turns) << c.name;
        EXPECT_EQ(menus, c.turns ? 0 : 1) << c.name;
        EXPECT_FALSE(s.popupClick) << c.name;
    }
}

TEST_F(KnobFixture, KnobOnAnUnknownParameterShowsItsLabelAndStaysInert)
{
    auto k = makeKnob("nonesuch", "FANTASMA");
    EXPECT_FALSE(k->isAttached());
    const auto before = host.processor().parameters.copyState().toXmlString();
    // The slider is moved with a synchronous notification, so any listener has already run when
    // the whole parameter state is compared.
    k->slider.setValue(k->slider.getMaximum(), juce::sendNotificationSync);
    EXPECT_EQ(host.processor().parameters.copyState().toXmlString(), before);

    const auto image = snapshot(*k);
    EXPECT_GT(countNear(image, {0, 48, 66, 13}, qxui::col::amber, 40), 5) << "the name is drawn in the accent";
}
