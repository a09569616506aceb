/*
 * Checks which transport drives the engine, first as a decision on plain values, then through
 * processed blocks. The table compares the four values decideTransport returns for a host state, a
 * sequencer mode and the free-run switch. The second test steps one OfflineHost through several
 * changes of transport, so each stage starts from the state the last one left.
 */
#include "processor/engine/Transport.h"
#include "processor/host/OfflineHost.h"
#include <gtest/gtest.h>

using zarvo::HostTransport;

TEST(Transport, DecisionTable)
{
    struct Case
    {
        const char* what;
        HostTransport host;
        int seqMode;
        bool freeRun;
        double tempo, position;
        bool running, freeRunning;
    };
    // Host, free and fallback values differ (130 and 8.5, 92 and 3.25, 120 and 0), so a result
    // taken from the wrong source fails its row.
    const HostTransport playing{130.0, 8.5, true};
    const HostTransport stopped{130.0, 8.5, false};
    const HostTransport noHost{};
    const double freeBpm = 92.0, freePos = 3.25;
    const Case cases[] = {
        {"host plays, any mode", playing, zarvo::seqOff, false, 130.0, 8.5, true, false},
        {"host plays over free run", playing, zarvo::seqFree, true, 130.0, 8.5, true, false},
        {"stopped, with host", stopped, zarvo::seqWithHost, false, 130.0, 0.0, false, false},
        {"stopped, off", stopped, zarvo::seqOff, false, 130.0, 0.0, false, false},
        {"stopped, free run on", stopped, zarvo::seqWithHost, true, freeBpm, freePos, true, true},
        {"stopped, free run in off mode", stopped, zarvo::seqOff, true, freeBpm, freePos, true, true},
        {"stopped, free mode, switch off", stopped, zarvo::seqFree, false, freeBpm, 0.0, false, false},
        {"no play head", noHost, zarvo::seqWithHost, false, 120.0, 0.0, false, false},
        {"playing without tempo or position", HostTransport{{}, {}, true}, zarvo::seqWithHost, false, 120.0, 0.0,
         true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto t = zarvo::decideTransport(c.host, c.seqMode, c.freeRun, freeBpm, freePos);
        EXPECT_DOUBLE_EQ(t.tempo, c.tempo);
        EXPECT_DOUBLE_EQ(t.position, c.position);
        EXPECT_EQ(t.running, c.running);
        EXPECT_EQ(t.freeRunning, c.freeRunning);
    }
}

TEST(Transport, FreeRunAdvancesAndHostTakesOverAtOnce)
{
    zarvo::OfflineHost host(48000.0, 480);
    auto& p = host.processor();
    host.setParameter("freeBpm", 120.0f);
    p.freeRun = true;

    host.step();
    EXPECT_TRUE(p.shownRunning.load());
    EXPECT_FLOAT_EQ(p.shownBpm.load(), 120.0f);
    // The shown position belongs to the start of the block, so the advance becomes visible only
    // after the second step.
    EXPECT_DOUBLE_EQ(p.shownPosition.load(), 0.0);
    host.step(); // 480 samples at 120 BPM are 0.02 quarter notes
    EXPECT_NEAR(p.shownPosition.load(), 0.02, 1e-12);

    // freeRun stays on here, so the host must win over it within a single block.
    host.playHead().playing = true;
    host.playHead().bpm = 100.0;
    host.playHead().ppq = 16.0;
    host.step();
    EXPECT_FLOAT_EQ(p.shownBpm.load(), 100.0f);
    EXPECT_DOUBLE_EQ(p.shownPosition.load(), 16.0);

    // Back to the free transport: it starts again from 0.
    host.playHead().playing = false;
    host.step();
    EXPECT_DOUBLE_EQ(p.shownPosition.load(), 0.0);
    EXPECT_FLOAT_EQ(p.shownBpm.load(), 120.0f);

    p.freeRun = false;
    // The play head is still stopped, so no transport is left to run, and the step and break
    // position both read -1.
    host.step();
    EXPECT_FALSE(p.shownRunning.load());
    EXPECT_EQ(p.engine.currentStep.load(), -1);
    EXPECT_FLOAT_EQ(p.engine.breakPosition.load(), -1.0f);
}
