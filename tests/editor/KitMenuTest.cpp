/*
 * Checks the editor's kit menu from its structure to the effects of its commands, including
 * saving, choosing the library folder and the mark for unsaved changes. The tests build the menu
 * or run command ids directly instead of opening a popup, then read the processor's state. Ids
 * carry the choice: 1 and up for factory kits, 1000 and up for positions in the list of user kit
 * files, 2000 and up for the other commands. Text on the kit button and in the status line is read
 * after a tick, since that is when the editor picks up processor changes.
 */
#include "editor/EditorRig.h"
#include "editor/PadFiles.h"
#include "editor/widgets/PadGrid.h"
#include "support/UniqueTemp.h"
#include <functional>
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct KitMenuFixture : ::testing::Test
{
    // The kits folder is shared on disk between tests, so it is emptied on both sides of each one.
    // The rig is a member and is therefore already built when this runs.
    void SetUp() override { ZarvoProcessor::kitsFolder().deleteRecursively(); }
    void TearDown() override { ZarvoProcessor::kitsFolder().deleteRecursively(); }

    struct Entry
    {
        int id;
        juce::String text;
        bool enabled, ticked;
        // Borrowed from the menu that was listed, so that menu has to outlive the entry.
        const juce::PopupMenu* subMenu;
    };
    static std::vector<Entry> entries(const juce::PopupMenu& menu)
    {
        std::vector<Entry> out;
        // The iterator stays on one level: a sub-menu counts as a single entry and is listed by a
        // second call on its pointer.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& item = it.getItem();
            out.push_back({item.itemID, item.text, item.isEnabled, item.isTicked, item.subMenu.get()});
        }
        return out;
    }

    // The rig is declared first because the two references below are initialised from it.
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
};
} // namespace

TEST_F(KitMenuFixture, MenuListsFactoryKitsAndCommandsWithNoUserKits)
{
    // Program 2 is the third factory kit, so of the factory ids 1 + i only the one with i == 2 may
    // be ticked.
    p.currentProgram = 2;
    const auto menu = ed.buildKitMenu(ZarvoProcessor::userKitFiles());
    const auto top = entries(menu);
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[0].text, "Kit di fabbrica");
    EXPECT_EQ(top[1].text, "I miei kit");
    EXPECT_FALSE(top[1].enabled) << "no kit files: the sub-menu is greyed out";
    EXPECT_TRUE(top[2].text.isEmpty()) << "separator";
    EXPECT_EQ(top[3].id, 2000);
    EXPECT_EQ(top[3].text, "Salva il kit...");
    EXPECT_EQ(top[4].id, 2004);
    EXPECT_EQ(top[4].text, "Importa kit...");
    EXPECT_EQ(top[5].id, 2005);
    EXPECT_EQ(top[5].text, "Esporta i pattern MIDI...");
    EXPECT_EQ(top[6].id, 2001);
    EXPECT_EQ(top[6].text, "Apri la cartella dei kit");
    EXPECT_EQ(top[7].id, 2002);
    EXPECT_EQ(top[7].text, "Cartella della libreria...");
    EXPECT_EQ(top[8].id, 2003);
    EXPECT_EQ(top[8].text, "Tasti");
    EXPECT_EQ(top[9].text, "Zoom");

    ASSERT_NE(top[0].subMenu, nullptr);
    const auto factory = entries(*top[0].subMenu);
    ASSERT_EQ(static_cast<int>(factory.size()), p.getNumPrograms());
    for (int i = 0; i < p.getNumPrograms(); ++i)
    {
        EXPECT_EQ(factory[static_cast<std::size_t>(i)].id, 1 + i);
        EXPECT_EQ(factory[static_cast<std::size_t>(i)].text, p.getProgramName(i));
        EXPECT_EQ(factory[static_cast<std::size_t>(i)].ticked, i == 2);
    }
}

