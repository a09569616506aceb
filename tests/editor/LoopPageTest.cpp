/*
 * Exercises the loop page: the step grid with its length and view buttons, pattern copy and
 * generation, and the break player with its wave view. Button handlers and mouse events are called
 * directly and change the processor, whose patterns and break the page shows. Most of the page
 * follows on the next tick, so tests change state, tick, then read the widgets. One test runs the
 * audio callback on a second thread while the grid is edited, because both sides work on the same
 * patterns.
 */
#include "editor/EditorRig.h"
#include "editor/PadFiles.h"
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/TextFit.h"
#include "editor/widgets/WaveView.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/sequencer/StepWord.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace editor_rig;

namespace
{
// Runs the handler without a real click, so the toggle state changes only if the handler or a tick
// sets it. A failed ASSERT returns from this helper alone and the calling test goes on.
void press(juce::Button* b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->onClick != nullptr);
    b->onClick();
}

struct LoopPageFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& proc = rig.processor();

    // Looked up on each call, so it follows a change of the selected pattern; a kept reference
    // would not.
    zv::Pattern& current()
    {
        return proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())];
    }
    // A silent break of the given length, as the loader would hand it over.
    void installBreak(double seconds)
    {
        // A low sample rate keeps long breaks small: 40 seconds take 40000 samples per channel.
        constexpr double rate = 1000.0;
        auto sample = std::make_shared<zv::Sample>();
        sample->sampleRate = rate;
        sample->left.assign(static_cast<std::size_t>(seconds * rate), 0.1f);
        sample->right = sample->left;
        sample->peak = 0.1f;
        sample->name = "Loop";
        // The processor's shared pointer keeps the sample alive, while the engine is handed only
        // the bare address.
        proc.breakSample = sample;
        proc.engine.breakSample.store(sample.get());
        // The tick compares this revision with the one it last saw, so without the increment the
        // view would not pick up the new break.
        ++proc.uiRevision;
        ed.tick();
    }
    // Copies the steps row by row for comparison; the pattern's length is not part of it.
    std::vector<std::uint32_t> words(const zv::Pattern& p)
    {
        std::vector<std::uint32_t> w;
        for (int row = 0; row < zv::Pattern::numRows; ++row)
            for (int step = 0; step < zv::Pattern::maxSteps; ++step)
                w.push_back(p.word(row, step));
        return w;
    }
};
} // namespace

TEST_F(LoopPageFixture, BuildsTheGridAndTheBreakView)
{
    ASSERT_NE(ed.stepGrid, nullptr);
    ASSERT_NE(ed.breakWave, nullptr);
    ASSERT_NE(ed.genreBox, nullptr);
    EXPECT_EQ(ed.stepGrid->getParentComponent(), &ed.page(ZarvoEditor::loopPage));
    EXPECT_EQ(ed.stepGrid->getBounds(), juce::Rectangle<int>(14, 114, 1172, 384));
    EXPECT_EQ(ed.breakWave->getBounds(), juce::Rectangle<int>(22, 532, 470, 104));
    EXPECT_EQ(ed.genreBox->getNumItems(), 7);
    EXPECT_EQ(ed.genreBox->getItemText(0), "BOOM BAP");
    EXPECT_EQ(ed.genreBox->getItemText(6), "BREAKBEAT");
    // Item ids start at 1 while item indexes start at 0, so id 1 is BOOM BAP.
    EXPECT_EQ(ed.genreBox->getSelectedId(), 1);
    auto& page = ed.page(ZarvoEditor::loopPage);
    ASSERT_NE(page.findSection("SEQUENCER"), nullptr);
    ASSERT_NE(page.findSection("BREAK A TEMPO"), nullptr);
    EXPECT_EQ(page.findSection("BREAK")->area, juce::Rectangle<int>(10, 506, 1180, 182));
}

TEST_F(LoopPageFixture, LengthButtonsSetTheLengthAndFollowIt)
{
    // The buttons stand for multiples of 16 steps: index 0 sets 16 and index 2 sets 48.
    press(ed.lengthButtons[2]);
    EXPECT_EQ(current().length.load(), 48);
    ed.tick();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ed.lengthButtons[i]->getToggleState(), i == 2) << i;
    // Writes the length past the buttons, as a loaded pattern might, so the lit state has to come
    // from the pattern and not from the last press.
    current().length.store(20); // no button stands for it
    ed.tick();
    for (auto* b : ed.lengthButtons)
        EXPECT_FALSE(b->getToggleState());
}

