#include "processor/host/OfflineHost.h"
#include "processor/routing/PadBuses.h"
#include "processor/routing/PadOutputState.h"
#include "support/TestSets.h"
#include "support/UniqueTemp.h"
#include "tests/state/FullState.h"
#include "tests/state/fixtures/TodayState.h"
#include <gtest/gtest.h>

using testing_support::sineSet;

namespace
{
constexpr int block = 256;
constexpr int allChannels = 2 + 2 * zv::numPads;
constexpr int padThree = 2; // "Pad 3", whose own bus is OUT 3

// A quiet sine on a pad, struck at the start of the render; the master at
// 0 dB so the main mix carries the pad's signal as its bus would.
juce::AudioBuffer<float> strike(zarvo::OfflineHost& host, int pad, int samples = 4 * block)
{
    auto& p = host.processor();
    p.installSet(pad, 0, sineSet(220.0, 0.25f, 0.5));
    host.setParameter("master", 0.0f);
    host.setParameter(zarvo::pid(pad, "level"), -9.0f);
    host.setParameter(zarvo::pid(pad, "pan"), 0.6f);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + pad, 1.0f), 8);
    return host.render(samples, midi);
}

float peakOf(const juce::AudioBuffer<float>& b, int channel)
{
    return b.getMagnitude(channel, 0, b.getNumSamples());
}

float largestDifference(const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b,
                        int channelB)
{
    float most = 0.0f;
    for (int i = 0; i < a.getNumSamples(); ++i)
        most = std::max(most, std::abs(a.getSample(channelA, i) - b.getSample(channelB, i)));
    return most;
}

int busChannel(int bus)
{
    return 2 + 2 * bus;
}
} // namespace