TEST_F(KitMenuFixture, UserKitsAreSortedAndTheLoadedOneIsTicked)
{
    // Saved in reverse alphabetical order, so a menu that kept the order of saving would fail.
    // Saving Alpha last also makes it the kit shown.
    ASSERT_TRUE(p.saveKit("Zeta"));
    ASSERT_TRUE(p.saveKit("Alpha"));
    const auto files = ZarvoProcessor::userKitFiles();
    const auto menu = ed.buildKitMenu(files);
    const auto top = entries(menu);
    ASSERT_TRUE(top[1].enabled);
    const auto mine = entries(*top[1].subMenu);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].id, 1000);
    EXPECT_EQ(mine[0].text, "Alpha");
    EXPECT_TRUE(mine[0].ticked) << "the kit saved last is the kit shown";
    EXPECT_EQ(mine[1].text, "Zeta");
    EXPECT_FALSE(mine[1].ticked);
    for (const auto& f : entries(*top[0].subMenu))
        EXPECT_FALSE(f.ticked) << "a user kit is shown, no factory kit";
}

TEST_F(KitMenuFixture, CommandsLoadFactoryAndUserKits)
{
    ASSERT_TRUE(p.saveKit("Mio"));
    rig.setValue("p4_level", -7.0f);
    const auto files = ZarvoProcessor::userKitFiles();

    // Factory ids are the program index plus one, so command 3 selects program 2 and clears the
    // user kit's name.
    ed.runKitCommand(3, files);
    EXPECT_EQ(p.getCurrentProgram(), 2);
    EXPECT_TRUE(p.kitName.isEmpty());
    EXPECT_EQ(ed.seenUiRevision, -1) << "the kit button is refreshed on the next tick";

    // User kit ids are 1000 plus the index in the list passed along, so 1000 is its first file,
    // here the only one.
    ed.runKitCommand(1000, files);
    EXPECT_EQ(p.kitName, "Mio");
    EXPECT_EQ(p.getStatus(), "Kit: Mio");
    ed.tick();
    EXPECT_EQ(ed.kitButton.getButtonText(), "Mio" + juce::String::fromUTF8("  \xe2\x96\xbe"));
}

TEST_F(KitMenuFixture, KitFileThatFailsToParseIsIgnored)
{
    const auto folder = ZarvoProcessor::kitsFolder();
    ASSERT_TRUE(folder.createDirectory());
    // Two different failures: the first file is not well-formed XML, the second is well-formed but
    // has a foreign root element. Both still appear in the list, because listing goes by file and
    // not by content.
    folder.getChildFile("Rotto.qxzarvo").replaceWithText("<QXTheZarvo <<<");
    folder.getChildFile("Estraneo.qxzarvo").replaceWithText("<Foreign/>");
    const auto files = ZarvoProcessor::userKitFiles();
    ASSERT_EQ(files.size(), 2);

    p.kitName = "Prima";
    rig.setValue("p4_level", -7.0f);
    // The counter is compared instead of the status text, since a message with the same words as
    // the last one would leave the text unchanged.
    const int status = p.statusCounter.load();
    for (int id : {1000, 1001, 1002}) // the last one is past the list taken when the menu opened
        ed.runKitCommand(id, files);
    EXPECT_EQ(p.kitName, "Prima");
    EXPECT_FLOAT_EQ(rig.value("p4_level"), -7.0f);
    EXPECT_EQ(p.statusCounter.load(), status) << "ignored without a message";
}

