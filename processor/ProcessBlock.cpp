/*
 * Turns one host callback into one block of sound. Each block takes parameter snapshots and
 * settles the transport, then turns incoming MIDI, pad strikes, sequencer steps and break slices
 * into triggers on the engine's queue. The engine renders them into its buses, the effects run
 * over those, and the mix goes to the host buffer and the meters. Trigger times are counted on
 * engine.clock, which stays at the block's first sample until rendering is done. Values for other
 * threads pass through atomics.
 */
#include "processor/PluginProcessor.h"
#include "processor/breaks/BreakPlayer.h"
#include "processor/routing/PadBuses.h"
#include "processor/sequencer/Sequencer.h"
#include "processor/state/Divisions.h"
#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace
{
// Applied once per block, so a held peak of 1.0 falls to 0.85, then 0.7225; shorter blocks make
// the meter fall faster.
constexpr float meterFallback = 0.85f;
} // namespace

zarvo::HostTransport ZarvoProcessor::readHostTransport() const noexcept
{
    zarvo::HostTransport host;
    if (auto* head = getPlayHead())
        if (const auto pos = head->getPosition())
        {
            // Each value is optional, and one the host leaves out keeps the default of
            // HostTransport.
            if (const auto bpm = pos->getBpm())
                host.bpm = *bpm;
            if (const auto ppq = pos->getPpqPosition())
                host.ppqPosition = *ppq;
            host.playing = pos->getIsPlaying();
        }
    return host;
}

void ZarvoProcessor::takePadHits() noexcept
{
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        // A plain load first: most blocks find no hit, and the exchange is a locked instruction.
        auto& hit = engine.padHit[static_cast<std::size_t>(pad)];
        if (hit.load(std::memory_order_relaxed) == 0.0f)
            continue;
        // The exchange reads and clears in one step, so a strike stored just after it waits for
        // the next block. A negative value is cleared without a sound.
        const float velocity = hit.exchange(0.0f, std::memory_order_acq_rel);
        if (velocity > 0.0f)
        {
            zv::Trigger t;
            t.time = engine.clock;
            t.pad = pad;
            t.velocity = velocity;
            t.live = true;
            engine.queueTrigger(t);
            if (midiOut.enabled.load(std::memory_order_relaxed))
                midiOut.add(t.time, zarvo::MidiOutQueue::noteFor(pad, -1), velocity, midiOutStepSamples());
        }
    }
}

// A MIDI OUT note lasts one sequencer step (at 120 BPM while no tempo is known).
std::int64_t ZarvoProcessor::midiOutStepSamples() const noexcept
{
    constexpr double fallbackBeatsPerSecond = 2.0;
    const double step = zarvo::stepDivisionBeats(engine.params.stepDivision);
    const double perSample = engine.beatsPerSample > 0.0 ? engine.beatsPerSample
                                                          : fallbackBeatsPerSecond / sampleRate.load(std::memory_order_relaxed);
    // A step of 0.25 beats at 120 BPM and 48 kHz gives 0.25 / (2 / 48000) = 6000 samples. The
    // floor of 1 keeps a note from having no length.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::lround(step / perSample)));
}

void ZarvoProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    buffer.clear();
    // A block larger than announced stays silent: buffers never grow here.
    if (n <= 0 || engine.buses[zv::lofiBus].size() < n)
        return;

    zarvo::snapshotChangedPads(padParams, padWatch, engine.pads);
    zarvo::snapshotGlobals(globalParams, engine.params);

    const auto transport = zarvo::decideTransport(readHostTransport(), engine.params.sequencerMode,
                                                  freeRun.load(std::memory_order_relaxed),
                                                  zarvo::read(globalParams.freeBpm), freePosition);
    // Quarter notes per sample: 120 BPM at 48 kHz gives 1/24000.
    const double beatsPerSample = transport.tempo / 60.0 / sampleRate;
    // The transport was decided with the position before this advance. Outside free run it returns
    // to 0, so the next free run starts from the top.
    freePosition = transport.freeRunning ? freePosition + beatsPerSample * n : 0.0;
    shownBpm.store(static_cast<float>(transport.tempo), std::memory_order_relaxed);
    shownRunning.store(transport.running, std::memory_order_relaxed);
    shownPosition.store(transport.position, std::memory_order_relaxed);

    // Incoming events must be read before the buffer is emptied, because midiOut.write later fills
    // the same buffer.
    handleMidi(midi, n);
    midi.clear(); // what comes in is never sent back out
    takePadHits();

    engine.clearBuses(n);
    const auto padBuses = zarvo::activePadBuses(*this, buffer.getNumChannels());
    engine.padOutputs.beginBlock(padBuses, n);
    // scheduleBreak reads these fields from the engine and a varispeed slice reads the tempo, so
    // they must be set before scheduling and rendering.
    engine.beatsPerSample = beatsPerSample;
    engine.tempo = transport.tempo;
    engine.blockStartPosition = transport.position;
    engine.transportRunning = transport.running;

    // Done before scheduling, since the slice count is worked out from the break the engine holds
    // now.
    engine.adoptPublished();
    engine.startPreviewIfAsked();

    // Sequencer and break scheduling queue the steps and slices of this block.
    const bool sequencing = transport.running && beatsPerSample > 0.0 && engine.params.sequencerMode != zarvo::seqOff;
    if (sequencing)
        zarvo::scheduleSteps(engine, transport.position, n);
    else
        engine.currentStep.store(-1, std::memory_order_relaxed);
    if (transport.running)
        zarvo::scheduleBreak(engine, transport.position, n);
    else
        engine.breakPosition.store(-1.0f, std::memory_order_relaxed);

    // Has to come before renderBlock, which pops this block's triggers off the queue.
    if (midiOut.enabled.load(std::memory_order_relaxed))
        midiOut.addScheduled(engine.queue, engine.clock, n, midiOutStepSamples());
    midiOut.write(midi, engine.clock, n);

    engine.renderBlock(n);
    // Rendering and MIDI output both measure from the block's first sample, so the clock moves on
    // only after them.
    engine.clock += n;

    effects.process(engine, n, zarvo::snapshotFx(fxParams, transport.tempo, transport.position, transport.running));

    engine.padOutputs.measure(n);
    writeOutput(buffer, n);
    zarvo::writePadBuses(*this, engine.padOutputs, padBuses, buffer, n);
    updateMeters(buffer, n);
    // The release order lets a thread that acquires the new count also see what this block stored
    // before it.
    blockCounter.fetch_add(1, std::memory_order_release);
}

void ZarvoProcessor::writeOutput(juce::AudioBuffer<float>& buffer, int n) noexcept
{
    const auto& mix = engine.buses[zv::lofiBus];
    // Infinities and NaN become silence, so one broken sample cannot reach the host or the meters.
    auto clean = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    if (buffer.getNumChannels() >= 2)
    {
        auto* l = buffer.getWritePointer(0);
        auto* r = buffer.getWritePointer(1);
        for (int i = 0; i < n; ++i)
        {
            l[i] = clean(mix.left[static_cast<std::size_t>(i)]);
            r[i] = clean(mix.right[static_cast<std::size_t>(i)]);
        }
    }
    else if (buffer.getNumChannels() == 1)
    {
        auto* m = buffer.getWritePointer(0);
        // Mono is the average of both sides: 0.8 and 0.4 give 0.6.
        for (int i = 0; i < n; ++i)
            m[i] = clean((mix.left[static_cast<std::size_t>(i)] + mix.right[static_cast<std::size_t>(i)]) * 0.5f);
    }
}

void ZarvoProcessor::updateMeters(const juce::AudioBuffer<float>& buffer, int n) noexcept
{
    const int channels = buffer.getNumChannels();
    if (channels == 0)
        return;
    const float left = buffer.getMagnitude(0, 0, n);
    // With one channel the index becomes 0, so both meters show the same signal.
    const float right = buffer.getMagnitude(std::min(1, channels - 1), 0, n);
    // A new peak shows at once, a lower one only as the old falls: 0.2 after a held 0.5 shows
    // 0.425.
    peakLeft.store(std::max(left, meterFallback * peakLeft.load(std::memory_order_relaxed)),
                   std::memory_order_relaxed);
    peakRight.store(std::max(right, meterFallback * peakRight.load(std::memory_order_relaxed)),
                    std::memory_order_relaxed);
}
