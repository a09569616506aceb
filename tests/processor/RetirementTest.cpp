/*
 * Checks how long a replaced sample set stays in memory while the audio thread may still be
 * reading it. installSet publishes a new set and puts the old one aside if the audio thread had
 * taken it; processed blocks then count down the delay, and collectRetired does the freeing. The
 * tests hold weak pointers only, so a set expires exactly when the processor lets go of it.
 * OfflineHost stands for the audio thread, one block for each step.
 */
#include "processor/host/OfflineHost.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

using testing_support::sineSet;

TEST(Retirement, ReplacedSetLivesForThreeSecondsOfSmallBlocks)
{
    zarvo::OfflineHost host(48000.0, 64);
    auto& p = host.processor();
    ASSERT_EQ(p.retirementLimit(), 2250); // floor(48000 * 3 / 64)

    auto first = sineSet(440.0, 0.5, 0.5);
    std::weak_ptr<const zv::SampleSet> watch = first;
    // Moved in, so the test keeps no owner of its own and the weak pointer reports on the
    // processor alone.
    p.installSet(3, 0, std::move(first));
    // Strikes pad 3 so that the next block really takes the set. Without it the set could count as
    // never taken and be freed at once, as in the later tests.
    p.engine.padHit[3] = 1.0f;
    host.step(); // the audio thread now plays from the first set

    p.installSet(3, 0, sineSet(220.0, 0.5, 0.5));
    // Runs exactly the limit of 2250 blocks, the last count at which the set must still be held.
    // One more block makes it old enough, but only the collection after that block may free it.
    for (int i = 0; i < p.retirementLimit(); ++i)
        host.step();
    p.collectRetired();
    EXPECT_FALSE(watch.expired()) << "freed before the delay ran out";

    host.step();
    EXPECT_FALSE(watch.expired()) << "the audio thread must never free a set";
    p.collectRetired();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(p.retired.empty());
}

TEST(Retirement, DelayScalesWithTheSampleRate)
{
    // The limits follow blocks of 64 frames although the host below uses 512: 44100 * 3 / 64 =
    // 2067.19, cut to 2067. The delay in blocks thus depends on the rate and not on the host's
    // block size.
    const std::pair<double, int> cases[] = {{44100.0, 2067}, {48000.0, 2250}, {96000.0, 4500}, {192000.0, 9000}};
    for (const auto& [rate, limit] : cases)
    {
        zarvo::OfflineHost host(rate, 512);
        EXPECT_EQ(host.processor().retirementLimit(), limit) << rate;
    }
}

TEST(Retirement, NeverPreparedProcessorFreesAtOnce)
{
    // prepareToPlay is never called, so no block can have read the set, and replacing it with null
    // frees it even before collectRetired runs.
    ZarvoProcessor p;
    auto set = sineSet(440.0, 0.5, 0.1);
    std::weak_ptr<const zv::SampleSet> watch = set;
    p.installSet(0, 1, std::move(set));
    p.installSet(0, 1, nullptr);
    EXPECT_TRUE(watch.expired()) << "the audio thread never took it";
    p.collectRetired();
    EXPECT_TRUE(p.retired.empty());
}

// A host that switches kits or restores states without processing must not
// pile up every set it replaced: only what the audio thread took waits.
TEST(Retirement, WhatTheAudioThreadNeverTookIsFreedAtOnce)
{
    zarvo::OfflineHost host(48000.0, 64);
    auto& p = host.processor();
    auto played = sineSet(440.0, 0.5, 0.5);
    std::weak_ptr<const zv::SampleSet> playedWatch = played;
    p.installSet(2, 0, std::move(played));
    p.engine.padHit[2] = 1.0f;
    host.step(); // taken and sounding

    std::vector<std::weak_ptr<const zv::SampleSet>> unseen;
    for (int round = 0; round < 50; ++round)
    {
        // No block runs inside this loop, so a set is replaced before the audio thread could see
        // it. The list takes a weak reference before the move leaves next empty.
        auto next = sineSet(200.0 + round, 0.5, 0.5);
        unseen.push_back(next);
        p.installSet(2, 0, std::move(next));
    }
    p.collectRetired();
    EXPECT_FALSE(playedWatch.expired()) << "the audio thread may still read it";
    EXPECT_EQ(p.retired.size(), 1u);
    // Stops one short of the end, because the last set is still installed and must be alive.
    for (std::size_t i = 0; i + 1 < unseen.size(); ++i)
        EXPECT_TRUE(unseen[i].expired()) << i;
    EXPECT_FALSE(unseen.back().expired()) << "the one now published";

    // A host that stops processing lets go of the rest at the next collection.
    p.releaseResources();
    p.collectRetired();
    EXPECT_TRUE(playedWatch.expired());
}

TEST(Retirement, BreakAndPreviewNeverTakenAreFreedAtOnce)
{
    zarvo::OfflineHost host(48000.0, 64);
    auto& p = host.processor();
    std::weak_ptr<const zv::Sample> watch;
    {
        // The inner scope drops the local owners before the check. The sample pointer shares
        // ownership with the whole set, so it keeps the set alive while it points at one sample
        // inside it.
        auto set = sineSet(440.0, 0.5, 0.5);
        auto sample = std::shared_ptr<const zv::Sample>(set, set->layers.front().samples.front().get());
        watch = sample;
        p.replacePublished(p.breakSample, sample, p.engine.breakSample.publish(sample.get()));
    }
    p.clearBreak();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(p.retired.empty());
}

TEST(InstallSet, PublishesPointerNameAndRevision)
{
    ZarvoProcessor p;
    const int before = p.uiRevision.load();
    auto set = sineSet(440.0, 0.5, 0.1);
    const auto* raw = set.get();
    // Passed as a copy, since the same set is offered again at the end with indexes that are out
    // of range.
    p.installSet(5, 0, set);
    EXPECT_EQ(p.engine.setPointers[5][0].load(), raw);
    EXPECT_EQ(p.padSlots[5].name, "test");
    EXPECT_EQ(p.padSlots[5].path, "/tmp/test.wav");
    EXPECT_EQ(p.uiRevision.load(), before + 1);

    // The second layer never renames the pad.
    p.installSet(5, 1, sineSet(220.0, 0.5, 0.1));
    EXPECT_EQ(p.padSlots[5].name, "test");

    p.installSet(5, 0, nullptr);
    EXPECT_EQ(p.engine.setPointers[5][0].load(), nullptr);
    EXPECT_TRUE(p.padSlots[5].name.isEmpty());
    EXPECT_TRUE(p.padSlots[5].path.isEmpty());
    // Three accepted installs, the null one included, raise the revision by three. Clearing a
    // layer is a change the interface has to see as well.
    EXPECT_EQ(p.uiRevision.load(), before + 3);

    // Out-of-range pads and layers are ignored.
    p.installSet(16, 0, set);
    p.installSet(0, 2, set);
    EXPECT_EQ(p.uiRevision.load(), before + 3);
}