// Where a voice leaves: its pad's bus while the host keeps it on, else the
// main mix. A chopped break plays its slices as pad voices and so follows
// those pads; the unchopped break voice and the preview stay on the main mix.
TEST(PadOutputs, RoutingTable)
{
    struct Case
    {
        const char* what;
        int voicePad, choice;
        bool busActive;
        int bus;
    };
    const Case cases[] = {
        {"pad on MAIN", 4, zv::mainOutput, true, -1},
        {"pad on OUT 5", 4, 5, true, 4},
        {"pad 1 on OUT 1", 0, 1, true, 0},
        {"pad 16 on OUT 16", 15, 16, true, 15},
        {"OUT 5 switched off by the host", 4, 5, false, -1},
        {"choice out of range", 4, 17, true, -1},
        {"slice of a chopped break on pad 9, OUT 9", 8, 9, true, 8},
        {"unchopped break voice", zv::breakPad, 3, true, -1},
        {"preview voice", zv::previewPad, 3, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::routeFor(c.voicePad, c.choice, c.busActive), c.bus) << c.what;

    // The block's table takes each pad's choice and the host's active buses;
    // before any block every pad is on the main mix.
    zv::PadOutputs outputs;
    for (int pad = 0; pad < zv::numPads; ++pad)
        EXPECT_EQ(outputs.busFor(pad), -1) << "fresh, pad " << pad + 1;
    outputs.prepare(block);
    outputs.choose(0, 1);
    outputs.choose(3, 4);
    outputs.choose(5, 99);                 // refused: the main mix
    outputs.beginBlock(~(1u << 3), block); // "Pad 4" switched off
    EXPECT_EQ(outputs.chosen(5), zv::mainOutput);
    EXPECT_EQ(outputs.busFor(0), 0);
    EXPECT_EQ(outputs.busFor(3), -1) << "a switched-off bus sends its pad to the main mix";
    EXPECT_EQ(outputs.busFor(zv::breakPad), -1);
    EXPECT_TRUE(outputs.inUse(0));
    EXPECT_FALSE(outputs.inUse(3));
}

// The buses a host sees: the main pair first, sixteen stereo pad buses off
// by default, and a mono main that keeps them off.
TEST(PadOutputs, BusLayout)
{
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    ASSERT_EQ(p.getBusCount(false), 1 + zv::numPads);
    EXPECT_EQ(p.getTotalNumOutputChannels(), 2);
    for (int bus = 0; bus < zv::numPads; ++bus)
    {
        const auto* b = p.getBus(false, zarvo::firstPadBus + bus);
        EXPECT_EQ(b->getName(), "Pad " + juce::String(bus + 1));
        EXPECT_FALSE(b->isEnabledByDefault());
    }
    ASSERT_TRUE(zarvo::enablePadBuses(p, true));
    EXPECT_EQ(p.getTotalNumOutputChannels(), allChannels);

    auto layout = p.getBusesLayout();
    layout.outputBuses.getReference(0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE(p.checkBusesLayoutSupported(layout)) << "mono main with pad buses";
    layout = p.getBusesLayout();
    layout.outputBuses.getReference(5) = juce::AudioChannelSet::mono();
    EXPECT_FALSE(p.checkBusesLayoutSupported(layout)) << "a mono pad bus";
    layout.outputBuses.getReference(5) = juce::AudioChannelSet::disabled();
    EXPECT_TRUE(p.checkBusesLayoutSupported(layout));

    zarvo::OfflineHost mono(48000.0, block, 1);
    EXPECT_EQ(mono.processor().getTotalNumOutputChannels(), 1);
}

// A pad on OUT 3 leaves the main mix and sounds on bus 3 exactly as it sounds
// in the main mix on MAIN (level and pan included); no other bus hears it.
TEST(PadOutputs, PadOnItsOwnOutputLeavesTheMainMix)
{
    zarvo::OfflineHost onMain(48000.0, block, allChannels);
    const auto reference = strike(onMain, padThree);
    ASSERT_GT(peakOf(reference, 0), 0.01f);
    EXPECT_GT(peakOf(reference, 1), 1.5f * peakOf(reference, 0)) << "panned right";
    EXPECT_EQ(peakOf(reference, busChannel(padThree)), 0.0f);

    zarvo::OfflineHost routed(48000.0, block, allChannels);
    routed.processor().setPadOutput(padThree, padThree + 1);
    const auto out = strike(routed, padThree);
    // What stays in the main mix is the chain's own floor, far below -120 dB.
    EXPECT_LT(peakOf(out, 0), 1.0e-6f);
    EXPECT_LT(peakOf(out, 1), 1.0e-6f);
    EXPECT_LT(largestDifference(out, busChannel(padThree), reference, 0), 1.0e-6f);
    EXPECT_LT(largestDifference(out, busChannel(padThree) + 1, reference, 1), 1.0e-6f);
    for (int bus = 0; bus < zv::numPads; ++bus)
        if (bus != padThree)
        {
            EXPECT_EQ(peakOf(out, busChannel(bus)), 0.0f) << "bus " << bus + 1;
        }
    EXPECT_GT(routed.processor().engine.padOutputs.level[padThree].load(), 0.01f) << "the grid's level bar";
}

// The reverb send goes on feeding the main mix's reverb.
TEST(PadOutputs, SendsStillReachTheMainEffects)
{
    zarvo::OfflineHost host(48000.0, block, allChannels);
    host.processor().setPadOutput(padThree, padThree + 1);
    host.setParameter(zarvo::pid(padThree, "rvb"), 0.8f);
    host.setParameter("revLevel", 0.0f);
    const auto out = strike(host, padThree, 16 * block);
    EXPECT_GT(peakOf(out, 0), 1.0e-3f) << "the reverb's return in the main mix";
    EXPECT_GT(peakOf(out, busChannel(padThree)), 0.01f);
}

// A host that leaves the pad's bus off (or any host using the main pair
// only) hears the pad in the main mix: nothing goes silent.
TEST(PadOutputs, SwitchedOffBusFallsBackToTheMainMix)
{
    zarvo::OfflineHost mainOnly(48000.0, block);
    mainOnly.processor().setPadOutput(padThree, padThree + 1);
    EXPECT_GT(peakOf(strike(mainOnly, padThree), 0), 0.01f);

    zarvo::OfflineHost host(48000.0, block, allChannels);
    auto& p = host.processor();
    auto layout = p.getBusesLayout();
    layout.outputBuses.getReference(zarvo::firstPadBus + padThree) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE(p.setBusesLayout(layout));
    p.setPadOutput(padThree, padThree + 1);
    p.setPadOutput(5, 6);
    juce::AudioBuffer<float> buffer(allChannels - 2, block);
    p.installSet(padThree, 0, sineSet(220.0, 0.25f, 0.5));
    p.installSet(5, 0, sineSet(330.0, 0.25f, 0.5));
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + padThree, 1.0f), 0);
    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + 5, 1.0f), 0);
    p.processBlock(buffer, midi);
    EXPECT_GT(buffer.getMagnitude(0, 0, block), 0.01f) << "pad 3 in the main mix";
    // "Pad 6" now starts two channels earlier, after the switched-off "Pad 3".
    const int pad6 = p.getChannelIndexInProcessBlockBuffer(false, zarvo::firstPadBus + 5, 0);
    EXPECT_EQ(pad6, busChannel(5) - 2);
    EXPECT_GT(buffer.getMagnitude(pad6, 0, block), 0.01f);
}

