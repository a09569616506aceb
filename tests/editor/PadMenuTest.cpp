/*
 * Builds a pad's menu, runs its commands by number and reads back the pads, parameters and
 * patterns they change; the later tests read the pad editor on the KIT page. Ids join menu and
 * commands: runPadCommand takes the id that buildPadMenu lists, which for a swap is 100 plus the
 * other pad's index. Pads count from 0 in calls but from 1 in texts and parameter names. Where the
 * pad editor must follow a changed source, the test calls tick before reading it.
 */
#include "editor/EditorRig.h"
#include "editor/PadFiles.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/WaveView.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct PadMenuFixture : ::testing::Test
{
    // A flat copy of one menu item. subMenu is not owned: it points into the menu that was walked
    // and is valid only while that menu lives.
    struct Entry
    {
        int id;
        juce::String text;
        bool enabled, ticked, header;
        const juce::PopupMenu* subMenu;
    };
    // Separators come out as entries too, so they count in the indices the tests use.
    static std::vector<Entry> entries(const juce::PopupMenu& menu)
    {
        std::vector<Entry> out;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& item = it.getItem();
            out.push_back(
                {item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader, item.subMenu.get()});
        }
        return out;
    }
    // Filtered by parent, so a knob with the same label on another page is not returned. Null
    // means the kit page has none, which is how the tests see that a knob is gone.
    qxui::Knob* knobFor(const juce::String& label)
    {
        for (auto* k : ed.knobs)
            if (k->getLabel() == label && k->getParentComponent() == &ed.page(ZarvoEditor::kitPage))
                return k;
        return nullptr;
    }

    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
    sampletest::TempFolder folder;
};
} // namespace

TEST_F(PadMenuFixture, MenuListsEveryItemWithItsState)
{
    p.loadPad(2, 0, {padfiles::writeTone(folder, "Clap Wide.wav").getFullPathName()});
    ASSERT_TRUE(padfiles::waitForLoads(p));
    // keysPad counts pads from 1, so 3 is the pad with index 2.
    rig.setValue("keysPad", 3.0f);

    const auto menu = ed.buildPadMenu(2);
    auto top = entries(menu);
    // Header 0, five items 1 to 5, swap submenu 6, chromatic item 7, separator 8 and the outputs 9
    // and 10 make 11.
    ASSERT_EQ(top.size(), 11u); // the two output items after a separator close it
    EXPECT_TRUE(top[0].header);
    EXPECT_EQ(top[0].text, juce::String::fromUTF8("Pad 3 \xc2\xb7 Clap Wide"));
    const std::vector<std::pair<int, juce::String>> items{{1, "Carica file o cartella..."},
                                                          {2, "Carica strato 2..."},
                                                          {3, "Svuota il pad"},
                                                          {4, "Svuota lo strato 2"},
                                                          {5, "Diventa 808 sintetico"}};
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(top[i + 1].id, items[i].first);
        EXPECT_EQ(top[i + 1].text, items[i].second);
    }
    EXPECT_FALSE(top[4].enabled) << "no second layer to clear";
    EXPECT_EQ(top[6].text, "Scambia con");
    EXPECT_EQ(top[7].id, 6);
    EXPECT_EQ(top[7].text, "Pad cromatico (note DO4 e sopra)");
    EXPECT_TRUE(top[7].ticked);

    ASSERT_NE(top[6].subMenu, nullptr);
    const auto swap = entries(*top[6].subMenu);
    // Sixteen pads less the one asked about. Ids are 100 plus the pad index, so after 100 and 101
    // the third entry skips 102 and is 103.
    ASSERT_EQ(swap.size(), 15u);
    EXPECT_EQ(swap[0].id, 100);
    EXPECT_EQ(swap[0].text, juce::String::fromUTF8("Pad 1 \xc2\xb7 "));
    EXPECT_EQ(swap[2].id, 103) << "the pad itself is left out";

    p.loadPad(2, 1, {padfiles::writeTone(folder, "Clap Room.wav").getFullPathName()});
    ASSERT_TRUE(padfiles::waitForLoads(p));
    // This menu is a temporary, so only the copied fields of top may be read from here on; its
    // subMenu pointers end with the menu.
    top = entries(ed.buildPadMenu(2));
    EXPECT_TRUE(top[4].enabled);
    EXPECT_FALSE(entries(ed.buildPadMenu(5))[7].ticked);
}

