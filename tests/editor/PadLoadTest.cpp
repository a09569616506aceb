/*
 * Loads files into pads, by calling loadFileToPad directly and by dropping paths at editor
 * coordinates, and checks what the processor then holds. File lists and selection are read
 * straight after the call, but the built sets only after waitForLoads, because loading finishes
 * later. The fixture gives each test its own editor, processor and temporary folder of generated
 * tones. The last test alternates loads, swaps and previews with audio blocks and counts the
 * allocations made inside those blocks.
 */
#include "editor/EditorRig.h"
#include "editor/PadFiles.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/WaveView.h"
#include "support/AllocationCounter.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
struct PadLoadFixture : ::testing::Test
{
    // A point of the editor at the centre of a pad of the KIT page's grid.
    juce::Point<int> padCentre(int pad)
    {
        // cellBounds is in the grid's own coordinates while filesDropped takes editor coordinates,
        // so the centre is converted here.
        return ed.getLocalPoint(ed.padGrid, ed.padGrid->cellBounds(pad).getCentre());
    }
    juce::StringArray paths(std::initializer_list<juce::File> files)
    {
        juce::StringArray out;
        for (const auto& f : files)
            out.add(f.getFullPathName());
        return out;
    }

    // Members are destroyed in reverse order, so the folder outlives the rig that loads its files.
    // ed and p refer into rig and must stay below it.
    sampletest::TempFolder folder;
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
};
} // namespace

TEST_F(PadLoadFixture, BigFolderLoadsItsFirst128FilesInPathOrder)
{
    const auto dir = folder.file("Hat Pack");
    juce::StringArray all;
    // Names count down while i counts up, so the first file written is hat 199. Creation order
    // would give the wrong list; sorting by path puts hat 000 to hat 127 in the pad.
    for (int i = 0; i < 200; ++i)
        all.add(padfiles::writeTone(folder, "Hat Pack/hat " + juce::String(199 - i).paddedLeft('0', 3) + ".wav", 64)
                    .getFullPathName());
    padfiles::writeTone(folder, "Hat Pack/deeper/skip.wav"); // subfolders stay out
    dir.getChildFile("readme.txt").replaceWithText("x");
    all.sort(true);

    rig.setValue("p3_src", 1.0f);
    ed.loadFileToPad(dir, 2, 0);
    const auto& files = p.padSlots[2].files[0];
    ASSERT_EQ(files.size(), 128);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(files[i], all[i]);
    EXPECT_EQ(rig.value("p3_src"), 0.0f) << "back to CAMPIONE";
    EXPECT_EQ(p.selectedPad.load(), 2);
    EXPECT_TRUE(p.getStatus().contains("Pad 3: Hat Pack")) << p.getStatus();
    EXPECT_TRUE(p.getStatus().endsWith("(128 file)")) << p.getStatus();
    ASSERT_TRUE(padfiles::waitForLoads(p));
    ASSERT_NE(p.padSlots[2].sets[0], nullptr);
    EXPECT_EQ(p.padSlots[2].sets[0]->paths.size(), 128);
}

TEST_F(PadLoadFixture, NothingToLoadChangesNothing)
{
    const auto empty = folder.file("Empty");
    empty.createDirectory();
    folder.file("Empty/readme.txt").replaceWithText("x");
    // The counter and the source are both there to betray a load: one into the first layer would
    // post a status and put the source back to 0.
    const auto counter = p.statusCounter.load();
    rig.setValue("p1_src", 1.0f);
    ed.loadFileToPad(empty, 0, 0);
    ed.loadFileToPad(folder.file("Empty/readme.txt"), 0, 0);
    ed.loadFileToPad(folder.file("gone.wav"), 0, 0);
    EXPECT_TRUE(p.padSlots[0].files[0].isEmpty());
    EXPECT_EQ(rig.value("p1_src"), 1.0f);
    EXPECT_EQ(p.statusCounter.load(), counter);
}

