#include "BenchSupport.h"
#include "processor/engine/Engine.h"
#include "processor/engine/LeanRead.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

// By default at a rate other than the engine's, so every voice interpolates.
std::shared_ptr<zv::SampleSet> longNoteSet(double hz, double sampleRate = 44100.0)
{
    auto s = std::make_shared<zv::Sample>();
    s->sampleRate = sampleRate;
    const int frames = static_cast<int>(sampleRate) * 30;
    s->left.resize(static_cast<size_t>(frames));
    s->right.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s->left[static_cast<size_t>(i)] = s->right[static_cast<size_t>(i)] =
            0.2f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / sampleRate));
    auto set = std::make_shared<zv::SampleSet>();
    zv::Layer layer;
    layer.samples.push_back(s);
    set->layers.push_back(layer);
    return set;
}

int activeVoices(const zv::Engine& engine)
{
    int active = 0;
    for (const auto& v : engine.voices)
        active += v.active ? 1 : 0;
    return active;
}

struct Scenario
{
    int voices;
    bool filters;
    bool layer2;
    bool is808;
    float pitchEnv = 0.0f;
    bool fourLanes = false; // the reads and filters of processors without AVX2
    bool ownRate = false;   // samples at the engine's rate, struck untransposed: every frame read as it is
    bool interpolateAll = false; // frames read one by one go through the 4-point read all the same
};

// The best reads, with those that take frames as they are swapped for the interpolating ones.
const zv::LeanReadKernels& interpolatingReads()
{
    static const zv::LeanReadKernels k = []
    {
        zv::LeanReadKernels all = zv::bestLeanReads();
        std::memcpy(all.direct, all.run, sizeof all.direct);
        return all;
    }();
    return k;
}

void runScenario(benchmark::State& state, const Scenario& sc)
{
    zv::Engine engine;
    engine.reset();
    engine.prepare(rate, block);
    if (sc.fourLanes)
        engine.leanReads = &zv::narrowLeanReads();
    if (sc.interpolateAll)
        engine.leanReads = &interpolatingReads();
    const double sampleRate = sc.ownRate ? rate : 44100.0;
    const auto main = longNoteSet(220.0, sampleRate);
    const auto second = longNoteSet(330.0, sampleRate);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        auto& p = engine.pads[static_cast<size_t>(pad)];
        p.source = sc.is808 ? 1 : 0;
        p.decay = 10.0f;
        p.cutoff = sc.filters ? 3000.0f : 20000.0f;
        p.highPass = sc.filters ? 120.0f : 20.0f;
        p.resonance = 0.4f;
        p.layer2 = sc.layer2 ? 0.7f : 0.0f;
        p.pitchEnv = sc.pitchEnv;
        p.pitchEnvTime = 0.06f;
        engine.setPointers[static_cast<size_t>(pad)][0].store(main.get());
        engine.setPointers[static_cast<size_t>(pad)][1].store(sc.layer2 ? second.get() : nullptr);
    }
    engine.adoptPublished();
    for (int v = 0; v < sc.voices; ++v)
    {
        zv::Trigger t;
        t.time = engine.clock;
        t.pad = v % zv::numPads;
        t.velocity = 0.9f;
        t.pitch = sc.ownRate ? 0 : v % 7;
        engine.queueTrigger(t);
    }
    engine.renderBlock(1);
    engine.clock += 1;

    // The samples last over 20 seconds; going back to the start every 10
    // seconds keeps every voice sounding however long the measurement runs.
    const int rewindEvery = 10 * static_cast<int>(rate) / block;
    const int restrikeEvery = static_cast<int>(rate) / 4 / block;
    int blocks = 0;
    int fewest = zv::numVoices;
    for (auto _ : state)
    {
        engine.clearBuses(block);
        engine.renderBlock(block);
        engine.clock += block;
        benchmark::DoNotOptimize(engine.buses[zv::cleanBus].left.data());
        // Kicks with a pitch envelope start again every quarter second, so the envelope is always falling.
        if (sc.pitchEnv != 0.0f && blocks % restrikeEvery == 0)
            for (auto& v : engine.voices)
                v.age = 0;
        if (++blocks == rewindEvery)
        {
            blocks = 0;
            fewest = std::min(fewest, activeVoices(engine));
            for (auto& v : engine.voices)
                v.position = v.position2 = v.start;
        }
    }
    fewest = std::min(fewest, activeVoices(engine));
    // The fewest voices seen sounding: anything below the scenario's count means it measured silence.
    state.counters["voices"] = fewest;
    if (fewest < sc.voices)
        state.SkipWithError("voices ended during the measurement");
    bench::reportRealtime(state, block, rate);
}
} // namespace

static void voices16Samples(benchmark::State& s)
{
    runScenario(s, {16, false, false, false});
}
static void voices64SamplesFiltersLayer2(benchmark::State& s)
{
    runScenario(s, {64, true, true, false});
}
static void voices64Synth808(benchmark::State& s)
{
    runScenario(s, {64, false, false, true});
}
static void voices64SamplesOwnRate(benchmark::State& s)
{
    Scenario sc{64, false, false, false};
    sc.ownRate = true;
    runScenario(s, sc);
}
static void voices64SamplesOwnRateInterpolated(benchmark::State& s)
{
    Scenario sc{64, false, false, false};
    sc.ownRate = true;
    sc.interpolateAll = true;
    runScenario(s, sc);
}
BENCHMARK(voices16Samples);
BENCHMARK(voices64SamplesFiltersLayer2);
BENCHMARK(voices64SamplesOwnRate);
BENCHMARK(voices64SamplesOwnRateInterpolated);
// The usual 808 kick: an octave of pitch envelope falling over 60 ms, followed at every sample.
static void voices64Synth808PitchEnvelope(benchmark::State& s)
{
    runScenario(s, {64, false, false, true, 12.0f});
}
BENCHMARK(voices64Synth808);
BENCHMARK(voices64Synth808PitchEnvelope);
static void voices16SamplesFourLanes(benchmark::State& s)
{
    runScenario(s, {16, false, false, false, 0.0f, true});
}
static void voices64SamplesFiltersLayer2FourLanes(benchmark::State& s)
{
    runScenario(s, {64, true, true, false, 0.0f, true});
}
BENCHMARK(voices16SamplesFourLanes);
BENCHMARK(voices64SamplesFiltersLayer2FourLanes);
