#include "processor/host/OfflineHost.h"
#include <cstdlib>

namespace zarvo
{

juce::Optional<juce::AudioPlayHead::PositionInfo> ManualPlayHead::getPosition() const
{
    if (!present)
        return {};
    PositionInfo info;
    info.setBpm(bpm);
    info.setPpqPosition(ppq);
    info.setIsPlaying(playing);
    return info;
}

OfflineHost::OfflineHost(double sampleRate, int blockSize, int outputChannels, bool startupKit, unsigned noiseSeed)
    : rate(sampleRate), block(blockSize), proc(std::make_unique<ZarvoProcessor>()),
      buffer(outputChannels, blockSize)
{
    proc->loadKitAtStartup = startupKit;
    if (outputChannels == 1)
    {
        auto layout = proc->getBusesLayout();
        layout.outputBuses.getReference(0) = juce::AudioChannelSet::mono();
        proc->setBusesLayout(layout);
    }
    proc->setPlayHead(&head);
    proc->setRateAndBufferSizeDetails(sampleRate, blockSize);
    std::srand(noiseSeed);
    proc->prepareToPlay(sampleRate, blockSize);
    scratch.ensureSize(4096);
}

const juce::AudioBuffer<float>& OfflineHost::step(const juce::MidiBuffer& midi, int numSamples)
{
    buffer.setSize(buffer.getNumChannels(), numSamples, false, false, true);
    scratch.clear();
    scratch.addEvents(midi, 0, numSamples, 0);
    proc->processBlock(buffer, scratch);
    if (head.playing)
        head.ppq += head.bpm / 60.0 * numSamples / rate;
    return buffer;
}

juce::AudioBuffer<float> OfflineHost::render(int numSamples, const juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> out(buffer.getNumChannels(), numSamples);
    out.clear();
    juce::MidiBuffer blockMidi;
    for (int done = 0; done < numSamples;)
    {
        const int n = std::min(block, numSamples - done);
        blockMidi.clear();
        blockMidi.addEvents(midi, done, n, -done);
        const auto& b = step(blockMidi, n);
        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            out.copyFrom(ch, done, b, ch, 0, n);
        done += n;
    }
    return out;
}

void OfflineHost::setParameter(const juce::String& id, float plainValue)
{
    if (auto* p = proc->parameters.getParameter(id))
        p->setValueNotifyingHost(p->convertTo0to1(plainValue));
}

void OfflineHost::pumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

} // namespace zarvo
