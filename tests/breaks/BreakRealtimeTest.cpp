/*
 * Loads the engine with a break and granular pads, then counts heap calls while 400 blocks run.
 * Voices and grains are tallied after each block, so the test can also show that the heavy paths
 * were really active and the zero count means something.
 */
#include "breaks/BreakRig.h"
#include "processor/host/OfflineHost.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

// The break playing with shuffle, stutter and reverse while granular pads
// answer with repeats: the whole block processing allocates nothing.
TEST(BreakRealtime, BreakGrainsAndRepeatsTogetherNeverAllocate)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    const std::shared_ptr<const zv::Sample> brk = breaktest::noiseBreak(breaktest::framesOf(2.0));
    // The engine gets a bare pointer, so brk has to stay alive while blocks run.
    p.engine.breakSample.store(brk.get());
    host.setParameter("brkMode", 2.0f);
    host.setParameter("brkStutter", 0.3f);
    host.setParameter("brkRev", 0.3f);
    host.setParameter("brkLevel", 0.0f);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        // Pads differ in pitch, 120 Hz for pad 0 and 240 Hz for pad 3, and alternate between full
        // and half gran.
        p.installSet(pad, 0, testing_support::sineSet(120.0 + 40.0 * pad, 0.3f, 0.5));
        host.setParameter(zarvo::pid(pad, "gran"), pad % 2 == 0 ? 1.0f : 0.5f);
        host.setParameter(zarvo::pid(pad, "gen"), 1.0f);
    }
    const std::pair<const char*, float> cloudAndRepeats[] = {
        {"genOn", 1.0f},    {"genProb", 1.0f},    {"genCount", 8.0f}, {"genDecay", 0.9f},  {"genRev", 0.5f},
        {"genPitch", 0.5f}, {"grDensity", 60.0f}, {"grSize", 200.0f}, {"grStretch", 0.5f},
    };
    for (const auto& [id, value] : cloudAndRepeats)
        host.setParameter(id, value);
    host.playHead().playing = true;

    int blocksWithBreak = 0, mostGrains = 0;
    // Runs inside the counted span too, so the loop itself must not allocate. One pad is struck
    // per block, in turn.
    auto runBlocks = [&](int from, int count)
    {
        for (int round = from; round < from + count; ++round)
        {
            p.engine.padHit[static_cast<std::size_t>(round % zv::numPads)] = 0.9f;
            host.step();
            bool breakSounds = false;
            int grains = 0;
            for (const auto& v : p.engine.voices)
            {
                if (!v.active)
                    continue;
                breakSounds = breakSounds || v.pad == zv::breakPad;
                for (const auto& g : v.grains)
                    grains += g.active ? 1 : 0;
            }
            blocksWithBreak += breakSounds ? 1 : 0;
            mostGrains = std::max(mostGrains, grains);
        }
    };
    // Eight uncounted blocks come first, so work done only at the start stays out of the count.
    runBlocks(0, 8);
    {
        testing_support::CountAllocations count;
        runBlocks(8, 400);
        EXPECT_EQ(count.news(), 0);
        EXPECT_EQ(count.deletes(), 0);
    }
    EXPECT_GT(blocksWithBreak, 40) << "the break was playing";
    EXPECT_GT(mostGrains, 50) << "the grain cloud was running";
    // A stopped transport shows -1, so anything above -0.5 is a real position.
    EXPECT_GT(p.engine.breakPosition.load(), -0.5f);
}