TEST_F(LoopPageFixture, ShorteningWhileViewingTheSecondHalfReturnsTheView)
{
    press(ed.lengthButtons[3]);
    press(ed.viewButtons[1]);
    ed.tick();
    EXPECT_EQ(ed.stepGrid->getViewPage(), 1);
    EXPECT_TRUE(ed.viewButtons[1]->isEnabled());
    EXPECT_TRUE(ed.viewButtons[1]->getToggleState());
    EXPECT_FALSE(ed.viewButtons[0]->getToggleState());

    // The second half no longer exists at 16 steps, so the tick has to move the view back as well
    // as disable its button.
    press(ed.lengthButtons[0]);
    EXPECT_EQ(current().length.load(), 16);
    ed.tick();
    EXPECT_FALSE(ed.viewButtons[1]->isEnabled());
    EXPECT_EQ(ed.stepGrid->getViewPage(), 0);
    EXPECT_TRUE(ed.viewButtons[0]->getToggleState());
    EXPECT_FALSE(ed.viewButtons[1]->getToggleState());

    // The boundary case: a view holds 32 steps, and step 33 is the first one on the second page.
    current().length.store(33);
    ed.tick();
    EXPECT_TRUE(ed.viewButtons[1]->isEnabled()) << "33 steps already reach the second half";
}

TEST_F(LoopPageFixture, CopyMenuNeverListsTheCurrentPattern)
{
    for (int from = 0; from < zv::numPatterns; ++from)
    {
        const auto menu = ed.buildCopyMenu(from);
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            // An item's id is its pattern index plus one, so index 5 has id 6 and reads "Pattern
            // F". The source's own id must not appear.
            EXPECT_NE(it.getItem().itemID, from + 1);
            EXPECT_EQ(it.getItem().text,
                      "Pattern " + juce::String::charToString(
                                       static_cast<juce::juce_wchar>('A' + it.getItem().itemID - 1)));
            texts.add(it.getItem().text);
        }
        EXPECT_EQ(texts.size(), 7) << from;
    }
}

TEST_F(LoopPageFixture, CopyCommandCopiesFromThePatternOfTheMenu)
{
    // A step and a length that a blank pattern lacks, so the copy can be seen to carry both.
    proc.engine.patterns[1].setWord(3, 7, zarvo::gridStepWord);
    proc.engine.patterns[1].length.store(48);
    rig.setValue("pattern", 4.0f); // the selection moved while the menu was open
    // The source is the index the menu was opened for (1) and the second argument is the chosen
    // id, so 6 means pattern index 5. The pattern selected by now, index 4, must be neither read
    // nor written.
    ed.runCopyCommand(1, 6);
    EXPECT_EQ(proc.engine.patterns[5].word(3, 7), zarvo::gridStepWord);
    EXPECT_EQ(proc.engine.patterns[5].length.load(), 48);
    EXPECT_EQ(proc.getStatus(), "Pattern copiato in F");
    EXPECT_EQ(proc.engine.patterns[4].word(3, 7), 0u);
    // 0 is a dismissed menu, and 2 is the id of pattern index 1, the source itself.
    ed.runCopyCommand(1, 0);
    ed.runCopyCommand(1, 2);
    EXPECT_EQ(proc.getStatus(), "Pattern copiato in F") << "dismissing or the source itself copy nothing";
}

