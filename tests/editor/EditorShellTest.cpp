/*
 * Checks the editor's frame: tabs, pad selection, header, pad flashes, the widget builders and the
 * tooltip window. Each test gets a fresh rig from the fixture. Changes made on the processor reach
 * the editor's widgets with the next tick(), while clicks sent by triggerClick() take effect only
 * once messages are pumped. Several tests tick once before they measure, so that the work of the
 * first tick does not count as a reaction to the change under test.
 */
#include "editor/EditorRig.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// The rig has to stay the first member: ed and p are references into it and are bound in order of
// declaration.
struct ShellFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
};

const juce::String kitArrow = juce::String::fromUTF8("  \xe2\x96\xbe");

// Every component under c (c included) whose tooltip text is not empty.
void collectTooltips(juce::Component& c, std::vector<juce::Component*>& found)
{
    // Not every component is a tooltip client, hence the cast. One without a tip is still searched
    // further, as its children may have tips.
    if (auto* client = dynamic_cast<juce::TooltipClient*>(&c);
        client != nullptr && client->getTooltip().isNotEmpty())
        found.push_back(&c);
    for (auto* child : c.getChildren())
        collectTooltips(*child, found);
}
} // namespace

TEST_F(ShellFixture, OpensOnTheKitPageWithSixTabs)
{
    EXPECT_EQ(ed.getWidth(), 1200);
    EXPECT_EQ(ed.getHeight(), 800);
    const char* names[] = {"KIT", "LOOP", "ORVANE", "DISTORSIONE", "LO-FI", "MIX"};
    const juce::Colour colours[] = {qxui::col::oliva,   qxui::col::sabbia, qxui::col::orvano,
                                    qxui::col::ruggine, qxui::col::nebbia, qxui::col::lilla};
    for (int i = 0; i < ZarvoEditor::numPages; ++i)
    {
        auto& tab = ed.tabs[static_cast<std::size_t>(i)];
        EXPECT_EQ(tab.getButtonText(), names[i]);
        EXPECT_TRUE(qxui::isTab(tab));
        EXPECT_EQ(qxui::accentOf(tab, {}), colours[i]);
        // Tabs are 112 px wide with 8 px between them: the first spans 14 to 126 and the second
        // starts at 134.
        EXPECT_EQ(tab.getBounds(), juce::Rectangle<int>(14 + 120 * i, 72, 112, 30));
        // All pages share one rectangle that reaches the window's lower edge (106 + 694 = 800), so
        // exactly one may be visible.
        EXPECT_EQ(ed.page(i).getBounds(), juce::Rectangle<int>(0, 106, 1200, 694));
        EXPECT_EQ(ed.page(i).isVisible(), i == 0);
        EXPECT_EQ(tab.getToggleState(), i == 0);
    }
    // Before the first tick the button reads plain KIT; the kit or program name arrives with a
    // tick.
    EXPECT_EQ(ed.kitButton.getButtonText(), "KIT");
    EXPECT_EQ(ed.kitButton.getBounds(), juce::Rectangle<int>(330, 16, 250, 38));
    EXPECT_EQ(ed.masterKnob->getBounds(), juce::Rectangle<int>(1088, 12, 86, 46));
    EXPECT_EQ(ed.masterKnob->getStyle(), qxui::Knob::Style::Inline);
    EXPECT_EQ(qxui::learnBadgeText(ed.masterKnob->link), "") << "wired, nothing bound";
    EXPECT_EQ(
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::PopupMenu::highlightedBackgroundColourId),
        qxui::col::amber)
        << "the editor's look is the default while it is open";
}

TEST_F(ShellFixture, TabClickShowsItsPage)
{
    ed.tabs[4].triggerClick();
    // triggerClick() only posts a message, so without pumping the page would not have changed yet.
    zarvo::OfflineHost::pumpMessages(60);
    EXPECT_EQ(ed.currentPage, ZarvoEditor::lofiPage);
    for (int i = 0; i < ZarvoEditor::numPages; ++i)
    {
        EXPECT_EQ(ed.page(i).isVisible(), i == 4);
        EXPECT_EQ(ed.tabs[static_cast<std::size_t>(i)].getToggleState(), i == 4);
    }
    ed.tabs[4].triggerClick();
    zarvo::OfflineHost::pumpMessages(60);
    EXPECT_TRUE(ed.tabs[4].getToggleState()) << "clicking the shown tab keeps it lit";
}

