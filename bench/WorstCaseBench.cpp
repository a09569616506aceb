#include "BenchSupport.h"
#include "EngineRig.h"
#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cstdint>
#include <memory>

// The heaviest load the engine meets at a high rate: 64 voices at 96 kHz in
// 296-sample blocks, 31 of them sample voices with grains (read at half
// speed from 48 kHz noise, so every read interpolates) and 33 synthetic
// 808s, every voice through both filters. "realtime_per_block" is the CPU
// time of one block over the time the block lasts: above 1 the audio drops out.
namespace
{
constexpr double rate = 96000.0;
constexpr int block = 296;
constexpr int grainVoices = 31;
constexpr int synthVoices = 33;
constexpr int grainPads = 8; // pads 0..7 play the noise with grains, 8..15 are 808s

void renderOne(zv::Engine& e)
{
    bench::renderEngineBlock(e, block);
}
} // namespace

static void worstCaseAt96k(benchmark::State& state)
{
    auto engine = std::make_unique<zv::Engine>();
    zv::Engine& e = *engine;
    e.reset();
    e.prepare(rate, block);
    e.beatsPerSample = 2.0 / rate;
    const auto set = bench::noiseSet(10.0, 48000.0, 0.4f, 0x9E3779B9u);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        auto& p = e.pads[static_cast<std::size_t>(pad)];
        const bool grains = pad < grainPads;
        e.setPointers[static_cast<std::size_t>(pad)][0].store(grains ? set.get() : nullptr);
        p.source = grains ? 0 : 1;
        p.gran = grains ? 0.5f : 0.0f;
        p.decay = 10.0f;
        p.velSens = 0.0f;
        p.cutoff = 3000.0f;
        p.highPass = 120.0f;
        p.resonance = 0.4f;
        p.start = grains ? 0.03f * static_cast<float>(pad) : 0.0f;
        p.pitchEnv = grains ? 0.0f : 12.0f;
        p.pitchEnvTime = 0.06f;
        p.pan = static_cast<float>(pad - 8) / 8.0f;
    }
    auto& g = e.params;
    g.grainSize = 0.5f;
    g.grainDensity = 80.0f;
    g.grainSpray = 0.3f;
    g.grainPitch = 7.0f;
    g.grainReverse = 0.2f;
    g.grainStretch = 1.0f;
    g.grainStereo = 0.5f;
    e.adoptPublished();
    for (int i = 0; i < grainVoices + synthVoices; ++i)
    {
        zv::Trigger t;
        t.time = 37 * i;
        t.pad = i < grainVoices ? i % grainPads : grainPads + (i - grainVoices) % (zv::numPads - grainPads);
        t.pitch = (i % 5) - 2;
        e.queueTrigger(t);
    }
    // One second for the grain slots to fill.
    for (int i = 0; i < static_cast<int>(rate) / block; ++i)
        renderOne(e);

    const int rewindEvery = 3 * static_cast<int>(rate) / block;
    const int restrikeEvery = static_cast<int>(rate) / 4 / block; // the 808s' pitch envelopes fall again
    int blocks = 0;
    for (auto _ : state)
    {
        renderOne(e);
        benchmark::DoNotOptimize(e.buses[zv::cleanBus].l());
        ++blocks;
        if (blocks % restrikeEvery == 0)
            for (auto& v : e.voices)
                if (v.active && v.is808)
                    v.age = 0;
        if (blocks == rewindEvery)
        {
            blocks = 0;
            for (auto& v : e.voices)
            {
                v.position = v.start;
                v.grainReadPosition = v.start;
            }
        }
    }
    const auto sounding =
        std::count_if(e.voices.begin(), e.voices.end(), [](const zv::Voice& v) { return v.active; });
    state.counters["voices"] = static_cast<double>(sounding);
    state.counters["grains"] = bench::activeGrains(e);
    if (sounding < grainVoices + synthVoices)
        state.SkipWithError("voices ended during the measurement");
    state.counters["realtime_per_block"] = benchmark::Counter(
        block / rate, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(worstCaseAt96k)
    ->Name("Worst case at 96 kHz: 64 voices (31 with grains, 33 808s, all filtered), 296-sample blocks");
