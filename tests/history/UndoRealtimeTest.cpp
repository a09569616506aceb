/*
 * Swaps a whole pattern and a set of parameters back and forth from the test's thread while a
 * second thread processes audio. The counters kept during playback are read once that thread has
 * finished. One large step is recorded first, then undone and redone for sixty rounds, and a last
 * undo leaves the old state for the final checks.
 */
#include "processor/history/History.h"
#include "processor/host/OfflineHost.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/ParameterLayout.h"
#include "support/CountedAudioThread.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

// Undo and redo run on the message thread while the sequencer plays: a block
// never allocates or waits, and it reads every step word whole, either as it
// was before the step or as it was after.
TEST(UndoRealtime, UndoAndRedoWhilePlayingAllocateNothingAndTearNoWord)
{
    constexpr int block = 256;
    constexpr int rounds = 60;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    // Every pad gets its own sine, from 110 Hz on pad 0 to 170 Hz on pad 3, so the steps have
    // sound to play.
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(110.0 + 20.0 * pad, 0.3f, 0.2));
    p.freeRun = true;

    const auto oldWord = zarvo::makeStep(40, 100, 1);
    const auto newWord = zarvo::makeStep(127, 50, 4, true, 12, -20);
    auto& pattern = p.engine.patterns[0];
    // With the whole grid set to oldWord, a cell can only ever hold one of two words. Any third
    // value is a mixture of both.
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

    // Atomic because it is raised in the playback callback while the test runs on.
    std::atomic<long> tornWords{0};
    testing_support::CountedAudioThread audio(p, block,
                                              [&](long done)
                                              {
                                                  // Checks one column per call to keep the callback
                                                  // short; the remainder wraps round, so later calls
                                                  // reach the other columns.
                                                  const int step =
                                                      static_cast<int>(done % zv::Pattern::maxSteps);
                                                  for (int row = 0; row < zv::Pattern::numRows; ++row)
                                                  {
                                                      const auto w = pattern.word(row, step);
                                                      if (w != oldWord && w != newWord)
                                                          ++tornWords;
                                                  }
                                              });

    for (int round = 0; round < rounds; ++round)
    {
        ASSERT_TRUE(history.undo());
        // Gives the audio thread a chance to run while the old state is in place.
        std::this_thread::yield();
        ASSERT_TRUE(history.redo());
        zarvo::OfflineHost::dispatchPendingMessages();
    }
    // Each round ends with the step redone, so one more undo is needed to finish on oldWord.
    history.undo();
    // Must come before the counters are read, so that they no longer change.
    audio.finish();

    // The zeros below would mean nothing if hardly any audio had been processed.
    EXPECT_GT(audio.blocks.load(), 4);
    EXPECT_EQ(audio.news.load(), 0);
    EXPECT_EQ(audio.deletes.load(), 0);
    EXPECT_EQ(tornWords.load(), 0);
    EXPECT_EQ(pattern.word(5, 5), oldWord);
    EXPECT_EQ(pattern.length.load(), zv::Pattern::clearedLength);
}
