#pragma once
#include "processor/engine/EngineTypes.h"
#include "processor/engine/Handover.h"
#include "processor/engine/PadOutputs.h"
#include "processor/engine/StereoBus.h"
#include "processor/engine/TriggerQueue.h"
#include "processor/sequencer/Pattern.h"
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv
{

struct SampleSet;
struct LeanReadKernels;
// The sample reads and filters for this processor: eight lanes wide with AVX2, else four (VoiceRender.cpp).
const LeanReadKernels& bestLeanReads() noexcept;

enum BusIndex
{
    lofiBus,
    cleanBus,
    distBus,
    reverbBus,
    delayBus,
    numBuses
};

inline constexpr int numLayers = 2; // main sound and second layer
inline constexpr int numPatterns = 8;
inline constexpr int numVoices = 64;
inline constexpr std::uint32_t engineSeed = 0xB33EA72Bu;

// Told of every sound start the engine dispatches, as it happens (an offline
// render writing what it played). It must neither allocate nor block.
struct StartListener
{
    virtual ~StartListener() = default;
    virtual void started(const Trigger& t) noexcept = 0;
};

// The audio-thread heart of the processor: voices, trigger queue, buses and
// the per-block parameter snapshots. Only the audio thread touches the plain
// members; the atomics are the hand-over points with the message thread.
struct Engine
{
    std::array<StereoBus, numBuses> buses;
    PadOutputs padOutputs; // the pad buses beside the main mix
    std::array<PadParams, numPads> pads{};
    EngineParams params{};
    std::array<Pattern, numPatterns> patterns;

    // Published by the message thread, taken by the audio thread.
    std::array<std::array<Handover<SampleSet>, numLayers>, numPads> setPointers{};
    Handover<Sample> previewSample;
    std::atomic<bool> previewTrigger{false};
    Handover<Sample> breakSample;

    // Written by the audio thread, read by the editor.
    std::array<std::atomic<float>, numPads> padFlash{};
    std::atomic<int> currentStep{-1};
    std::atomic<float> breakPosition{-1.0f};

    TriggerQueue queue;
    int lastBreakSlice = -1;
    // Set before playing, called by the audio thread; null for none.
    StartListener* startListener = nullptr;

    std::array<Voice, numVoices> voices{};
    const LeanReadKernels* leanReads = &bestLeanReads(); // chosen once; the same sound either way

    double sampleRate = 48000.0;
    double beatsPerSample = 0.0;
    double tempo = 120.0;
    double blockStartPosition = 0.0; // transport position at the block's first sample, quarter notes
    bool transportRunning = false;
    std::int64_t clock = 0;
    std::uint32_t randomState = engineSeed;

    // The audio thread's own copies of the published pointers, to see changes.
    std::array<std::array<const SampleSet*, numLayers>, numPads> ownSets{};
    const Sample* ownBreak = nullptr;
    const Sample* ownPreview = nullptr;

    std::array<std::array<int, numLayers>, numPads> lastRoundRobin{};
    // Counts the changes of each pad's sets, so a trigger holding samples of
    // an older set knows they may be gone.
    std::array<std::uint32_t, numPads> setGeneration{};

    // Written by the editor: a velocity above 0 asks for an immediate strike.
    std::array<std::atomic<float>, numPads> padHit{};

    // Everything back to its construction state: voices free, patterns
    // cleared, queue empty, fixed random seed, 120 BPM at 48 kHz.
    void reset();
    // Sizes the buses and silences voices; random state and round-robin memory carry over.
    void prepare(double newSampleRate, int maxBlock);

    std::uint32_t nextRandom() noexcept;
    float uniform() noexcept { return static_cast<float>(nextRandom() >> 8) * (1.0f / 16777216.0f); }
    int randomIndex(int n) noexcept
    {
        return n > 0 ? static_cast<int>(nextRandom() % static_cast<std::uint32_t>(n)) : 0;
    }

    bool queueTrigger(const Trigger& t) noexcept { return queue.push(t); }
    // Releases that land on their own sample (Releases.cpp). A full queue
    // cannot lose them: they then act at once.
    void queueNoteRelease(std::int64_t time, int note) noexcept;
    void queueSilence(std::int64_t time) noexcept;
    // Every voice of a chromatic note starts its 30 ms release.
    void releaseNote(int note) noexcept;
    // Every voice starts a 10 ms release and no scheduled start is left waiting.
    void silence() noexcept;
    void releaseVoice(Voice& v, double seconds) noexcept;
    void releaseAllVoices(double seconds) noexcept;
    void releasePadVoices(int pad, double seconds) noexcept;
    Voice& freeVoice() noexcept;

    void clearBuses(int n) noexcept;
    // Takes newly published set, preview and break pointers; old voices fade over 5 ms.
    void adoptPublished() noexcept;
    // Starts the preview voice when one was asked for and a preview sample exists.
    void startPreviewIfAsked() noexcept;
    // Renders the block: voices up to each due trigger, the trigger, then to the end.
    void renderBlock(int n) noexcept;
    void dispatch(const Trigger& t, int offset) noexcept;

    void startPad(const Trigger& t) noexcept;
    void startPreview(const Sample& s) noexcept;
    void startBreakSlice(const Trigger& t) noexcept;
    void renderVoices(int start, int count) noexcept;

private:
    // Pad strikes.
    float velocityGain(int pad, float velocity) const noexcept;
    bool glideSoundingVoice(const Trigger& t, float pitch, float gain) noexcept;
    void chokeGroup(int group) noexcept;
    // Picks a velocity layer and a round robin from a pad's set; null when nothing can play.
    const Sample* chooseSample(const SampleSet* set, int pad, int slot, float velocity) noexcept;
    void placeSampleVoice(Voice& v, const Trigger& t, const Sample& main, const Sample* second) noexcept;
    // A reversed trigger whose sample would end before its time is up comes
    // back later, holding its samples; true when it was queued again.
    bool startLaterWhenShort(const Trigger& t, const Sample& main, const Sample* second) noexcept;

    // Grain cloud and timed repeats.
    void runRepeatGenerator(const Trigger& t) noexcept;
    // Rendering (VoiceRender.cpp): voices go in small groups, a chunk at a time,
    // through their source, their filters side by side, and into the buses.
    struct VoiceRun; // what one voice carries from chunk to chunk of a render range
    struct GrainRun; // a voice's grain cloud over one chunk (GrainCloud.h)
    void renderGroup(Voice* const* group, int size, int start, int count) noexcept;
    // Each writes the voice's signal before its filters, left and right side by
    // side every 4 floats, and returns how many samples it made before it ended.
    int renderSampleVoice(Voice& v, VoiceRun& run, int count, float* out) noexcept;
    int renderSynthVoice(Voice& v, VoiceRun& run, int count, float* out) noexcept;
    void mixVoice(Voice& v, int start, int count, const float* in) noexcept;
    // Where the voice's dry signal goes: its pad bus, or the lo-fi or clean bus (PadOutputs.cpp).
    StereoBus& dryBus(const Voice& v) noexcept;

    // Grains and repeats
    // Samples between grain starts before the random 0.85..1.15 scatter.
    double grainInterval() const noexcept;
    // Grain length in samples, never below the shortest grain.
    int grainLength() const noexcept;
    // Counts down to the next grain at chunk sample at and starts it when due.
    void tickGrainClock(Voice& v, GrainRun& cloud, int at, double readPosition, double rate) noexcept;
    // Starts a grain in the voice's first free slot; nothing when all are busy.
    void startGrain(Voice& v, GrainRun& cloud, int at, double readPosition, double rate) noexcept;
    // Semitones of a repeat's pitch jump from the chosen interval table (one draw).
    int pickInterval(int scale) noexcept;
};

} // namespace zv