TEST_F(LoopPageFixture, TwoGeneratePressesGiveDifferentPatterns)
{
    const char* names[] = {"Kick", "Snare", "Hat", "Open Hat", "Clap", "Rim", "Tom", "Perc"};
    for (int pad = 0; pad < 8; ++pad)
        proc.padSlots[static_cast<std::size_t>(pad)].name = names[pad];
    ed.genreBox->setSelectedId(1);
    ed.generateCurrentPattern();
    const auto first = words(current());
    EXPECT_EQ(current().length.load(), 32);
    EXPECT_EQ(proc.getStatus(), "Pattern generato: BOOM BAP");
    ed.generateCurrentPattern();
    EXPECT_NE(words(current()), first);
    // Generating and varying share one counter, which rises with each of these four presses. It is
    // what makes two presses with the same genre differ.
    EXPECT_EQ(ed.generatorCounter, 2);

    ed.genreBox->setSelectedId(2);
    ed.generateCurrentPattern();
    EXPECT_EQ(proc.getStatus(), "Pattern generato: TRAP");
    const auto before = words(current());
    ed.varyCurrentPattern();
    EXPECT_EQ(ed.generatorCounter, 4);
    EXPECT_NE(words(current()), before);

    // Every press answers: a draw that would change nothing is drawn again.
    for (int press = 0; press < 400; ++press)
    {
        const auto last = words(current());
        ed.varyCurrentPattern();
        EXPECT_NE(words(current()), last) << "press " << press;
    }
}

TEST_F(LoopPageFixture, PlayButtonFlipsThePlaySwitchAndTheHeaderButton)
{
    // The button is found by the slash in its text, so no other text button placed before it on
    // the page may contain one.
    auto* play = dynamic_cast<juce::TextButton*>(
        [&]() -> juce::Component*
        {
            for (auto* c : ed.page(ZarvoEditor::loopPage).getChildren())
                if (auto* b = dynamic_cast<juce::TextButton*>(c);
                    b != nullptr && b->getButtonText().contains("/"))
                    return b;
            return nullptr;
        }());
    press(play);
    EXPECT_TRUE(proc.freeRun.load());
    EXPECT_TRUE(ed.playButton.getToggleState());
    press(play);
    EXPECT_FALSE(proc.freeRun.load());
    EXPECT_FALSE(ed.playButton.getToggleState());
}

TEST_F(LoopPageFixture, BreakTextsShowBarsAndTempo)
{
    struct Case
    {
        double seconds;
        int bars;
        const char* info;
    };
    const auto dot = juce::String::fromUTF8(" \xc2\xb7 ");
    // At four beats to the bar the tempo is 240 * bars / seconds: 240 / 2 = 120.0, 240 * 17 / 40 =
    // 102.0 and 240 * 4 / 9 = 106.7. The bar count is the one the page works out by itself from
    // the length.
    const Case cases[] = {{2.0, 1, "120.0 BPM"}, {40.0, 17, "102.0 BPM"}, {9.0, 4, "106.7 BPM"}};
    for (const auto& c : cases)
    {
        installBreak(c.seconds);
        EXPECT_EQ(ed.breakWave->getTitle(), "Loop");
        EXPECT_EQ(ed.breakWave->getInfo(), c.info + dot + juce::String(c.bars) + " battute") << c.seconds;
        // The longest text also has to fit the space the view gives it, measured with the view's
        // own font.
        EXPECT_TRUE(qxui::fitsOneLine(ed.breakWave->getInfo(), WaveView::infoFont(),
                                      static_cast<float>(ed.breakWave->infoArea().getWidth())));
        // Sixteen slices to the bar, so 17 bars give 272.
        EXPECT_EQ(ed.breakWave->getSlices(), 16 * c.bars);
        EXPECT_EQ(ed.breakWave->getSample(), proc.breakSample.get());
        EXPECT_EQ(ed.breakWave->getColour(), qxui::col::orvano);
    }

    // The 9 second break of the last case is still installed. A fixed count of 2 bars replaces the
    // estimate: 240 * 2 / 9 = 53.3, with 32 slices.
    rig.setValue("brkBars", 2.0f); // "2"
    ed.tick();
    EXPECT_EQ(ed.breakWave->getInfo(), "53.3 BPM" + dot + "2 battute") << "the 9 s break counted as 2 bars";
    EXPECT_EQ(ed.breakWave->getSlices(), 32);

    proc.clearBreak();
    // Raised by hand because the test calls the processor directly and not through the page's
    // button.
    ++proc.uiRevision;
    ed.tick();
    EXPECT_EQ(ed.breakWave->getTitle(), "") << "the empty view says it once, in its middle";
    EXPECT_EQ(ed.breakWave->getEmptyText(), "nessun break");
    EXPECT_EQ(ed.breakWave->getInfo(), "");
    EXPECT_EQ(ed.breakWave->getSlices(), 0);
    EXPECT_EQ(ed.breakWave->getSample(), nullptr);
}

