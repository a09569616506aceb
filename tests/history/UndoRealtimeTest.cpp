#include "processor/history/History.h"
#include "processor/host/OfflineHost.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/ParameterLayout.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>
#include <thread>

// Undo and redo run on the message thread while the sequencer plays: a block
// never allocates or waits, and it reads every step word whole, either as it
// was before the step or as it was after.
TEST(UndoRealtime, UndoAndRedoWhilePlayingAllocateNothingAndTearNoWord)
{
    constexpr int block = 256;
    constexpr int rounds = 60;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(110.0 + 20.0 * pad, 0.3f, 0.2));
    p.freeRun = true;

    const auto oldWord = zarvo::makeStep(40, 100, 1);
    const auto newWord = zarvo::makeStep(127, 50, 4, true, 12, -20);
    auto& pattern = p.engine.patterns[0];
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int step = 0; step < zv::Pattern::maxSteps; ++step)
            pattern.setWord(row, step, oldWord);
    auto& history = p.history();
    history.perform("GENERA",
                    [&]
                    {
                        for (int row = 0; row < zv::Pattern::numRows; ++row)
                            for (int step = 0; step < zv::Pattern::maxSteps; ++step)
                                pattern.setWord(row, step, newWord);
                        pattern.length.store(64);
                        for (int pad = 0; pad < zv::numPads; ++pad)
                            p.setPlainValue(zarvo::pid(pad, "tune"), 7.0f);
                        p.setPlainValue("master", -3.0f);
                    });

    std::atomic<bool> counting{false}, stop{false};
    std::atomic<long> news{-1}, deletes{-1}, blocks{0}, tornWords{0};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, block);
            juce::MidiBuffer midi;
            for (int round = 0; round < 8; ++round)
                p.processBlock(buffer, midi); // warm up outside the counted window
            testing_support::CountAllocations count;
            counting = true;
            while (!stop.load())
            {
                p.processBlock(buffer, midi);
                for (int row = 0; row < zv::Pattern::numRows; ++row)
                {
                    const auto w = pattern.word(row, static_cast<int>(blocks.load() % zv::Pattern::maxSteps));
                    if (w != oldWord && w != newWord)
                        ++tornWords;
                }
                ++blocks;
            }
            news = count.news();
            deletes = count.deletes();
        });
    while (!counting.load())
        std::this_thread::yield();

    for (int round = 0; round < rounds; ++round)
    {
        ASSERT_TRUE(history.undo());
        std::this_thread::yield();
        ASSERT_TRUE(history.redo());
        zarvo::OfflineHost::dispatchPendingMessages();
    }
    history.undo();
    const long before = blocks.load();
    while (blocks.load() < before + 4)
        std::this_thread::yield();
    stop = true;
    audio.join();

    EXPECT_GT(blocks.load(), 4);
    EXPECT_EQ(news.load(), 0);
    EXPECT_EQ(deletes.load(), 0);
    EXPECT_EQ(tornWords.load(), 0);
    EXPECT_EQ(pattern.word(5, 5), oldWord);
    EXPECT_EQ(pattern.length.load(), zv::Pattern::clearedLength);
}
