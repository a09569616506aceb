#include "breaks/BreakRig.h"
#include "processor/host/OfflineHost.h"
#include <gtest/gtest.h>

namespace
{
float blockPeak(const juce::AudioBuffer<float>& b)
{
    return std::max(b.getMagnitude(0, 0, b.getNumSamples()), b.getMagnitude(1, 0, b.getNumSamples()));
}
} // namespace

// The processor schedules the break with the running transport, whatever the
// sequencer mode, and shows no break position once the transport stops.
TEST(BreakPlayerProcessor, PlaysWithTheTransportAndStopsShowingPosition)
{
    zarvo::OfflineHost host(48000.0, 480);
    auto& proc = host.processor();
    const std::shared_ptr<const zv::Sample> brk = breaktest::noiseBreak(breaktest::framesOf(2.0));
    proc.engine.breakSample.store(brk.get());
    host.setParameter("brkMode", 1.0f);
    host.setParameter("brkLevel", 0.0f);
    host.setParameter("seqMode", 0.0f);

    host.playHead().playing = true;
    host.playHead().bpm = 120.0;
    host.playHead().ppq = 2.5;
    float loudest = 0.0f;
    for (int i = 0; i < 10; ++i)
        loudest = std::max(loudest, blockPeak(host.step()));
    EXPECT_GT(loudest, 0.01f);
    // 10 blocks from 2.5 reach 2.7: the last slice scheduled was slice 10 (2.5 -> 10/16).
    EXPECT_FLOAT_EQ(proc.engine.breakPosition.load(), 10.0f / 16.0f);
    EXPECT_EQ(proc.engine.lastBreakSlice, 10);

    host.playHead().playing = false;
    host.step();
    EXPECT_FLOAT_EQ(proc.engine.breakPosition.load(), -1.0f);
    EXPECT_EQ(proc.engine.lastBreakSlice, 10);

    // Brief silence after the slice: nothing new starts while stopped.
    for (int i = 0; i < 40; ++i)
        host.step();
    EXPECT_EQ(proc.engine.lastBreakSlice, 10);
}