TEST_F(PadLoadFixture, SecondLayerKeepsTheSourceAndSaysStrato2)
{
    rig.setValue("p5_src", 1.0f);
    ed.loadFileToPad(padfiles::writeTone(folder, "Body.wav"), 4, 1);
    EXPECT_EQ(p.padSlots[4].files[1].size(), 1);
    EXPECT_EQ(rig.value("p5_src"), 1.0f);
    EXPECT_EQ(p.getStatus(), "Pad 5 strato 2: Body");
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

TEST_F(PadLoadFixture, DropOnTheKitPageLoadsThePadUnderTheMouse)
{
    const auto kick = padfiles::writeTone(folder, "Kick.wav");
    // Pad 1 is selected so that a drop ignoring the mouse would land there and not on pad 7.
    p.selectedPad = 0;
    const auto at = padCentre(6);
    ed.filesDropped(paths({kick}), at.x, at.y);
    EXPECT_EQ(p.padSlots[6].files[0], paths({kick}));
    EXPECT_EQ(p.selectedPad.load(), 6);

    // A gap between pads falls back to the selected pad.
    const auto gap = ed.getLocalPoint(ed.padGrid, juce::Point<int>(97, 20));
    ed.filesDropped(paths({kick}), gap.x, gap.y);
    // The first drop selected pad 7, so the fallback goes there again: its list is replaced, not
    // extended, and stays at one file, while pad 1 stays empty.
    EXPECT_EQ(p.padSlots[6].files[0].size(), 1);
    EXPECT_EQ(p.padSlots[0].files[0].size(), 0);
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

TEST_F(PadLoadFixture, DropOnAnotherPageLoadsTheSelectedPad)
{
    const auto kick = padfiles::writeTone(folder, "Kick.wav");
    p.selectedPad = 9;
    ed.showPage(ZarvoEditor::mixPage);
    const auto at = padCentre(2); // where pad 3 would be: the grid is hidden
    ed.filesDropped(paths({kick}), at.x, at.y);
    EXPECT_EQ(p.padSlots[9].files[0], paths({kick}));
    EXPECT_TRUE(p.padSlots[2].files[0].isEmpty());
    ed.filesDropped({}, at.x, at.y);
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

TEST_F(PadLoadFixture, SeveralFilesBecomeOneSetOfTheAudioOnes)
{
    const auto a = padfiles::writeTone(folder, "Clap 1.wav");
    const auto text = folder.file("notes.txt");
    text.replaceWithText("hello");
    const auto b = padfiles::writeTone(folder, "Clap 2.wav");
    rig.setValue("p8_src", 1.0f);
    const auto at = padCentre(7);
    ed.filesDropped(paths({a, text, b}), at.x, at.y);
    EXPECT_EQ(p.padSlots[7].files[0], paths({a, b}));
    EXPECT_EQ(rig.value("p8_src"), 0.0f);
    EXPECT_EQ(p.selectedPad.load(), 7);
    ASSERT_TRUE(padfiles::waitForLoads(p));
    ASSERT_NE(p.padSlots[7].sets[0], nullptr);
    ASSERT_EQ(p.padSlots[7].sets[0]->layers.size(), 1u);
    EXPECT_EQ(p.padSlots[7].sets[0]->layers[0].samples.size(), 2u) << "round robins of one pad set";

    // The first drop left the source at 0, so it is raised again; a load by mistake would reset
    // it.
    rig.setValue("p8_src", 1.0f);
    ed.filesDropped(paths({text, text}), at.x, at.y);
    EXPECT_EQ(rig.value("p8_src"), 1.0f) << "no audio among them: nothing happens";
}

TEST_F(PadLoadFixture, LoopPageDropsNearTheBreakLoadTheBreak)
{
    const auto loop = padfiles::writeTone(folder, "Break 90.wav", 4800);
    ed.showPage(ZarvoEditor::loopPage);
    // If the page has no break waveform yet, one is made here. addAndMakeVisible does not take
    // ownership, hence the hand-over to ownedWidgets; breakWave just points at it.
    if (ed.breakWave == nullptr)
    {
        auto* wave = new WaveView();
        wave->setBounds(22, 532, 470, 104);
        ed.page(ZarvoEditor::loopPage).addAndMakeVisible(wave);
        ed.ownedWidgets.add(wave);
        ed.breakWave = wave;
    }
    // Drops are placed relative to the wave's rectangle in editor coordinates. With the bounds
    // above, its top is at 532 on the page, so 70 px above is 462 and misses, while 50 px above is
    // 482 and hits.
    const auto wave = ed.getLocalArea(ed.breakWave, ed.breakWave->getLocalBounds());
    p.selectedPad = 11;

    ed.filesDropped(paths({loop}), wave.getCentreX(), wave.getY() - 70);
    EXPECT_TRUE(p.breakPath.isEmpty());
    EXPECT_EQ(p.padSlots[11].files[0], paths({loop})) << "70 px above: the selected pad";
    ASSERT_TRUE(padfiles::waitForLoads(p));

    ed.filesDropped(paths({loop}), wave.getCentreX(), wave.getY() - 50);
    EXPECT_EQ(p.breakPath, loop.getFullPathName()) << "50 px above: the break";
    ASSERT_TRUE(padfiles::waitForLoads(p));

    // Cleared so that the path from the previous drop cannot satisfy the next check.
    p.breakPath.clear();
    ed.filesDropped(paths({loop}), wave.getCentreX(), wave.getBottom() + 59);
    EXPECT_EQ(p.breakPath, loop.getFullPathName()) << "59 px below";
    p.breakPath.clear();
    ed.filesDropped(paths({loop}), wave.getRight() + 2, wave.getCentreY());
    EXPECT_TRUE(p.breakPath.isEmpty()) << "the reach is not widened sideways";
    ASSERT_TRUE(padfiles::waitForLoads(p));
}

// Loads, swaps and previews from the editor, each followed by blocks that
// adopt what the loader published, and not one allocation in those blocks.
TEST_F(PadLoadFixture, BlocksStayFreeOfAllocationsWhilePadsChange)
{
    constexpr int block = 256;
    const auto kick = padfiles::writeTone(folder, "Kick.wav", 9600, 0.7f);
    const auto hats = folder.file("Hats");
    for (int i = 0; i < 4; ++i)
        padfiles::writeTone(folder, "Hats/hat " + juce::String(i) + ".wav", 2400, 0.3f);
    const auto loop = padfiles::writeTone(folder, "Loop.wav", 24000, 0.4f);
    p.freeRun = true;

    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    // Room is reserved up front so that addEvent does not have to grow the buffer while
    // allocations are counted.
    midi.ensureSize(4096);
    long news = 0, deletes = 0;
    const auto runBlocks = [&](int count) {
        // Lives only as long as this call, so the loading, message pumping and ticks between runs
        // are not counted.
        testing_support::CountAllocations counter;
        for (int i = 0; i < count; ++i)
        {
            midi.clear();
            midi.addEvent(juce::MidiMessage::noteOn(1, 36 + i % 16, 0.9f), i % block);
            // Steps of 5 modulo 16 reach every pad within 16 blocks (0, 5, 10, 15, 4, ...), in a
            // different order from the notes, which climb from 36 to 51.
            p.engine.padHit[static_cast<std::size_t>((i * 5) % 16)] = 0.8f;
            p.processBlock(buffer, midi);
        }
        news += counter.news();
        deletes += counter.deletes();
    };
    const auto settle = [&] {
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(padfiles::waitForLoads(p));
        zarvo::OfflineHost::pumpMessages(30);
        ed.tick();
    };

    runBlocks(4);
    for (int round = 0; round < 3; ++round)
    {
        ed.loadFileToPad(kick, 0, 0);
        ed.loadFileToPad(hats, 15, 0);
        ed.loadFileToPad(kick, 15, 1);
        // Blocks run before settle as well, so they may overlap loads that have not finished.
        runBlocks(20);
        settle();
        runBlocks(40);
        ed.runPadCommand(0, 115); // swap pads 1 and 16
        ed.runPadCommand(3, 5);   // pad 4 becomes an 808
        settle();
        runBlocks(40);
        ed.listen = true;
        p.preview(loop);
        settle();
        runBlocks(40);
        ed.toggleListen(); // stops the preview mid-way
        runBlocks(20);
        ed.toggleListen();
        // Called between runs, so anything it frees falls outside the counted blocks.
        p.collectRetired();
        runBlocks(20);
    }
    EXPECT_EQ(news, 0);
    EXPECT_EQ(deletes, 0);
    // A silent engine could also reach zero counts, so some output must have been produced.
    EXPECT_GT(p.peakLeft.load(), 0.0f);
}
