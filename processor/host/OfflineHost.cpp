#include "processor/host/OfflineHost.h"
#include "processor/routing/PadBuses.h"
#include <cstdlib>

namespace juce
{
// The message loop's own step, defined with JUCE's event loop and used the
// same way by JUCE's plug-in wrappers: runs what is waiting, and when told
// not to return empty-handed, blocks until a message arrives. It lets an
// offline host wait for posted calls without the fixed 1 ms naps that
// MessageManager::runDispatchLoopUntil takes whenever the queue is empty.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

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

OfflineHost::OfflineHost(double sampleRate, int blockSize, int outputChannels, bool startupKit,
                         unsigned noiseSeed)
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
    else if (outputChannels == 2 + 2 * zv::numPads)
        enablePadBuses(*proc, true); // the main pair, then every pad bus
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
    // One walk through the events for the whole render: MidiBuffer::addEvents
    // would search from the start for every block.
    auto next = midi.findNextSamplePosition(0);
    for (int done = 0; done < numSamples;)
    {
        const int n = std::min(block, numSamples - done);
        blockMidi.clear();
        for (; next != midi.cend() && (*next).samplePosition < done + n; ++next)
            blockMidi.addEvent((*next).data, (*next).numBytes, (*next).samplePosition - done);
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

bool OfflineHost::dispatchPendingMessages()
{
    // Bounded, so a call that posts itself again cannot hold the caller here.
    constexpr int mostPerCall = 64;
    int ran = 0;
    while (ran < mostPerCall && juce::dispatchNextMessageOnSystemQueue(true))
        ++ran;
    return ran > 0;
}

bool OfflineHost::loading() const
{
    return proc->anyLoading();
}

bool OfflineHost::runUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;
    while (!done())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= deadline)
            return false;
        if (!dispatchPendingMessages())
            juce::dispatchNextMessageOnSystemQueue(false);
    }
    return true;
}

} // namespace zarvo
