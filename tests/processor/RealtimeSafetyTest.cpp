/*
 * Runs blocks full of dense MIDI through the processor while a counter watches for memory being
 * allocated or freed. Sets are installed and a few blocks run before counting starts, and set
 * swaps or layout changes fall between counted runs, because only the block processing itself has
 * to stay off the heap. The audio is checked too, so that a run which produced nothing useful does
 * not pass.
 */
#include "processor/host/OfflineHost.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>
#include <tuple>

using testing_support::sineSet;

namespace
{
// A busy block's worth of MIDI: pads, chromatic notes and their note-offs,
// pattern changes, panic controllers, learnable controllers, bends and a SysEx.
void fillBusyMidi(juce::MidiBuffer& midi, int block, int round)
{
    // Clearing keeps the storage the caller reserved, so refilling the buffer does not have to
    // grow it.
    midi.clear();
    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + round % 16, 0.8f), 0);
    // Multiplying by 7 visits the 16 pads in another order than the event above, so the two
    // strikes usually fall on different pads.
    midi.addEvent(juce::MidiMessage::noteOn(10, 36 + (round * 7) % 16, 0.4f), block / 3);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60 + round % 37, 1.0f), block / 2);
    // Adding 36 modulo 37 is one step back, so this releases the key struck in the previous block:
    // round 5 strikes 65 and releases 64.
    midi.addEvent(juce::MidiMessage::noteOff(1, 60 + (round + 36) % 37), block / 2 + 1);
    // The controller number runs from 1 to 100, which keeps it clear of the panic controllers at
    // 120 and 123.
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 1 + round % 100, round % 128), block / 4);
    midi.addEvent(juce::MidiMessage::pitchWheel(1, (round * 997) % 16384), block - 1);
    if (round % 13 == 0)
        midi.addEvent(juce::MidiMessage::noteOn(1, 24 + round % 8, 1.0f), 1);
    if (round % 29 == 0)
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 123, 0), block - 2);
    const juce::uint8 sysex[] = {0x7e, 0x7f, 0x09, 0x01, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    midi.addEvent(juce::MidiMessage::createSysExMessage(sysex, sizeof(sysex)), 2);
}
} // namespace

TEST(RealtimeSafety, BlockProcessingNeverAllocatesOrFrees)
{
    constexpr int block = 256;
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        p.installSet(pad, 0, sineSet(100.0 + 30.0 * pad, 0.3f, 0.4));
        if (pad % 3 == 0)
            p.installSet(pad, 1, sineSet(700.0, 0.2f, 0.3));
    }
    p.freeRun = true;
    host.playHead().present = true;

    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    midi.ensureSize(8192);

    auto runBlocks = [&](int from, int count)
    {
        for (int round = from; round < from + count; ++round)
        {
            fillBusyMidi(midi, block, round);
            p.engine.padHit[static_cast<std::size_t>(round % 16)] = 0.7f;
            if (round % 50 == 0)
                p.engine.previewTrigger = true;
            if (round == from + count / 2)
                host.playHead().playing = true; // the host starts mid-way
            p.processBlock(buffer, midi);
        }
    };

    runBlocks(0, 8); // warm up outside the counted window

    // Swap a set between counted runs, as the loader would.
    p.installSet(4, 0, sineSet(90.0, 0.5f, 0.2));
    {
        // Counting begins here, after installSet, because building a set allocates. The 400 rounds
        // go through the longest of the note and controller number cycles, 100 controllers, four
        // times.
        testing_support::CountAllocations count;
        runBlocks(8, 400);
        EXPECT_EQ(count.news(), 0);
        EXPECT_EQ(count.deletes(), 0);
    }
    EXPECT_TRUE(std::isfinite(buffer.getSample(0, 0)));
}

// All seventeen output buses open, every pad on its own output, and a pad bus
// switched off and on again between counted runs (the host changes its
// layout while no block runs; the blocks that follow neither allocate nor free).
TEST(RealtimeSafety, PadOutputsNeverAllocateOrFree)
{
    constexpr int block = 256;
    // Two main channels and two for each of the 16 pads make 34.
    constexpr int allChannels = 2 + 2 * zv::numPads;
    zarvo::OfflineHost host(48000.0, block, allChannels);
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, sineSet(100.0 + 30.0 * pad, 0.3f, 0.4));
    p.setEveryPadOutput(ZarvoProcessor::ownPadOutput);
    for (int pad = 0; pad < zv::numPads; ++pad)
        host.setParameter(zarvo::pid(pad, "rvb"), 0.3f);
    p.freeRun = true;

    // A block's buffer has to match the current layout, so the run with one stereo bus switched
    // off uses 32 channels instead of 34.
    juce::AudioBuffer<float> all(allChannels, block), lessOne(allChannels - 2, block);
    juce::MidiBuffer midi;
    midi.ensureSize(8192);
    auto runBlocks = [&](juce::AudioBuffer<float>& buffer, int from, int count)
    {
        for (int round = from; round < from + count; ++round)
        {
            fillBusyMidi(midi, block, round);
            p.processBlock(buffer, midi);
        }
    };
    auto switchBus = [&](int bus, bool on)
    {
        auto layout = p.getBusesLayout();
        // Output bus 0 is the main one, so pad bus 6 is found at position 7.
        layout.outputBuses.getReference(1 + bus) =
            on ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
        ASSERT_TRUE(p.setBusesLayout(layout));
    };
    runBlocks(all, 0, 8);

    float busPeak = 0.0f;
    for (const auto& [buffer, bus, on] : {std::tuple{&lessOne, 6, false}, std::tuple{&all, 6, true}})
    {
        // The switch comes before the counter is made, since a layout change may allocate, and
        // before the blocks, whose buffer already has the new channel count.
        switchBus(bus, on);
        testing_support::CountAllocations count;
        runBlocks(*buffer, 8, 200);
        EXPECT_EQ(count.news(), 0) << "bus " << bus + 1 << (on ? " on" : " off");
        EXPECT_EQ(count.deletes(), 0);
        // Channels 0 and 1 are the main output, so the peak covers the pad buses alone. It shows
        // that sound really reached them; otherwise zero allocations would say little about that
        // path.
        for (int ch = 2; ch < buffer->getNumChannels(); ++ch)
            busPeak = std::max(busPeak, buffer->getMagnitude(ch, 0, block));
    }
    EXPECT_GT(busPeak, 0.0f);
    EXPECT_TRUE(std::isfinite(all.getSample(0, 0)));
}
