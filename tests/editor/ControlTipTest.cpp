/*
 * Checks the tooltips of parameter-bound controls on every editor page: what a control does, its
 * range or choices, and the MIDI controller bound to it. Expected texts are built from the
 * parameters and widgets themselves, so the tests fix the format rather than each wording.
 * Bindings are made through the processor's learn mode, and the editor must tick before a tooltip
 * shows a changed binding.
 */
#include "editor/EditorRig.h"
#include "editor/PageWalk.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct ControlTipFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();

    // Binds a controller to a parameter the way a player does: learn, then move the controller.
    void bind(const juce::String& paramId, int cc)
    {
        // The order matters: learn is armed first, the audio step then delivers the controller
        // message that completes the binding, and the tick lets the editor pick it up.
        p.startLearn(paramId);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, cc, 64), 0);
        rig.host.step(midi);
        ed.tick();
    }

    juce::String rangeOf(const juce::String& paramId)
    {
        // Normalised 0 and 1 are the two ends of any parameter, so their texts give the range in
        // the parameter's own units.
        auto* parameter = p.parameters.getParameter(paramId);
        return "da " + parameter->getText(0.0f, 32) + " a " + parameter->getText(1.0f, 32);
    }
};

juce::String tipOf(juce::Component& c)
{
    // A component without tooltip support yields an empty text, which the callers' checks then
    // report as a failure instead of crashing.
    auto* client = dynamic_cast<juce::TooltipClient*>(&c);
    return client != nullptr ? client->getTooltip() : juce::String();
}
} // namespace

TEST_F(ControlTipFixture, EveryControlOnEveryPageSaysWhatItDoesAndItsRange)
{
    // The counts guard the loop below: if pages stopped yielding widgets, it would pass without
    // checking anything.
    int knobs = 0, toggles = 0, selectors = 0;
    for (int i = 0; i < ZarvoEditor::numPages; ++i)
        for (const auto& w : boundWidgets(p, ed.page(i)))
        {
            const auto where = ZarvoEditor::pageName(i) + " " + w.paramId;
            const auto tip = tipOf(*w.component);
            ASSERT_TRUE(tip.isNotEmpty()) << where;
            EXPECT_FALSE(tip.contains("CC ")) << where << ": nothing is bound on a fresh machine";
            if (auto* k = dynamic_cast<qxui::Knob*>(w.component))
            {
                ++knobs;
                EXPECT_EQ(tip, k->getLabel() + ": " + rangeOf(w.paramId)) << where;
                // The slider is a component of its own inside the knob, so it has to carry the
                // text too.
                EXPECT_EQ(tipOf(k->slider), tip) << where << ": the slider under the mouse shows the same";
            }
            else if (auto* t = dynamic_cast<qxui::Toggle*>(w.component))
            {
                ++toggles;
                EXPECT_TRUE(t->getPurpose().isNotEmpty()) << where;
                EXPECT_EQ(tip, t->getPurpose() + juce::String::fromUTF8(" \xc2\xb7 ") + t->choicesText())
                    << where;
            }
            else if (auto* s = dynamic_cast<qxui::Segmented*>(w.component))
            {
                ++selectors;
                EXPECT_TRUE(s->getPurpose().isNotEmpty()) << where;
                // A selector's tip is only required to mention each option; its exact layout is
                // left open.
                for (int option = 0; option < s->numOptions(); ++option)
                    EXPECT_TRUE(tip.contains(s->optionLabel(option))) << where;
            }
        }
    EXPECT_GT(knobs, 100);
    EXPECT_GT(toggles, 20);
    EXPECT_GT(selectors, 10);
    EXPECT_EQ(tipOf(*ed.masterKnob), "VOLUME: " + rangeOf("master"));
}

TEST_F(ControlTipFixture, TogglesNameTheirStates)
{
    struct Case
    {
        const char* onText;
        const char* offText;
        const char* choices;
    };
    // Distinct texts are joined with a slash. When both states read the same, as with MUTE, or are
    // empty, the text cannot tell them apart and the generic pair is expected.
    const Case cases[] = {{"ACCESO", "SPENTO", "ACCESO / SPENTO"},
                          {"A TEMPO", "LIBERI", "A TEMPO / LIBERI"},
                          {"MUTE", "MUTE", "acceso / spento"}, // one text for both states
                          {"", "", "acceso / spento"}};        // an LED
    for (const auto& c : cases)
    {
        qxui::Toggle t(nullptr, c.onText, c.offText);
        EXPECT_EQ(t.choicesText(), c.choices) << c.onText << "/" << c.offText;
    }
    // The number in the parameter id is the one shown to the player: p3 reads "Pad 3", without an
    // offset.
    const auto* padLofi = widgetFor<qxui::Toggle>(p, ed.page(ZarvoEditor::lofiPage), "p3_lofi");
    ASSERT_NE(padLofi, nullptr);
    EXPECT_EQ(padLofi->getPurpose(), "Pad 3: passa dal bus lo-fi");
}

TEST_F(ControlTipFixture, ABoundControlNamesItsControllerUntilTheBindingIsCleared)
{
    struct Case
    {
        int page;
        const char* paramId;
        int cc;
    };
    // One knob is not enough here: the cases span two pages and several parameters, each with its
    // own controller number so that bindings cannot be confused.
    const Case cases[] = {{ZarvoEditor::lofiPage, "lfMix", 21},
                          {ZarvoEditor::mixPage, "compOn", 22},
                          {ZarvoEditor::mixPage, "compModel", 23}};
    // Builds the expected suffix, for example a middle dot and "CC 21" for controller 21.
    const auto cc = [](int n) { return juce::String::fromUTF8(" \xc2\xb7 CC ") + juce::String(n); };
    for (const auto& c : cases)
    {
        auto* w = [&]() -> juce::Component*
        {
            for (const auto& b : boundWidgets(p, ed.page(c.page)))
                if (b.paramId == c.paramId)
                    return b.component;
            return nullptr;
        }();
        ASSERT_NE(w, nullptr) << c.paramId;
        // Taken before binding, as the baseline to which the suffix is added and to which the tip
        // must return after clearing.
        const auto unbound = tipOf(*w);

        bind(c.paramId, c.cc);
        ASSERT_EQ(p.ccForParam(c.paramId), c.cc) << c.paramId;
        EXPECT_EQ(tipOf(*w), unbound + cc(c.cc)) << c.paramId;
        if (auto* k = dynamic_cast<qxui::Knob*>(w))
        {
            EXPECT_EQ(tipOf(k->slider), unbound + cc(c.cc));
        }

        p.clearMapping(c.paramId);
        // Clearing changes the processor only; the tip is compared after the editor's next tick.
        ed.tick();
        EXPECT_EQ(tipOf(*w), unbound) << c.paramId;

        // A text the control was given stays in front.
        dynamic_cast<juce::SettableTooltipClient*>(w)->setTooltip("Prima parte");
        bind(c.paramId, c.cc);
        // The full order is given text, then the control's own description, then the controller,
        // each parted by a middle dot. Binding again after the clear also shows that a mapping can
        // be relearned with the same number.
        EXPECT_EQ(tipOf(*w), juce::String::fromUTF8("Prima parte \xc2\xb7 ") + unbound + cc(c.cc))
            << c.paramId;
    }
}