// The output items: MAIN ticked at first, OUT 3 for pad 3; choosing one moves
// the pad without adding a host parameter and says so on the status line.
TEST_F(PadMenuFixture, OutputItemsChooseThePadsOutput)
{
    auto top = entries(ed.buildPadMenu(2));
    ASSERT_EQ(top.size(), 11u);
    EXPECT_EQ(top[9].text, "Uscita MAIN");
    EXPECT_TRUE(top[9].ticked);
    EXPECT_EQ(top[10].text, "Uscita OUT 3");
    EXPECT_FALSE(top[10].ticked);

    const auto parameters = p.getParameters().size();
    ed.selectPad(2);
    ed.runPadCommand(2, top[10].id);
    EXPECT_EQ(p.padOutput(2), 3);
    EXPECT_EQ(p.getParameters().size(), parameters);
    // Entries are copies, so the new ticks have to be read from a newly built menu.
    top = entries(ed.buildPadMenu(2));
    EXPECT_FALSE(top[9].ticked);
    EXPECT_TRUE(top[10].ticked);
    EXPECT_TRUE(p.getStatus().contains("OUT 3")) << p.getStatus();

    ed.runPadCommand(2, top[9].id);
    EXPECT_EQ(p.padOutput(2), zv::mainOutput);
}

TEST_F(PadMenuFixture, ClearAnd808CommandsSetTheSourceForTheHost)
{
    p.loadPad(0, 0, {padfiles::writeTone(folder, "Kick.wav").getFullPathName()});
    p.loadPad(0, 1, {padfiles::writeTone(folder, "Sub.wav").getFullPathName()});
    ASSERT_TRUE(padfiles::waitForLoads(p));
    GestureRecorder host(p);

    // The 808 command changes the source but leaves the samples loaded: sets[0] is still there
    // when it is checked after the next command.
    ed.runPadCommand(0, 5);
    EXPECT_EQ(rig.value("p1_src"), 1.0f);
    EXPECT_TRUE(host.events.contains("change " + juce::String(p.parameterIndex("p1_src"))));

    ed.runPadCommand(0, 4);
    EXPECT_TRUE(p.padSlots[0].files[1].isEmpty());
    EXPECT_EQ(p.padSlots[0].sets[1], nullptr);
    EXPECT_NE(p.padSlots[0].sets[0], nullptr);

    // The source is still 1 from the 808 command, so this also shows that emptying the pad puts it
    // back to 0.
    ed.runPadCommand(0, 3);
    EXPECT_TRUE(p.padSlots[0].files[0].isEmpty());
    EXPECT_EQ(p.padSlots[0].sets[0], nullptr);
    EXPECT_EQ(rig.value("p1_src"), 0.0f);

    ed.runPadCommand(0, 6);
    EXPECT_EQ(rig.value("keysPad"), 1.0f);
}