TEST_F(KitMenuFixture, SaveNameOfOnlySpacesSavesNothing)
{
    // A refused name must leave neither a file nor a message, so both are checked after the two
    // attempts.
    const int status = p.statusCounter.load();
    EXPECT_FALSE(ed.saveKitNamed("   "));
    EXPECT_FALSE(ed.saveKitNamed(""));
    EXPECT_TRUE(ZarvoProcessor::userKitFiles().isEmpty());
    EXPECT_EQ(p.statusCounter.load(), status);

    // Outer spaces are trimmed and inner ones kept: the file is named "Boom 1".
    EXPECT_TRUE(ed.saveKitNamed("  Boom 1 "));
    EXPECT_TRUE(ZarvoProcessor::kitsFolder().getChildFile("Boom 1.qxzarvo").existsAsFile());
    ed.tick();
    EXPECT_EQ(ed.kitButton.getButtonText(), "Boom 1" + juce::String::fromUTF8("  \xe2\x96\xbe"));
    EXPECT_EQ(ed.statusText, "Kit salvato: Boom 1");
}

TEST_F(KitMenuFixture, LibraryChoiceThatIsNotAFolderChangesNothing)
{
    const auto root = testing_support::uniqueTempFolder("zarvo-library-choice");
    ASSERT_TRUE(root.createDirectory());
    const auto file = root.getChildFile("kick.wav");
    ASSERT_TRUE(file.replaceWithText("not audio"));

    const auto library = p.libraryFolder;
    const int revision = p.uiRevision.load();
    const int status = p.statusCounter.load();
    // Three ways to be no folder: a file that exists, a path that does not, and the default File,
    // which has an empty path.
    for (const auto& choice : {file, root.getChildFile("missing"), juce::File()})
        EXPECT_FALSE(ed.applyLibraryChoice(choice)) << choice.getFullPathName();
    EXPECT_EQ(p.libraryFolder, library);
    EXPECT_EQ(p.uiRevision.load(), revision);
    EXPECT_EQ(p.statusCounter.load(), status);

    EXPECT_TRUE(ed.applyLibraryChoice(root));
    EXPECT_EQ(p.libraryFolder, root.getFullPathName());
    EXPECT_EQ(p.getStatus(), "Libreria: " + root.getFullPathName());
    // The revision has to rise on success, and stay put on a refusal, because the editor uses it
    // to see that something must be redrawn.
    EXPECT_GT(p.uiRevision.load(), revision);
    root.deleteRecursively();
}

TEST_F(KitMenuFixture, SaveDialogClosesOnEveryWayOutAndOpensAgain)
{
    auto& dialog = ed.saveDialog;
    // Asks which component lies on top at the centre of the pad grid. While the dialog is open it
    // must be the dialog itself, so clicks there cannot reach the pads.
    const auto coversPads = [this]
    {
        const auto pads = ed.getLocalPoint(ed.padGrid, ed.padGrid->getLocalBounds().getCentre());
        return ed.getComponentAt(pads) == &ed.saveDialog;
    };
    struct Way
    {
        const char* name;
        std::function<void(qxui::NameDialog&)> leave;
        bool saves;
    };
    // The two buttons and the two keys are called directly through their handlers, and each is
    // paired with whether it should write a kit.
    const Way ways[] = {
        {"SALVA", [](qxui::NameDialog& d) { d.okButton.onClick(); }, true},
        {"Return", [](qxui::NameDialog& d) { d.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)); },
         true},
        {"ANNULLA", [](qxui::NameDialog& d) { d.cancelButton.onClick(); }, false},
        {"Escape", [](qxui::NameDialog& d) { d.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); },
         false},
    };
    int round = 0;
    for (const auto& way : ways)
    {
        ed.runKitCommand(2000, {});
        ed.runKitCommand(2000, {}); // a second request reuses the open dialog
        ASSERT_TRUE(dialog.isOpen()) << way.name;
        EXPECT_TRUE(coversPads()) << way.name;
        int dialogs = 0;
        // The dialog count comes from the editor's children, so a second request that added
        // another dialog would show up as 2.
        for (auto* c : ed.getChildren())
            dialogs += dynamic_cast<qxui::NameDialog*>(c) != nullptr ? 1 : 0;
        EXPECT_EQ(dialogs, 1) << way.name;
        EXPECT_EQ(dialog.okButton.getButtonText(), "SALVA");
        EXPECT_EQ(dialog.cancelButton.getButtonText(), "ANNULLA");

        // Each round uses a fresh name, Prova 1 to Prova 4. With a shared name, the file from a
        // saving round would still be there when a cancelling round checks that none was written.
        const juce::String name = "Prova " + juce::String(++round);
        dialog.field.setText("  " + name + " ");
        way.leave(dialog);
        EXPECT_FALSE(dialog.isOpen()) << way.name;
        EXPECT_FALSE(coversPads()) << way.name;
        EXPECT_EQ(ZarvoProcessor::kitsFolder().getChildFile(name + ".qxzarvo").existsAsFile(), way.saves)
            << way.name;
        if (way.saves)
        {
            EXPECT_EQ(p.getStatus(), "Kit salvato: " + name);
        }
    }
}

