#include "standalone/PadOutputPlayer.h"
#include "processor/host/OfflineHost.h"
#include "standalone/PadPorts.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

using testing_support::sineSet;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int padThree = 2;

// A device's output channels, filled with a value the player must overwrite.
struct DeviceOutputs
{
    explicit DeviceOutputs(int channels, int samples) : buffer(channels, samples)
    {
        for (int c = 0; c < channels; ++c)
            pointers.push_back(buffer.getWritePointer(c));
    }
    void fill(float value)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), value, buffer.getNumSamples());
    }
    float peak(int channel) const { return buffer.getMagnitude(channel, 0, buffer.getNumSamples()); }

    juce::AudioBuffer<float> buffer;
    std::vector<float*> pointers;
};

// Pad 3 with a sine on OUT 3, struck through the player's MIDI input.
struct Rig
{
    Rig()
    {
        auto& p = host.processor();
        p.installSet(padThree, 0, sineSet(220.0, 0.25f, 0.5));
        p.setPadOutput(padThree, padThree + 1);
        host.setParameter("master", 0.0f);
        host.setParameter(zarvo::pid(padThree, "level"), -9.0f);
    }
    void strike()
    {
        auto note = juce::MidiMessage::noteOn(1, 36 + padThree, 1.0f);
        note.setTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001);
        player.handleIncomingMidiMessage(nullptr, note);
    }
    // Plays `blocks` device callbacks of `samples` each and keeps each channel's peak.
    std::vector<float> play(DeviceOutputs& out, int blocks)
    {
        std::vector<float> peaks(static_cast<std::size_t>(out.buffer.getNumChannels()), 0.0f);
        for (int b = 0; b < blocks; ++b)
        {
            out.fill(0.5f);
            player.audioDeviceIOCallbackWithContext(
                nullptr, 0, out.pointers.data(), out.buffer.getNumChannels(), out.buffer.getNumSamples(), {});
            for (std::size_t c = 0; c < peaks.size(); ++c)
                peaks[c] = std::max(peaks[c], out.peak(static_cast<int>(c)));
        }
        return peaks;
    }

    zarvo::OfflineHost host{rate, block};
    zarvo::PadOutputPlayer player{host.processor()};
};
} // namespace

// With 34 outputs the pad leaves on its own pair (channels 7 and 8) and not
// in the main pair; with the main pair only it falls back to the main mix.
// Channels past the ones the processor fills come out silent.
TEST(PadOutputPlayer, PadLeavesThroughItsPortsOnlyWhenTheDeviceHasThem)
{
    const struct
    {
        int deviceChannels;
        bool padsOn;
    } cases[] = {{zarvo::padports::allChannels, true},
                 {zarvo::padports::allChannels + 2, true},
                 {2, false},
                 {8, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.deviceChannels);
        Rig rig;
        rig.player.prepare(rate, block, c.deviceChannels);
        EXPECT_EQ(rig.player.padBusesOn(), c.padsOn);
        DeviceOutputs out(c.deviceChannels, block);
        rig.strike();
        const auto peaks = rig.play(out, 8);

        const int own = 2 + 2 * padThree;
        if (c.padsOn)
        {
            EXPECT_GT(peaks[own], 0.01f);
            EXPECT_GT(peaks[own + 1], 0.01f);
            EXPECT_LT(peaks[0], 1.0e-6f);
            EXPECT_LT(peaks[1], 1.0e-6f);
        }
        else
        {
            EXPECT_GT(peaks[0], 0.01f) << "back on the main pair";
            EXPECT_GT(peaks[1], 0.01f);
        }
        for (int ch = 2; ch < c.deviceChannels; ++ch)
            if (!(c.padsOn && (ch == own || ch == own + 1)))
            {
                EXPECT_EQ(peaks[static_cast<std::size_t>(ch)], 0.0f) << "channel " << ch + 1;
            }
        rig.player.release();
    }
}

// A device callback never allocates, also when it hands over more samples
// than announced (the player renders it in prepared blocks) and while MIDI
// keeps arriving; an unprepared player stays silent.
TEST(PadOutputPlayer, DeviceCallbackNeverAllocates)
{
    Rig rig;
    DeviceOutputs silent(zarvo::padports::allChannels, block);
    const auto before = rig.play(silent, 1);
    for (float peak : before)
        EXPECT_EQ(peak, 0.0f) << "not prepared yet";

    rig.player.prepare(rate, block, zarvo::padports::allChannels);
    ASSERT_TRUE(rig.player.padBusesOn());
    DeviceOutputs out(zarvo::padports::allChannels, block * 5 / 2);
    rig.play(out, 2); // first blocks may set up the processor's own lazily made state
    long news = 0, deletes = 0;
    float padPeak = 0.0f;
    bool finite = true;
    for (int round = 0; round < 16; ++round)
    {
        rig.strike(); // the MIDI thread's part, which may allocate
        out.fill(0.5f);
        {
            testing_support::CountAllocations count;
            rig.player.audioDeviceIOCallbackWithContext(
                nullptr, 0, out.pointers.data(), out.buffer.getNumChannels(), out.buffer.getNumSamples(), {});
            news += count.news();
            deletes += count.deletes();
        }
        padPeak = std::max(padPeak, out.peak(2 + 2 * padThree));
        for (int c = 0; c < out.buffer.getNumChannels(); ++c)
            finite = finite && std::isfinite(out.peak(c));
    }
    EXPECT_EQ(news, 0);
    EXPECT_EQ(deletes, 0);
    EXPECT_GT(padPeak, 0.01f);
    EXPECT_TRUE(finite);
    rig.player.release();
}
