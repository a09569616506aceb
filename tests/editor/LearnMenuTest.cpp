/*
 * Follows MIDI Learn through the menu, the badge and the processor. A link made by the editor ties
 * a parameter id to the processor: the menu and the badge read their state through it, and menu
 * choices act through it. The tests set bindings in the processor's CC map or start learning, then
 * compare menu items, badge text or pixels. A parameter can be bound and learning at once, and
 * learning then decides what is shown.
 */
#include "editor/EditorRig.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct MenuItemText
{
    int id;
    juce::String text;
    bool enabled;
    bool header;
};

std::vector<MenuItemText> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<MenuItemText> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back({item.itemID, item.text, item.isEnabled, item.isSectionHeader});
    }
    return items;
}

struct LearnFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoProcessor& p = rig.processor();

    // Puts the controller at the first sample of a block and steps the host, so the binding is
    // made where the processor handles incoming MIDI.
    void sendController(int cc, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, cc, value), 0);
        rig.host.step(midi);
    }
};
} // namespace

TEST_F(LearnFixture, MenuFollowsTheParameterState)
{
    struct Case
    {
        const char* name;
        int boundCC;
        bool learning;
        juce::String header;
        int firstItem;
        juce::String firstText;
        bool removeEnabled;
    };
    // The four combinations of bound and learning. Binding decides the header and whether removal
    // is enabled; learning alone decides whether the first command starts (id 1) or cancels (id
    // 3).
    const Case cases[] = {
        {"unbound", -1, false, "Nessun CC assegnato", 1, "MIDI Learn: muovi un controllo MIDI", false},
        {"bound", 74, false, "Assegnato al CC 74", 1, "MIDI Learn: muovi un controllo MIDI", true},
        {"learning", -1, true, "Nessun CC assegnato", 3, "Annulla MIDI Learn", false},
        {"learning again", 74, true, "Assegnato al CC 74", 3, "Annulla MIDI Learn", true},
    };
    // Made once, before the states change, so the menu has to read the processor afresh each time
    // it is built.
    const auto link = rig.editor->learnLinkFor("p3_cut");
    for (const auto& c : cases)
    {
        // Clears what the previous case left behind; without it the binding to CC 74 would still
        // be in place in the "learning" case.
        p.clearMapping("p3_cut");
        p.cancelLearn();
        // The map is indexed by controller number and holds a parameter index. Here -1 stands for
        // no binding and must not be used as an index.
        if (c.boundCC >= 0)
            p.ccMap[static_cast<std::size_t>(c.boundCC)] = p.parameterIndex("p3_cut");
        if (c.learning)
            p.startLearn("p3_cut");

        const auto items = itemsOf(qxui::learnMenu(link));
        ASSERT_EQ(items.size(), 3u) << c.name;
        EXPECT_TRUE(items[0].header) << c.name;
        EXPECT_EQ(items[0].text, c.header) << c.name;
        EXPECT_EQ(items[1].id, c.firstItem) << c.name;
        EXPECT_EQ(items[1].text, c.firstText) << c.name;
        EXPECT_TRUE(items[1].enabled) << c.name;
        EXPECT_EQ(items[2].id, 2) << c.name;
        EXPECT_EQ(items[2].text, "Rimuovi assegnazione") << c.name;
        EXPECT_EQ(items[2].enabled, c.removeEnabled) << c.name;
    }
}