TEST_F(PadMenuFixture, SwapMovesSamplesLayersValuesAndEveryPatternRow)
{
    const auto kick = padfiles::writeTone(folder, "Kick Deep.wav").getFullPathName();
    const auto kickTop = padfiles::writeTone(folder, "Kick Top.wav").getFullPathName();
    const auto hat = padfiles::writeTone(folder, "Hat Tight.wav").getFullPathName();
    // Pad 1 has two layers and pad 16 has one, so the swap must also carry over the missing layer
    // and leave pad 1 without a second set.
    p.loadPad(0, 0, {kick});
    p.loadPad(0, 1, {kickTop});
    p.loadPad(15, 0, {hat});
    ASSERT_TRUE(padfiles::waitForLoads(p));

    // Distinct normalised values on both pads for all 26 parameters.
    for (int i = 0; i < zarvo::numPadParams; ++i)
    {
        auto* a = p.parameters.getParameter(zarvo::pid(0, zarvo::padParamSuffixes[i]));
        auto* b = p.parameters.getParameter(zarvo::pid(15, zarvo::padParamSuffixes[i]));
        // The two pads sit at opposite ends of the normalised range, so a parameter left behind
        // shows at once. The source is among them, which turns pad 1 into an 808 before the swap.
        a->setValueNotifyingHost(1.0f);
        b->setValueNotifyingHost(0.0f);
    }
    // Each cell gets a number made from its pattern and step: pattern 3, step 5 holds 3006 in row
    // 0 and 503005 in row 15. A cell that stays put or comes from the wrong place therefore shows
    // up.
    for (int pat = 0; pat < zv::numPatterns; ++pat)
        for (int step = 0; step < 64; ++step)
        {
            p.engine.patterns[static_cast<std::size_t>(pat)].steps[0][static_cast<std::size_t>(step)] =
                static_cast<std::uint32_t>(1000 * pat + step + 1);
            p.engine.patterns[static_cast<std::size_t>(pat)].steps[15][static_cast<std::size_t>(step)] =
                static_cast<std::uint32_t>(500000 + 1000 * pat + step);
        }
    // Muted on one side only: after the swap the mute must sit on row 15 and be gone from row 0.
    p.engine.patterns[3].rowMute[0] = 1;

    ed.runPadCommand(0, 115);
    ASSERT_TRUE(padfiles::waitForLoads(p));

    EXPECT_EQ(p.padSlots[0].files[0], juce::StringArray(hat));
    EXPECT_TRUE(p.padSlots[0].files[1].isEmpty());
    EXPECT_EQ(p.padSlots[0].sets[1], nullptr);
    EXPECT_EQ(p.padSlots[15].files[0], juce::StringArray(kick));
    EXPECT_EQ(p.padSlots[15].files[1], juce::StringArray(kickTop));
    EXPECT_EQ(p.padSlots[0].name, "Hat Tight");
    EXPECT_EQ(p.padSlots[15].name, "Kick Deep");
    ASSERT_NE(p.padSlots[15].sets[1], nullptr);
    EXPECT_EQ(p.padSlots[15].sets[1]->name, "Kick Top");

    for (int i = 0; i < zarvo::numPadParams; ++i)
    {
        EXPECT_EQ(p.parameters.getParameter(zarvo::pid(0, zarvo::padParamSuffixes[i]))->getValue(), 0.0f)
            << zarvo::padParamSuffixes[i];
        EXPECT_EQ(p.parameters.getParameter(zarvo::pid(15, zarvo::padParamSuffixes[i]))->getValue(), 1.0f)
            << zarvo::padParamSuffixes[i];
    }
    for (int pat = 0; pat < zv::numPatterns; ++pat)
        for (int step = 0; step < 64; ++step)
        {
            const auto& pattern = p.engine.patterns[static_cast<std::size_t>(pat)];
            // Fatal, so that a failed swap stops at the first wrong cell instead of reporting each
            // one.
            ASSERT_EQ(pattern.steps[15][static_cast<std::size_t>(step)].load(),
                      static_cast<std::uint32_t>(1000 * pat + step + 1));
            ASSERT_EQ(pattern.steps[0][static_cast<std::size_t>(step)].load(),
                      static_cast<std::uint32_t>(500000 + 1000 * pat + step));
        }
    EXPECT_EQ(p.engine.patterns[3].rowMute[15].load(), 1);
    EXPECT_EQ(p.engine.patterns[3].rowMute[0].load(), 0);

    const auto menu = ed.buildPadMenu(3);
    // menu is kept in a variable because subMenu points into it; the inner vector may go. Pad 4 is
    // left out of its own list, so pad 16, index 15, stands at 14.
    const auto swap = entries(*entries(menu)[6].subMenu);
    EXPECT_EQ(swap[0].text, juce::String::fromUTF8("Pad 1 \xc2\xb7 Hat Tight"));
    // Pad 1's src was on "808" and moved to pad 16 with the other values.
    EXPECT_EQ(swap[14].text, juce::String::fromUTF8("Pad 16 \xc2\xb7 808"));
}

