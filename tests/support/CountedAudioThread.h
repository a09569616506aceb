#pragma once
#include "processor/PluginProcessor.h"
#include "support/AllocationCounter.h"
#include <atomic>
#include <functional>
#include <thread>

namespace testing_support
{
// Runs a processor's blocks on a thread of its own, as a host's audio thread
// would, and counts what they allocate and free once warmed up. The
// constructor returns when counting has begun; finish() lets a few more
// blocks run, stops and joins. afterBlock runs on that thread after each block.
class CountedAudioThread
{
public:
    static constexpr int warmUpBlocks = 8;
    static constexpr long blocksAfterFinish = 4;

    CountedAudioThread(ZarvoProcessor& processor, int blockSize, std::function<void(long)> afterBlock = {})
        : thread(
              [this, &processor, blockSize, after = std::move(afterBlock)]
              {
                  juce::AudioBuffer<float> buffer(2, blockSize);
                  juce::MidiBuffer midi;
                  for (int round = 0; round < warmUpBlocks; ++round)
                      processor.processBlock(buffer, midi);
                  CountAllocations count;
                  counting = true;
                  while (!stop.load())
                  {
                      processor.processBlock(buffer, midi);
                      if (after)
                          after(blocks.load());
                      ++blocks;
                  }
                  news = count.news();
                  deletes = count.deletes();
              })
    {
        while (!counting.load())
            std::this_thread::yield();
    }
    ~CountedAudioThread() { finish(); }

    void finish()
    {
        if (!thread.joinable())
            return;
        const long before = blocks.load();
        while (blocks.load() < before + blocksAfterFinish)
            std::this_thread::yield();
        stop = true;
        thread.join();
    }

    std::atomic<bool> counting{false}, stop{false};
    std::atomic<long> news{-1}, deletes{-1}, blocks{0};

private:
    std::thread thread;
};
} // namespace testing_support