TEST_F(LearnFixture, MenuChoicesReachTheProcessor)
{
    const auto link = rig.editor->learnLinkFor("swing");
    qxui::runLearnChoice(link, qxui::learnItemStart);
    EXPECT_TRUE(p.isLearning("swing"));
    EXPECT_EQ(qxui::learnBadgeText(link), "LEARN");

    const int revision = p.learnRevision.load();
    qxui::runLearnChoice(link, qxui::learnItemCancel);
    EXPECT_FALSE(p.isLearning("swing"));
    // With no parameter learning, the target is -1.
    EXPECT_EQ(p.learnTarget.load(), -1);
    EXPECT_GT(p.learnRevision.load(), revision);
    EXPECT_EQ(qxui::learnBadgeText(link), "") << "cancelling removes LEARN from the badge";

    p.ccMap[20] = p.parameterIndex("swing");
    EXPECT_EQ(qxui::learnBadgeText(link), "CC 20");
    // A popup closed without a choice gives 0, which must leave the binding as it is.
    qxui::runLearnChoice(link, 0); // dismissed
    EXPECT_EQ(p.ccForParam("swing"), 20);
    qxui::runLearnChoice(link, qxui::learnItemClear);
    EXPECT_EQ(p.ccForParam("swing"), -1);
}

TEST_F(LearnFixture, ControllerArrivingWhileLearningTurnsTheBadgeOnTheNextTick)
{
    auto& master = *rig.editor->masterKnob;
    qxui::runLearnChoice(master.link, qxui::learnItemStart);
    rig.editor->tick();
    EXPECT_EQ(qxui::learnBadgeText(master.link), "LEARN");
    const auto pillPixel = [&] {
        auto image = snapshot(master);
        return image.getPixelAt(master.getWidth() - 2, 5); // inside the pill's right padding
    };
    EXPECT_FALSE(near(pillPixel(), qxui::col::amber)) << "learning draws an outline only";

    // Attached after the tick that drew LEARN, so only later repaints are counted.
    auto& repaints = recordRepaints(master);
    rig.editor->tick();
    EXPECT_EQ(repaints.count, 0) << "nothing moved, nothing repainted";

    sendController(7, 100);
    EXPECT_EQ(p.ccForParam("master"), 7);
    rig.editor->tick();
    EXPECT_GT(repaints.count, 0) << "the badge is redrawn on the tick after the controller";
    // The recorder is taken off before the last snapshot, and its count is not read after this
    // point.
    master.setCachedComponentImage(nullptr);

    EXPECT_EQ(qxui::learnBadgeText(master.link), "CC 7");
    EXPECT_TRUE(near(pillPixel(), qxui::col::amber)) << "a bound parameter shows a filled pill";
}

TEST_F(LearnFixture, SelectorsAndTogglesShowTheirLearnState)
{
    auto& page = rig.editor->page(ZarvoEditor::mixPage);
    // Builds a selector and a switch of its own on the mix page at known bounds. The dot is then
    // looked for at (196, 3), four pixels from the right edge of the 200 px selector.
    auto* s = rig.editor->seg(page, "compModel", {"BUTTER", "PRESSURE"}, qxui::col::lilla, {120, 374, 200, 24});
    auto* t = rig.editor->tog(page, "compOn", "ACCESO", qxui::col::lilla, {22, 374, 90, 24});
    EXPECT_FALSE(near(snapshot(*s).getPixelAt(196, 3), qxui::col::amber)) << "no dot without a binding";

    p.ccMap[21] = p.parameterIndex("compModel");
    EXPECT_TRUE(near(snapshot(*s).getPixelAt(196, 3), qxui::col::amber)) << "the bound dot";

    // Samples the middle of the top row, which the outline crosses and the dot does not reach.
    const auto edge = [](juce::Component& c) { return snapshot(c).getPixelAt(c.getWidth() / 2, 0); };
    const auto togglePlain = edge(*t), selectorPlain = edge(*s);
    p.startLearn("compOn");
    EXPECT_NE(edge(*t), togglePlain) << "the learning outline";
    EXPECT_EQ(edge(*s), selectorPlain) << "only the parameter that learns is outlined";
    // There is a single learn target, so starting on the selector also ends learning on the
    // switch.
    p.startLearn("compModel");
    EXPECT_EQ(edge(*t), togglePlain);
    EXPECT_NE(edge(*s), selectorPlain);
    // The selector is still bound to CC 21 here; learning hides the dot without removing the
    // binding.
    EXPECT_FALSE(near(snapshot(*s).getPixelAt(196, 3), qxui::col::amber)) << "the outline replaces the dot";
}