TEST_F(ShellFixture, SelectPadClampsAndRebuildsOnlyForANewPad)
{
    // Builds are compared with this count rather than with a fixed number, because opening the
    // editor may already have built the pad editor.
    const int builds = ed.padEditorBuilds;
    // Pad indices run from 0 to 15, so 20 lands on 15 and, further down, -3 lands on 0.
    ed.selectPad(20);
    EXPECT_EQ(p.selectedPad.load(), 15);
    EXPECT_EQ(ed.padEditorPad, 15);
    EXPECT_EQ(ed.padEditorBuilds, builds + 1);
    ed.selectPad(15);
    EXPECT_EQ(ed.padEditorBuilds, builds + 1);
    // No tick has run since the selection, so the mark that forces the refresh still stands.
    EXPECT_EQ(ed.seenUiRevision, -1) << "the next tick refreshes the pad texts";
    ed.selectPad(-3);
    EXPECT_EQ(ed.padEditorPad, 0);
}

TEST_F(ShellFixture, PadEditorFollowsMidiWithinOneTick)
{
    juce::MidiBuffer midi;
    // Note 36 belongs to pad index 0, so 42 strikes index 6.
    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + 6, 0.9f), 0);
    // The hit passes through three stages: the step plays the note, collectRetired() updates
    // selectedPad, and tick() brings the editor along. The check in between tells a lost handover
    // from an editor that does not follow.
    rig.host.step(midi);
    p.collectRetired(); // the processor's own timer hands the struck pad over
    ASSERT_EQ(p.selectedPad.load(), 6);
    ed.tick();
    EXPECT_EQ(ed.padEditorPad, 6);
}

TEST_F(ShellFixture, SourceChangeByAutomationRebuildsThePadEditor)
{
    // Lets the editor take in the present source first, so that the counts below rise only through
    // the changes made here.
    ed.tick();
    const int builds = ed.padEditorBuilds;
    rig.setValue("p1_src", 1.0f); // 808
    ed.tick();
    EXPECT_EQ(ed.padEditorBuilds, builds + 1);
    // A second tick with the source unchanged must not build again; otherwise the pad editor's
    // widgets would be replaced on every tick.
    ed.tick();
    EXPECT_EQ(ed.padEditorBuilds, builds + 1);
    rig.setValue("p1_src", 0.0f);
    ed.tick();
    EXPECT_EQ(ed.padEditorBuilds, builds + 2);
    rig.setValue("p2_src", 1.0f);
    ed.tick();
    EXPECT_EQ(ed.padEditorBuilds, builds + 2) << "another pad's source is not the pad editor's business";
}

TEST_F(ShellFixture, KitButtonFollowsUiRevision)
{
    ed.tick();
    EXPECT_EQ(ed.kitButton.getButtonText(), p.getProgramName(p.getCurrentProgram()) + kitArrow)
        << "a kit without a name shows the program's name";
    p.kitName = "Boom 1";
    ed.tick();
    EXPECT_NE(ed.kitButton.getButtonText(), "Boom 1" + kitArrow) << "texts move only with uiRevision";
    // The name is written before the revision is raised, so the tick that sees the new revision
    // also finds the new name.
    ++p.uiRevision;
    ed.tick();
    EXPECT_EQ(ed.kitButton.getButtonText(), "Boom 1" + kitArrow);
}

TEST_F(ShellFixture, StatusPostedTwiceWithTheSameTextStillReachesTheHeader)
{
    ed.tick();
    p.setStatus("Kit: Boom");
    ed.tick();
    EXPECT_EQ(ed.statusText, "Kit: Boom");
    EXPECT_EQ(ed.headerReadings().status, "Kit: Boom");

    // Clearing the text makes a second delivery visible. The posted string is the same as before,
    // so a comparison of strings would miss it; the status counter is what tells the two posts
    // apart.
    ed.statusText = {}; // whatever the header showed meanwhile
    p.setStatus("Kit: Boom");
    ed.tick();
    EXPECT_EQ(ed.statusText, "Kit: Boom");
    EXPECT_EQ(ed.seenStatusCounter, p.statusCounter.load());
}

