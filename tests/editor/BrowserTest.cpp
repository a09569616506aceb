/*
 * Drives the editor's file browser against a temporary folder of small audio files and checks what
 * reaches the processor. The fixture fills the folder, points the browser at it and waits for the
 * scan. Tests then select files, click buttons by their caption, or call the double-click and drop
 * handlers directly, and read the result from pad slots, break path, preview state and status
 * text. Loading and previewing finish later than the call that starts them, so tests pump messages
 * or wait for loads before they rely on the outcome.
 */
#include "editor/EditorRig.h"
#include "editor/PadFiles.h"
#include "editor/widgets/PadGrid.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct BrowserFixture : ::testing::Test
{
    void SetUp() override
    {
        kick = padfiles::writeTone(folder, "Kick Round.wav");
        snare = padfiles::writeTone(folder, "Snare Wet.wav");
        folder.file("notes.txt").replaceWithText("not audio");
        sub = folder.file("Loops");
        padfiles::writeTone(folder, "Loops/Loop A.wav");
        padfiles::writeTone(folder, "Loops/Loop B.wav");
        showFolder(kick.getParentDirectory());
    }

    // Points the browser at a folder and waits for its scan and tree.
    void showFolder(const juce::File& dir)
    {
        ed.browserList->setDirectory(dir, true, true);
        // An empty folder can never meet this condition, because it wants at least one listed file
        // as well as a finished scan.
        testing_support::pumpUntil(
            [this] { return !ed.browserList->isStillLoading() && ed.browserList->getNumFiles() > 0; });
        ed.browserTree->refresh(); // the tree's root item takes the new folder
        zarvo::OfflineHost::pumpMessages(30);
    }
    void select(const juce::File& f)
    {
        // A failed assertion here leaves only this helper, not the calling test, so the streamed
        // file count, row count and directory are there to explain later failures.
        ed.browserTree->setSelectedFile(f);
        ASSERT_EQ(ed.browserTree->getSelectedFile(), f)
            << ed.browserList->getNumFiles() << " " << ed.browserTree->getNumRowsInTree() << " "
            << ed.browserList->getDirectory().getFullPathName();
    }
    // Looks only at direct children of the kit page and returns the first exact caption match, or
    // null. Most callers click the result unchecked, so a renamed caption must be changed here in
    // the tests too.
    juce::TextButton* buttonNamed(const juce::String& text)
    {
        auto& kit = ed.page(ZarvoEditor::kitPage);
        for (auto* c : kit.getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*>(c); b != nullptr && b->getButtonText() == text)
                return b;
        return nullptr;
    }

    sampletest::TempFolder folder;
    // The two references below point into this rig, so it has to be declared before them. Being
    // declared after the folder, it is also destroyed before it.
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
    juce::File kick, snare, sub;
};

// The arrow is not ASCII, so it goes through fromUTF8; the trailing space is part of the captions,
// as in the arrow followed by "PAD".
const juce::String arrow = juce::String::fromUTF8("\xe2\x86\x92 ");
} // namespace

TEST_F(BrowserFixture, IsBuiltOnTheLibraryWithItsButtons)
{
    // The fixture's own editor has already been moved to the temporary folder, so the starting
    // directory can only be checked on a new one.
    EditorRig fresh;
    auto& e = *fresh.editor;
    ASSERT_NE(e.browserTree, nullptr);
    EXPECT_EQ(e.browserList->getDirectory(), juce::File(fresh.processor().libraryFolder));
    EXPECT_EQ(e.browserTree->getItemHeight(), 20);
    EXPECT_EQ(e.browserTree->getDragAndDropDescription(), "qxfile");
    EXPECT_EQ(e.browserTree->getBounds(), juce::Rectangle<int>(20, 64, 280, 548));
    EXPECT_TRUE(e.browserThread.isThreadRunning());
    EXPECT_EQ(e.browserThread.getThreadName(), "QX-The Zarvo browser");
    // The upper-case extension shows that the filter ignores case. These paths need not exist, as
    // only the name is judged.
    EXPECT_TRUE(e.browserFilter.isFileSuitable(juce::File("/x/a.FLAC")));
    EXPECT_FALSE(e.browserFilter.isFileSuitable(juce::File("/x/a.txt")));
    EXPECT_TRUE(e.allTakes);
    EXPECT_TRUE(e.listen);
    EXPECT_TRUE(e.allTakesButton->getToggleState());
    EXPECT_TRUE(e.listenButton->getToggleState());
    for (const auto& text : {juce::String("TUTTE LE PRESE"), juce::String("ASCOLTA"), juce::String("CARTELLA"),
                             arrow + "PAD", arrow + "STRATO 2", arrow + "BREAK"})
        EXPECT_NE(buttonNamed(text), nullptr) << text;
    EXPECT_EQ(buttonNamed("TUTTE LE PRESE")->getTooltip(),
              "Drumforge: carica anche gli strati di velocity e i round robin dello stesso suono");
    auto* library = ed.page(ZarvoEditor::kitPage).findSection("LIBRERIA");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->area, juce::Rectangle<int>(10, 6, 300, 682));
}

