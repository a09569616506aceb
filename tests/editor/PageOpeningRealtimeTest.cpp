#include "editor/EditorRig.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>
#include <thread>

// Opening the window and every page runs on the message thread while the
// audio thread goes on; nothing the editor does may make a block allocate.
TEST(PageOpeningRealtime, OpeningEveryPageAllocatesNothingOnTheAudioThread)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(120.0 + 25.0 * pad, 0.3f, 0.2));
    p.freeRun = true;

    std::atomic<bool> counting{false}, stop{false};
    std::atomic<long> news{-1}, deletes{-1}, blocks{0};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, block);
            juce::MidiBuffer midi;
            auto oneBlock = [&](long round)
            {
                p.engine.padHit[static_cast<std::size_t>(round % zv::numPads)] = 0.8f;
                p.processBlock(buffer, midi);
            };
            for (long round = 0; round < 8; ++round)
                oneBlock(round); // warm up outside the counted window
            testing_support::CountAllocations count;
            counting = true;
            for (long round = 8; !stop.load(); ++round)
            {
                oneBlock(round);
                ++blocks;
            }
            news = count.news();
            deletes = count.deletes();
        });
    while (!counting.load())
        std::this_thread::yield();

    {
        auto editor = std::make_unique<ZarvoEditor>(p);
        editor->setVisible(true);
        for (int index = 0; index < ZarvoEditor::numPages; ++index)
        {
            editor->showPage(index);
            auto image = editor_rig::snapshot(*editor); // the page as the window paints it
            EXPECT_TRUE(image.isValid());
            editor->tick();
            zarvo::OfflineHost::pumpMessages(20);
        }
    }
    const long before = blocks.load();
    while (blocks.load() < before + 4) // blocks run after the editor closed, too
        std::this_thread::yield();
    stop = true;
    audio.join();

    EXPECT_GT(blocks.load(), 4);
    EXPECT_EQ(news.load(), 0);
    EXPECT_EQ(deletes.load(), 0);
}
