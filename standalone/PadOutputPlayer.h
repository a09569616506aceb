#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace zarvo
{
// Plays the processor on a device with room for the pad outputs. JUCE's own
// player only gives a processor its main bus (and builds a buffer on every
// block once there are 32 channels or more); this one switches the pad buses
// on while the device has the 34 outputs they need, renders into a buffer made
// before the device starts and copies it to the device. With fewer outputs the
// pad buses are off and every pad leaves through the main pair.
//
// Threads: the device manager calls audioDeviceAboutToStart/Stopped on the
// message thread with the audio callback held off; the MIDI callbacks arrive on
// the MIDI thread and go through JUCE's collector, as with JUCE's player.
class PadOutputPlayer final : public juce::AudioIODeviceCallback, public juce::MidiInputCallback
{
public:
    explicit PadOutputPlayer(juce::AudioProcessor& processorToPlay);
    ~PadOutputPlayer() override;

    // Set before the player is added to the device manager.
    void setMidiOutput(juce::MidiOutput* output) noexcept { midiOutput = output; }

    // True while the pad buses are on (message thread).
    bool padBusesOn() const noexcept { return padsOn; }

    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                          int numOutputs, int numSamples,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;

    // What audioDeviceAboutToStart does, from the device's rate, block size and
    // number of active outputs (also the way in for tests).
    void prepare(double sampleRate, int blockSize, int activeOutputs);
    void release();

private:
    void renderChunk(float* const* outputs, int numOutputs, int offset, int numSamples) noexcept;

    juce::AudioProcessor& processor;
    juce::MidiMessageCollector collector;
    juce::MidiBuffer midi;                  // audio thread, sized in prepare
    juce::AudioBuffer<float> render;        // audio thread, sized in prepare
    juce::MidiOutput* midiOutput = nullptr; // written before the device starts
    int maxBlock = 0;                       // written in prepare, read by the audio thread
    bool prepared = false;                  // message thread
    bool padsOn = false;                    // message thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadOutputPlayer)
};
} // namespace zarvo
