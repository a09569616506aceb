#include "standalone/PadOutputPlayer.h"
#include "processor/routing/PadBuses.h"
#include "standalone/PadPorts.h"

namespace zarvo
{
namespace
{
// Room for the MIDI of one block, so that the collector never grows it on the audio thread.
constexpr int midiBytesPerBlock = 4096;
} // namespace

PadOutputPlayer::PadOutputPlayer(juce::AudioProcessor& processorToPlay) : processor(processorToPlay) {}

PadOutputPlayer::~PadOutputPlayer()
{
    release();
}

void PadOutputPlayer::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    prepare(device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples(),
            device->getActiveOutputChannels().countNumberOfSetBits());
}

void PadOutputPlayer::audioDeviceStopped()
{
    release();
}

void PadOutputPlayer::prepare(double sampleRate, int blockSize, int activeOutputs)
{
    release();
    if (sampleRate <= 0.0 || blockSize <= 0)
        return;

    // The pad buses need the main pair in stereo (a one-channel device may have left it mono).
    padsOn = activeOutputs >= padports::allChannels &&
             processor.setChannelLayoutOfBus(false, 0, juce::AudioChannelSet::stereo()) &&
             enablePadBuses(processor, true);
    if (!padsOn)
        enablePadBuses(processor, false);

    maxBlock = blockSize;
    render.setSize(processor.getTotalNumOutputChannels(), blockSize);
    midi.ensureSize(midiBytesPerBlock);
    collector.reset(sampleRate);

    processor.setProcessingPrecision(juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    prepared = true;
}

void PadOutputPlayer::release()
{
    if (!prepared)
        return;
    processor.releaseResources();
    prepared = false;
}

void PadOutputPlayer::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    collector.addMessageToQueue(message);
}

void PadOutputPlayer::audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs,
                                                       int numOutputs, int numSamples,
                                                       const juce::AudioIODeviceCallbackContext&)
{
    // A device may hand over more than it announced: render it in blocks the
    // processor was prepared for.
    for (int offset = 0; offset < numSamples;)
    {
        const int chunk = maxBlock > 0 ? std::min(maxBlock, numSamples - offset) : numSamples - offset;
        renderChunk(outputs, numOutputs, offset, chunk);
        offset += chunk;
    }
}

void PadOutputPlayer::renderChunk(float* const* outputs, int numOutputs, int offset, int numSamples) noexcept
{
    const auto silence = [&](int from)
    {
        for (int c = from; c < numOutputs; ++c)
            if (outputs[c] != nullptr)
                juce::FloatVectorOperations::clear(outputs[c] + offset, numSamples);
    };

    midi.clear();
    collector.removeNextBlockOfMessages(midi, numSamples);
    if (!prepared || numSamples > maxBlock || render.getNumChannels() == 0)
    {
        silence(0);
        return;
    }

    // Suspending the processor holds its callback lock: skip the block then
    // rather than wait for the message thread.
    const juce::ScopedTryLock tryLock(processor.getCallbackLock());
    if (!tryLock.isLocked() || processor.isSuspended())
    {
        silence(0);
        return;
    }

    // Shrinking the buffer keeps its memory; the processor leaves the channels
    // of pads that did not sound as it found them, so they start silent.
    render.setSize(render.getNumChannels(), numSamples, false, false, true);
    render.clear();
    processor.processBlock(render, midi);

    const int copied = std::min(numOutputs, render.getNumChannels());
    for (int c = 0; c < copied; ++c)
        if (outputs[c] != nullptr)
            juce::FloatVectorOperations::copy(outputs[c] + offset, render.getReadPointer(c), numSamples);
    silence(copied);

    if (midiOutput != nullptr && !midi.isEmpty())
    {
        if (midiOutput->isBackgroundThreadRunning())
            midiOutput->sendBlockOfMessages(midi, juce::Time::getMillisecondCounterHiRes(),
                                            processor.getSampleRate());
        else
            midiOutput->sendBlockOfMessagesNow(midi);
    }
}
} // namespace zarvo
