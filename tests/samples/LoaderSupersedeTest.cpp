#include "processor/host/OfflineHost.h"
#include "processor/samples/Loader.h"
#include "support/LoaderWait.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

// A request that a newer one replaced before the loader reached it is dropped
// undecoded: a host switching kits a hundred times a second must not make the
// loader decode every one of them.
TEST(LoaderSupersede, UnwantedJobsAreDroppedAndTheRestRunInOrder)
{
    sampletest::TempFolder dir;
    const auto file = dir.file("tick.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(
        file, {sampletest::channelOf(4800, [](int i) { return (i % 2) ? 0.1f : -0.1f; })}, 48000.0));

    std::vector<int> finished;
    int asked = 0;
    {
        zarvo::Loader loader;
        loader.startThread();
        for (int i = 0; i < 6; ++i)
        {
            zarvo::Loader::Job job;
            job.files.add(file.getFullPathName());
            job.done = [&finished, i](std::shared_ptr<zv::SampleSet> set)
            {
                if (set != nullptr && !set->layers.empty())
                    finished.push_back(i);
            };
            job.stillWanted = [&asked, i]
            {
                ++asked;
                return i % 2 == 0;
            };
            loader.add(std::move(job));
        }
        ASSERT_TRUE(testing_support::pumpUntil([&] { return finished.size() == 3; }));
        zarvo::OfflineHost::pumpMessages(50);
    }
    EXPECT_EQ(finished, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(asked, 6);
}

TEST(LoaderSupersede, RapidKitSwitchesEndOnTheLastKit)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    for (int round = 0; round < 40; ++round)
        p.setCurrentProgram(round % p.getNumPrograms());
    const int last = 39 % p.getNumPrograms();
    ASSERT_TRUE(testing_support::waitForLoads(p));
    EXPECT_EQ(p.getCurrentProgram(), last);

    // What is installed is the last kit's, exactly as a single switch gives.
    juce::StringArray names;
    for (const auto& slot : p.padSlots)
        names.add(slot.name);
    zarvo::OfflineHost fresh(48000.0, 256);
    fresh.processor().setCurrentProgram(last);
    ASSERT_TRUE(testing_support::waitForLoads(fresh.processor()));
    juce::StringArray expected;
    for (const auto& slot : fresh.processor().padSlots)
        expected.add(slot.name);
    EXPECT_EQ(names, expected);
    EXPECT_LE(p.retired.size(), 2u * zv::numPads + 2u) << "at most what was ever published per slot";
}