TEST_F(LoopPageFixture, RemovingTheBreakClearsTheViewOnTheNextTick)
{
    installBreak(2.0);
    for (auto* c : ed.page(ZarvoEditor::loopPage).getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*>(c); b != nullptr && b->getButtonText() == "TOGLI")
            press(b);
    // No revision is raised here: the button's own path has to make this tick clear the view.
    ed.tick();
    EXPECT_EQ(proc.breakSample, nullptr);
    EXPECT_EQ(ed.breakWave->getTitle(), "");
    EXPECT_EQ(ed.breakWave->getEmptyText(), "nessun break");
}

TEST_F(LoopPageFixture, BreakPlayHeadFollowsTheProcessor)
{
    installBreak(2.0);
    proc.engine.breakPosition.store(0.5f);
    ed.tick();
    EXPECT_FLOAT_EQ(ed.breakWave->getPlayHead(), 0.5f);
    // A move of 0.00005 is held back, so the view keeps 0.5 exactly. The jump to -1 below is large
    // enough to pass.
    proc.engine.breakPosition.store(0.50005f); // too small a move to repaint for
    ed.tick();
    EXPECT_FLOAT_EQ(ed.breakWave->getPlayHead(), 0.5f);
    proc.engine.breakPosition.store(-1.0f);
    ed.tick();
    EXPECT_FLOAT_EQ(ed.breakWave->getPlayHead(), -1.0f);
}

TEST_F(LoopPageFixture, PlayStepRepaintsTheGrid)
{
    // A component that is not showing does not repaint, so the page is brought up first. The tick
    // after it takes in pending changes before counting begins.
    ed.showPage(ZarvoEditor::loopPage);
    ed.tick();
    auto& repaints = recordRepaints(*ed.stepGrid);
    ed.tick();
    EXPECT_EQ(repaints.count, 0) << "nothing moved";
    proc.engine.currentStep.store(5);
    ed.tick();
    EXPECT_GT(repaints.count, 0);
}

TEST_F(LoopPageFixture, BreakChooserPrefersTheBreakPack)
{
    // createTempFile only picks an unused name; the folder itself is made on the next line.
    const auto library = juce::File::createTempFile("zarvo-library");
    ASSERT_TRUE(library.createDirectory());
    proc.libraryFolder = library.getFullPathName();
    const auto builtInBreaks = zarvo::builtInLibraryFolder().getChildFile("Zarvo Break Chop");
    // The built-in pack may or may not be on the machine running the test, so the expected folder
    // depends on it. Without one, the library folder is the fallback.
    EXPECT_EQ(ed.breakChooserFolder(), builtInBreaks.isDirectory() ? builtInBreaks : library);
    const auto pack = library.getChildFile("Zarvo Break Chop");
    ASSERT_TRUE(pack.createDirectory());
    // A pack inside the chosen library wins over the built-in one.
    EXPECT_EQ(ed.breakChooserFolder(), pack);
    library.deleteRecursively();
}