TEST_F(ShellFixture, PlayButtonMirrorsTheFreeRunSwitch)
{
    p.freeRun = true;
    ed.tick();
    EXPECT_TRUE(ed.playButton.getToggleState());
    // The link works both ways: the tick above brought the flag to the button, and the click now
    // writes the button's state to the flag.
    ed.playButton.triggerClick();
    zarvo::OfflineHost::pumpMessages(60);
    EXPECT_FALSE(p.freeRun.load());
    EXPECT_FALSE(ed.playButton.getToggleState());
    ed.playButton.triggerClick();
    zarvo::OfflineHost::pumpMessages(60);
    EXPECT_TRUE(p.freeRun.load());
}

TEST_F(ShellFixture, TickRepaintsOnlyTheHeaderBand)
{
    // The recorder goes in after one tick, so repaints that only the first tick causes are not
    // recorded.
    ed.tick();
    auto& repaints = recordRepaints(ed);
    ed.tick();
    EXPECT_FALSE(repaints.everything);
    ASSERT_EQ(repaints.areas.size(), 1u);
    // The band ends at y 70, just above the tabs at 72, so a tick leaves tabs and pages unpainted.
    EXPECT_EQ(repaints.areas[0], juce::Rectangle<int>(0, 0, 1200, 70));
    // This deletes the recorder, so repaints must not be used after it.
    ed.setCachedComponentImage(nullptr);
}

TEST_F(ShellFixture, HeaderShowsTheTransportAsTheEngineLastUsedIt)
{
    // No tick is needed here, because headerReadings() reads these fields from the processor when
    // it is called.
    p.shownRunning = true;
    // Four quarters fill a bar: 6.25 is 2.25 into the second bar, hence bar 2, beat 3.
    p.shownPosition = 6.25;
    p.shownBpm = 93.0f;
    const auto r = ed.headerReadings();
    EXPECT_EQ(zarvo::positionText(r.running, r.position), "2.3");
    EXPECT_EQ(zarvo::tempoText(r.bpm), "93.0 BPM");
    p.shownRunning = false;
    EXPECT_EQ(zarvo::positionText(ed.headerReadings().running, ed.headerReadings().position), "fermo");
}

TEST_F(ShellFixture, PadFlashesDecayToZero)
{
    p.engine.padFlash[2] = 0.9f;
    ed.tick();
    EXPECT_FLOAT_EQ(ed.padFlash[2], 0.9f);
    EXPECT_EQ(p.engine.padFlash[2].load(), 0.0f) << "the hit is taken";
    ed.tick();
    EXPECT_NEAR(ed.padFlash[2], 0.9f * 0.82f, 1e-6);
    // By the next tick the old flash has faded to 0.9 * 0.82 * 0.82, about 0.605, and the larger
    // of the two values stays.
    p.engine.padFlash[2] = 0.3f; // a softer hit does not dim a brighter flash
    ed.tick();
    EXPECT_NEAR(ed.padFlash[2], 0.9f * 0.82f * 0.82f, 1e-6);
    for (int i = 0; i < 40; ++i)
        ed.tick();
    // Fading alone would leave about 0.0002 after these 40 ticks, so an exact zero requires that
    // very small values be cut off.
    EXPECT_EQ(ed.padFlash[2], 0.0f);
    EXPECT_EQ(ed.padFlash[3], 0.0f);
}