TEST_F(KitMenuFixture, SaveDialogStaysOpenForANameOfOnlySpaces)
{
    ed.runKitCommand(2000, {});
    // The field is prefilled with the current kit's name, or with a default when the kit has none.
    EXPECT_EQ(ed.saveDialog.field.getText(), p.kitName.isEmpty() ? "Il mio kit" : p.kitName);
    ed.saveDialog.field.setText("   ");
    ed.saveDialog.okButton.onClick();
    EXPECT_TRUE(ed.saveDialog.isOpen()) << "nothing was written: the name can be corrected";
    EXPECT_TRUE(ZarvoProcessor::userKitFiles().isEmpty());

    // A click on the backdrop, outside the panel, closes it too.
    auto& d = ed.saveDialog;
    // Ten pixels up and left of the panel's corner is outside the panel but still on the dialog,
    // which covers more than its panel.
    d.mouseDown(
        mouseAt(d, d.panelArea().getTopLeft().toFloat() - juce::Point<float>(10.0f, 10.0f), leftButton));
    EXPECT_FALSE(d.isOpen());
}

TEST_F(KitMenuFixture, KitButtonMarksAKitChangedSinceItWasLoadedOrSaved)
{
    // Ticks before reading, because the mark is only brought up to date on a tick.
    const auto marked = [this]
    {
        ed.tick();
        return ed.kitButton.getButtonText().contains(juce::String::fromUTF8("\xe2\x80\xa2"));
    };
    const auto settle = [this] { return padfiles::waitForLoads(p); };
    // Sounds still loading could count as a change, so the loads finish before the first
    // comparison, and again after each kit load below.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(marked()) << "a fresh kit is unchanged";

    rig.setValue("p4_level", -7.0f);
    EXPECT_TRUE(marked()) << "a parameter moved";
    rig.setValue("p4_level", 0.0f);
    ASSERT_TRUE(ed.saveKitNamed("Mio"));
    EXPECT_FALSE(marked()) << "saving clears the mark";
    EXPECT_EQ(ed.kitButton.getButtonText(), "Mio" + juce::String::fromUTF8("  \xe2\x96\xbe"));

    auto& pattern = p.engine.patterns[static_cast<std::size_t>(p.currentPatternIndex())];
    // Writes a value that differs from the present one in either case: an empty step becomes 1 and
    // a filled one becomes 0.
    pattern.setWord(3, 5, pattern.word(3, 5) == 0u ? 0x1u : 0u);
    EXPECT_TRUE(marked()) << "a step changed";
    EXPECT_EQ(ed.kitButton.getButtonText(), "Mio" + juce::String::fromUTF8(" \xe2\x80\xa2  \xe2\x96\xbe"));

    ed.runKitCommand(1000, ZarvoProcessor::userKitFiles());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(marked()) << "reloading the saved kit clears it";

    rig.setValue("swing", 0.4f);
    EXPECT_TRUE(marked());
    // A factory id does not index the file list, so an empty one is enough here.
    ed.runKitCommand(1, {});
    ASSERT_TRUE(settle());
    EXPECT_FALSE(marked()) << "a factory kit comes unchanged, once its sounds are in";
}