TEST_F(BrowserFixture, SelectingAFilePlaysItUnlessListenIsOff)
{
    const int before = p.previewGeneration.load();
    select(kick);
    EXPECT_EQ(p.previewGeneration.load(), before + 1);
    testing_support::pumpUntil([this] { return p.previewSample != nullptr; });
    ASSERT_NE(p.previewSample, nullptr);
    EXPECT_EQ(p.engine.previewSample.load(), p.previewSample.get());

    rig.host.step(); // the preview sounds
    // Counted after the audio step and just before the click, so the expected increase of one
    // belongs to the preview that the click stops.
    const auto retired = p.retired.size();
    buttonNamed("ASCOLTA")->onClick();
    EXPECT_FALSE(ed.listen);
    EXPECT_FALSE(ed.listenButton->getToggleState());
    EXPECT_EQ(p.engine.previewSample.load(), nullptr) << "the running preview stops";
    EXPECT_EQ(p.previewSample, nullptr);
    EXPECT_EQ(p.retired.size(), retired + 1) << "released through the retire list";

    const int off = p.previewGeneration.load();
    select(snare);
    select(sub);
    // Gives late selection callbacks time to arrive; without it the unchanged counter would prove
    // little.
    zarvo::OfflineHost::pumpMessages(100);
    EXPECT_EQ(p.previewGeneration.load(), off) << "nothing is auditioned";
    EXPECT_EQ(p.engine.previewSample.load(), nullptr);

    buttonNamed("ASCOLTA")->onClick();
    EXPECT_EQ(p.previewGeneration.load(), off) << "switching on does not replay the selection";
    // The selection still rests on the subfolder, so choosing the kick is a real change and raises
    // the counter by one.
    select(kick);
    EXPECT_EQ(p.previewGeneration.load(), off + 1);
}

TEST_F(BrowserFixture, ButtonsSendTheSelectionToPadsAndBreak)
{
    p.selectedPad = 4;
    select(sub);
    buttonNamed(arrow + "BREAK")->onClick();
    EXPECT_FALSE(p.breakLoading) << "a folder is no break";
    EXPECT_TRUE(p.breakPath.isEmpty());

    buttonNamed(arrow + "PAD")->onClick();
    // The two files are Loop A and Loop B, stored in the first layer of the selected pad.
    EXPECT_EQ(p.padSlots[4].files[0].size(), 2) << "a folder loads as one set";

    select(snare);
    // Layer 2 on the button is index 1 in the slot.
    buttonNamed(arrow + "STRATO 2")->onClick();
    EXPECT_EQ(p.padSlots[4].files[1], juce::StringArray(snare.getFullPathName()));

    const int counter = p.statusCounter;
    buttonNamed(arrow + "BREAK")->onClick();
    EXPECT_EQ(p.breakPath, snare.getFullPathName());
    EXPECT_EQ(p.getStatus(), "Break caricato: pagina LOOP");
    EXPECT_GT(p.statusCounter.load(), counter);
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

TEST_F(BrowserFixture, DoubleClickLoadsFilesButNeverFolders)
{
    p.selectedPad = 7;
    ed.fileDoubleClicked(sub);
    // Both the file list and the loading flag are checked, so a load that was merely started would
    // be noticed as well.
    EXPECT_TRUE(p.padSlots[7].files[0].isEmpty());
    EXPECT_FALSE(p.padSlots[7].loading[0]);
    ed.fileDoubleClicked(kick);
    EXPECT_EQ(p.padSlots[7].files[0], juce::StringArray(kick.getFullPathName()));
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

TEST_F(BrowserFixture, AllTakesDecidesWhetherSiblingsComeAlong)
{
    juce::Array<juce::File> takes;
    // Two takes share the letter A and one has B. Loading the middle one must gather all three,
    // yet leave out the kick and snare in the same folder.
    for (const auto* name : {"Tom-Low-A-01.wav", "Tom-Low-A-02.wav", "Tom-Low-B-01.wav"})
        takes.add(padfiles::writeTone(folder, name));
    ed.loadFileToPad(takes[1], 2, 0);
    EXPECT_EQ(p.padSlots[2].files[0].size(), 3);
    EXPECT_TRUE(p.getStatus().endsWith("(3 file)")) << p.getStatus();

    buttonNamed("TUTTE LE PRESE")->onClick();
    EXPECT_FALSE(ed.allTakes);
    EXPECT_FALSE(ed.allTakesButton->getToggleState());
    ed.loadFileToPad(takes[1], 3, 0);
    EXPECT_EQ(p.padSlots[3].files[0], juce::StringArray(takes[1].getFullPathName()));
    // Pads are counted from zero in code and from one in the status text, so index 3 reads "Pad
    // 4".
    EXPECT_EQ(p.getStatus(), "Pad 4: Tom-Low-A-02");
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

TEST_F(BrowserFixture, GridDropLoadsTheBrowserSelection)
{
    select(snare);
    auto& grid = *ed.padGrid;
    // The drop passes only the pad index; the file comes from the browser's current selection, and
    // the target pad becomes the selected one.
    grid.onDrop(10);
    EXPECT_EQ(p.padSlots[10].files[0], juce::StringArray(snare.getFullPathName()));
    EXPECT_EQ(p.selectedPad.load(), 10);
    ASSERT_TRUE(padfiles::waitForLoads(p));
}