TEST_F(ShellFixture, BuildersPlaceWireAndRegisterWidgets)
{
    // One knob() call and the box it should give. The x passed in is always 760; x and width here
    // are the results.
    struct Case
    {
        const char* label;
        int diameter;
        int x, width;
    };
    // A long label widens the box to 86 px around the same centre. At diameter 38 the box of 66 at
    // 760 centres on 793, so the wide one starts at 750; at 50 the box of 72 centres on 796, so
    // the wide one starts at 753.
    const Case cases[] = {{"INTONAZ.", 38, 760, 66},  {"PASSA-BASSO", 38, 750, 86},
                          {"RIVERBERO", 40, 760, 66}, {"TEMPO LIBERO", 34, 750, 86},
                          {"DRIVE", 50, 760, 72},     {"LUNGH. REVERSE", 50, 753, 86}};
    auto& page = ed.page(ZarvoEditor::kitPage);
    for (const auto& c : cases)
    {
        const size_t before = ed.knobs.size();
        auto* k = ed.knob(page, "p1_cut", c.label, qxui::col::turchese, 760, 250, c.diameter);
        EXPECT_EQ(k->getBounds(), juce::Rectangle<int>(c.x, 250, c.width, c.diameter + 34)) << c.label;
        EXPECT_EQ(k->getParentComponent(), &page);
        EXPECT_EQ(ed.knobs.size(), before + 1);
        EXPECT_EQ(k->getAccent(), qxui::col::turchese);
        EXPECT_TRUE(k->link.learnable()) << "every built widget is wired";
    }
    // Short and long labels share the centre.
    const auto* shortBox = ed.knob(page, "p1_cut", "CUT", {}, 500, 0, 38);
    const auto* longBox = ed.knob(page, "p1_cut", "PASSA-BASSO!", {}, 500, 0, 38);
    EXPECT_EQ(shortBox->getBounds().getCentreX(), longBox->getBounds().getCentreX());

    auto* t = ed.tog(page, "p1_rev", "REVERSE", qxui::col::orvano, {488, 586, 76, 24});
    EXPECT_EQ(t->getBounds(), juce::Rectangle<int>(488, 586, 76, 24));
    auto* b = ed.button(page, "PAD CROMATICO", {1042, 474, 136, 26}, {});
    EXPECT_EQ(b->getParentComponent(), &page);
    ZarvoPage blank; // the KIT page has its own "PAD " frame already
    ed.section(blank, "PAD 1", {320, 436, 420, 252}, qxui::col::oliva, "kick");
    // The title is "PAD 1", so the lookup must accept just the beginning of a title.
    ASSERT_NE(blank.findSection("PAD "), nullptr);
    EXPECT_EQ(blank.findSection("PAD ")->hint, "kick");
}

TEST_F(ShellFixture, DestroyedGroupLeavesNoDanglingWidget)
{
    auto& page = ed.page(ZarvoEditor::kitPage);
    ZarvoEditor::Group group;
    // A widget may be listed both among the owned ones and in the list for its kind. All four
    // sizes are taken beforehand, because destroyGroup() must bring each of them back.
    const auto owned = ed.ownedWidgets.size();
    const auto knobs = ed.knobs.size();
    const auto segments = ed.segments.size();
    const auto toggles = ed.toggles.size();
    ed.knob(page, "p1_level", "LIVELLO", qxui::col::oliva, 844, 30, 38, &group);
    ed.seg(page, "p1_choke", {"NO", "1", "2", "3", "4"}, qxui::col::sabbia, {332, 630, 200, 22}, &group);
    ed.tog(page, "p1_mute", "MUTE", qxui::col::rosso, {656, 630, 72, 22}, "MUTE", &group);
    ASSERT_EQ(group.size(), 3u);
    ed.destroyGroup(group);
    EXPECT_TRUE(group.empty());
    EXPECT_EQ(ed.ownedWidgets.size(), owned);
    EXPECT_EQ(ed.knobs.size(), knobs);
    EXPECT_EQ(ed.segments.size(), segments);
    EXPECT_EQ(ed.toggles.size(), toggles);
    // The new revision makes the tick visit the widgets, so a pointer left behind in a list would
    // be used here after its widget was deleted.
    ++p.learnRevision;
    ed.tick(); // repaints every registered widget: none may be gone
}

TEST_F(ShellFixture, OneTooltipWindowInsideTheEditorShowsTheControlsTips)
{
    int windows = 0;
    for (auto* c : ed.getChildren())
        windows += dynamic_cast<juce::TooltipWindow*>(c) != nullptr ? 1 : 0;
    EXPECT_EQ(windows, 1)
        << "one tooltip window, a child of the editor, so that it shares the editor's window";
    EXPECT_EQ(ed.tooltipWindow.getParentComponent(), &ed);
    EXPECT_FALSE(ed.tooltipWindow.isOnDesktop());

    // The window shows tips only for components in its own window: every control with a tip is inside the
    // editor's window, none in a window of its own.
    std::vector<juce::Component*> tipped;
    collectTooltips(ed, tipped);
    // Without any tips the loop below would pass without checking anything.
    ASSERT_FALSE(tipped.empty());
    for (auto* c : tipped)
    {
        EXPECT_EQ(c->getTopLevelComponent(), &ed) << c->getName();
        EXPECT_FALSE(c->isOnDesktop()) << c->getName();
    }
}