TEST_F(PadMenuFixture, PadEditorFollowsTheSource)
{
    p.loadPad(0, 0, {padfiles::writeTone(folder, "Kick.wav", 4800).getFullPathName()});
    ASSERT_TRUE(padfiles::waitForLoads(p));
    ed.selectPad(0);
    ed.tick();
    ASSERT_NE(knobFor("INIZIO"), nullptr);
    EXPECT_EQ(knobFor("CLICK"), nullptr);
    EXPECT_EQ(ed.padWave->getTitle(), "Kick");
    // 4800 samples at 48 kHz last 0.10 s.
    EXPECT_EQ(ed.padWave->getInfo(), "0.10 s");
    EXPECT_NE(ed.padWave->getSample(), nullptr);
    auto* frame = ed.page(ZarvoEditor::kitPage).findSection("PAD ");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title, "PAD 1");
    EXPECT_EQ(frame->hint, "Kick");

    // Counted so that one change of source is seen to cause exactly one rebuild.
    const int builds = ed.padEditorBuilds;
    rig.setValue("p1_src", 1.0f);
    ed.tick();
    EXPECT_EQ(ed.padEditorBuilds, builds + 1);
    // Knobs and the section are looked up again after the rebuild, since pointers taken before it
    // may be stale.
    EXPECT_EQ(knobFor("INIZIO"), nullptr);
    ASSERT_NE(knobFor("CLICK"), nullptr);
    EXPECT_EQ(ed.padWave->getTitle(), "808 sintetico");
    EXPECT_EQ(ed.padWave->getInfo(), juce::String::fromUTF8("sinusoide con click e glide \xc2\xb7 nessun campione"));
    EXPECT_EQ(ed.page(ZarvoEditor::kitPage).findSection("PAD ")->hint, "808");
    EXPECT_EQ(PadGrid::shownName(p, 0), "808");
}

TEST_F(PadMenuFixture, PadEditorRebuildLeavesOneCopyOfEverything)
{
    auto& kit = ed.page(ZarvoEditor::kitPage);
    // Taken before the two selections; a section, label or widget that a rebuild left behind would
    // raise these counts.
    const auto sections = kit.sections.size();
    const auto labels = kit.labels.size();
    const auto children = kit.getNumChildComponents();
    ed.selectPad(9);
    ed.selectPad(4);
    EXPECT_EQ(kit.sections.size(), sections);
    EXPECT_EQ(kit.labels.size(), labels);
    EXPECT_EQ(kit.getNumChildComponents(), children);
    EXPECT_EQ(kit.findSection("PAD ")->title, "PAD 5");
    int padKnobs = 0;
    for (auto* k : ed.knobs)
        padKnobs += k->getParentComponent() == &kit ? 1 : 0;
    EXPECT_EQ(padKnobs, 19);
    for (const auto& l : kit.labels)
        if (l.area.getX() >= 750)
        {
            // Pad notes start at 36, so pad 5 is 36 + 4 = 40.
            EXPECT_TRUE(l.text.contains("nota MI2 (40)")) << l.text;
        }
}

TEST_F(PadMenuFixture, WaveInfoCountsLayersRoundRobinsAndTheSecondLayer)
{
    juce::StringArray takes;
    // Character 10 is the letter after "Snare-Dry-", so the A takes are written at 0.2 and the B
    // takes at 0.8: two velocity layers of two takes each.
    for (const auto* name : {"Snare-Dry-A-01.wav", "Snare-Dry-A-02.wav", "Snare-Dry-B-01.wav", "Snare-Dry-B-02.wav"})
        takes.add(padfiles::writeTone(folder, name, 480, name[10] == 'A' ? 0.2f : 0.8f).getFullPathName());
    p.loadPad(1, 0, takes);
    p.loadPad(1, 1, {padfiles::writeTone(folder, "Room.wav").getFullPathName()});
    // Only the two A takes and no second layer, so the info shrinks to the round robins.
    p.loadPad(2, 0, {takes[0], takes[1]});
    ASSERT_TRUE(padfiles::waitForLoads(p));
    ed.selectPad(1);
    ed.tick();
    EXPECT_EQ(ed.padWave->getInfo(),
              juce::String::fromUTF8("2 strati di velocity \xc3\x97 2 round robin \xc2\xb7 strato 2: Room"));
    ASSERT_NE(ed.padWave->getSample(), nullptr);
    EXPECT_NEAR(ed.padWave->getSample()->peak, 0.8f, 1e-4f) << "the loudest layer is drawn";
    ed.selectPad(2);
    ed.tick();
    EXPECT_EQ(ed.padWave->getInfo(), "2 round robin");
}