// The choice travels in the state and in kits; states and kits without it,
// today's state among them, put every pad on the main mix.
TEST(PadOutputs, ChoiceTravelsInStatesAndKits)
{
    auto routeSome = [](ZarvoProcessor& p)
    {
        p.setPadOutput(0, 1);
        p.setPadOutput(padThree, padThree + 1);
        p.setPadOutput(15, 16);
    };
    auto expectRouted = [](ZarvoProcessor& p, const char* how)
    {
        for (int pad = 0; pad < zv::numPads; ++pad)
        {
            const bool routed = pad == 0 || pad == padThree || pad == 15;
            EXPECT_EQ(p.padOutput(pad), routed ? pad + 1 : zv::mainOutput) << how << ", pad " << pad + 1;
        }
    };

    zarvo::OfflineHost source(48000.0, block);
    routeSome(source.processor());
    juce::MemoryBlock blob;
    source.processor().getStateInformation(blob);

    zarvo::OfflineHost restored(48000.0, block);
    restored.processor().setPadOutput(7, 8); // not in the state: back to MAIN
    restored.processor().setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    expectRouted(restored.processor(), "state");

    const auto folder = testing_support::uniqueTempFolder("pad-outputs-kit");
    ASSERT_TRUE(folder.createDirectory());
    const auto kit = folder.getChildFile("Uscite.qxzarvo");
    ASSERT_TRUE(source.processor().writeKitFile(kit, "Uscite"));
    zarvo::OfflineHost loaded(48000.0, block);
    const bool kitLoaded = loaded.processor().loadKitFile(kit);
    folder.deleteRecursively();
    ASSERT_TRUE(kitLoaded);
    expectRouted(loaded.processor(), "kit");

    const auto today = statetest::frameText(statetest::todayStateText);
    routeSome(loaded.processor());
    loaded.processor().setStateInformation(today.getData(), static_cast<int>(today.getSize()));
    for (int pad = 0; pad < zv::numPads; ++pad)
        EXPECT_EQ(loaded.processor().padOutput(pad), zv::mainOutput) << "today's state, pad " << pad + 1;
}

// The attribute: left out for the main mix, and anything unreadable is the main mix.
TEST(PadOutputs, StoredAttribute)
{
    juce::ValueTree pad("PAD");
    zarvo::writePadOutput(pad, 3);
    EXPECT_EQ(pad.getProperty("out").toString(), "3");
    zarvo::writePadOutput(pad, zv::mainOutput);
    EXPECT_FALSE(pad.hasProperty("out"));
    for (const char* text : {"", "0", "17", "-2", "3.5", "tre", "999999999999"})
    {
        pad.setProperty("out", juce::String(text), nullptr);
        EXPECT_EQ(zarvo::readPadOutput(pad), zv::mainOutput) << text;
    }
    pad.setProperty("out", "16", nullptr);
    EXPECT_EQ(zarvo::readPadOutput(pad), 16);
    EXPECT_EQ(zarvo::padOutputName(0), "MAIN");
    EXPECT_EQ(zarvo::padOutputName(7), "OUT 7");
}
