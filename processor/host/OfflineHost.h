#pragma once
#include "processor/PluginProcessor.h"
#include <functional>
#include <memory>

namespace zarvo
{

// A play head whose position the caller sets; advanced by the host after each block.
class ManualPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    bool present = true;
    bool playing = false;
    double bpm = 120.0;
    double ppq = 0.0;
};

// Drives a processor without any device or display: a given rate, block size
// and channel count, MIDI per block, and an optional host transport. Shared by
// the tests, the benchmark and the command-line renderer.
class OfflineHost
{
public:
    // The first factory kit, which a fresh instance loads on its own, only
    // comes when asked for: tests and renders set up their own pads.
    // Two output channels give the main pair, one a mono main, 34 the main
    // pair and every pad bus.
    // Effects that follow Airwindows seed their noise from std::rand when
    // prepared; the host seeds it first, so equal set-ups render equal audio.
    OfflineHost(double sampleRate, int blockSize, int outputChannels = 2, bool startupKit = false,
                unsigned noiseSeed = 1);

    ZarvoProcessor& processor() noexcept { return *proc; }
    ManualPlayHead& playHead() noexcept { return head; }
    double sampleRate() const noexcept { return rate; }
    int blockSize() const noexcept { return block; }

    // Processes one block (of the given length, at most the block size) and
    // returns its output. The play head moves on while it plays.
    const juce::AudioBuffer<float>& step(const juce::MidiBuffer& midi, int numSamples);
    const juce::AudioBuffer<float>& step(const juce::MidiBuffer& midi = {}) { return step(midi, block); }

    // Renders the given number of samples block by block; MIDI events carry
    // positions relative to the start of the render.
    juce::AudioBuffer<float> render(int numSamples, const juce::MidiBuffer& midi = {});

    // Sets a parameter from its plain value, as an automation would.
    void setParameter(const juce::String& id, float plainValue);

    // Runs the message loop for a while, so posted calls and timers fire.
    static void pumpMessages(int milliseconds);
    // Runs the messages already waiting and returns at once, never sleeping;
    // true when there was one. Cheap enough to call between any two blocks.
    static bool dispatchPendingMessages();
    // True while the loader still works on a pad layer or the break.
    bool loading() const;
    // Runs the message loop until done() holds or the time is up, blocking
    // only while no message is waiting (the processor's own timer wakes it at
    // least five times a second). True when done() held.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

private:
    double rate;
    int block;
    std::unique_ptr<ZarvoProcessor> proc;
    ManualPlayHead head;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer scratch;
};

} // namespace zarvo