// The grid writes whole words while the audio thread plays them; the block
// processing must stay free of allocations meanwhile.
TEST(LoopPageRealtime, EditingTheGridDuringPlaybackAllocatesNothingOnTheAudioThread)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(100.0 + 30.0 * pad, 0.3f, 0.1));
    p.freeRun = true;
    host.setParameter("seqMode", 2.0f); // "LIBERO"
    // Declared after the host, so it is destroyed first: an editor must be gone before its
    // processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor(p.createEditorIfNeeded());
    auto& ed = dynamic_cast<ZarvoEditor&>(*editor);
    auto& grid = *ed.stepGrid;

    std::atomic<bool> running{true};
    std::atomic<long> news{0}, deletes{0};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, block);
            juce::MidiBuffer midi;
            // The first blocks may still set things up, so they run before the counting starts.
            for (int warmUp = 0; warmUp < 8; ++warmUp)
                p.processBlock(buffer, midi);
            // Created on the audio thread, because the editing loop on the other thread allocates
            // as it likes and must not be counted.
            testing_support::CountAllocations count;
            while (running.load())
            {
                p.processBlock(buffer, midi);
                ++blocks;
            }
            // Read while the counter still exists and handed over in atomics; the test looks at
            // them after the join.
            news = count.news();
            deletes = count.deletes();
        });

    const juce::ModifierKeys shift{juce::ModifierKeys::leftButtonModifier |
                                   juce::ModifierKeys::shiftModifier};
    // Goes on until both 200 rounds and 100 processed blocks are reached, so a slow audio thread
    // cannot end the test with hardly any overlap.
    for (int round = 0; round < 200 || blocks.load() < 100; ++round)
    {
        // Row and step wrap separately: round 37 edits row 5, step 5.
        const int row = round % 16;
        const auto start = grid.cellArea(row, round % 32).getCentre();
        grid.mouseDown(mouseAt(grid, start, leftButton));
        // Drags to the right and slightly upwards, so one gesture crosses several steps.
        grid.mouseDrag(mouseAt(grid, start.translated(120.0f, -15.0f), leftButton, start, true));
        grid.mouseUp(mouseAt(grid, start, juce::ModifierKeys()));
        grid.mouseDown(mouseAt(grid, start, shift));
        grid.applyMenuResult(row, round % 32, round % 2 == 0 ? 112 : 5);
        grid.applyMenuResult(row, round % 32, 13);
        if (round % 20 == 0)
            ed.generateCurrentPattern();
        // Changes the pattern's length during playback: rounds 0, 7, 14 and 21 press buttons 0, 3,
        // 2 and 1.
        if (round % 7 == 0)
            press(ed.lengthButtons[static_cast<std::size_t>(round % 4)]);
        ed.tick();
        std::this_thread::yield();
    }
    running = false;
    // A joinable thread must be joined before it is destroyed, and the join also makes its final
    // counts visible here.
    audio.join();
    EXPECT_EQ(news.load(), 0);
    EXPECT_EQ(deletes.load(), 0);
    EXPECT_GT(blocks.load(), 99);
}

TEST_F(LoopPageFixture, LoadingABreakWithThePlayerOffStartsItAtTheTempo)
{
    const sampletest::TempFolder folder;
    const auto file = padfiles::writeTone(folder, "loop.wav", 48000);
    const int modeIndex = proc.parameters.getParameter("brkMode")->getParameterIndex();
    struct Case
    {
        float before, after;
    };
    // SPENTO becomes A TEMPO; A TEMPO, FETTE CASO and VARISPEED stay.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}};
    for (const auto& c : cases)
    {
        rig.setValue("brkMode", c.before);
        // Attached after the starting mode is set, so the record holds only what loading the break
        // causes. Each case gets a new one.
        GestureRecorder recorder(proc);
        ed.loadBreakFile(file);
        // Checked before the wait: the mode changes within the load call, not when the sample
        // arrives.
        EXPECT_EQ(rig.value("brkMode"), c.after) << "from " << c.before;
        EXPECT_EQ(recorder.events.contains("change " + juce::String(modeIndex)), c.before != c.after)
            << "the host hears the switch, and only a real one";
        // Lets one load finish before the next case starts another.
        ASSERT_TRUE(padfiles::waitForLoads(proc));
    }
    EXPECT_NE(proc.breakSample, nullptr);
}

TEST_F(LoopPageFixture, EveryWayOfLoadingABreakSwitchesTheOffPlayerOn)
{
    const sampletest::TempFolder folder;
    const auto file = padfiles::writeTone(folder, "loop.wav", 48000);
    // The drop is resolved by position, so the loop page has to be the one showing for the break
    // view to receive it.
    ed.showPage(ZarvoEditor::loopPage);
    rig.setValue("brkMode", 0.0f);
    const auto centre = ed.getLocalPoint(ed.breakWave, ed.breakWave->getLocalBounds().getCentre());
    ed.filesDropped({file.getFullPathName()}, centre.x, centre.y);
    EXPECT_EQ(rig.value("brkMode"), 1.0f) << "a file dropped on the break";
    ASSERT_TRUE(padfiles::waitForLoads(proc));
}
