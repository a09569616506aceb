#include "BenchSupport.h"
#include "EngineRig.h"
#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int sampleSeconds = 10;

void renderBlock(zv::Engine& e)
{
    bench::renderEngineBlock(e, block);
}
} // namespace

// The worst case of the grain cloud: all 64 voices at grain amount 0.5, each
// with its 10 grain slots busy (640 grains at once), beside the direct sound.
static void grainsWorstCase(benchmark::State& state)
{
    auto engine = std::make_unique<zv::Engine>();
    zv::Engine& e = *engine;
    e.reset();
    e.prepare(rate, block);
    e.beatsPerSample = 2.0 / rate; // 120 BPM

    const auto set = bench::noiseSet(sampleSeconds, rate, 0.5f, 0x2545F491u);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        e.setPointers[static_cast<std::size_t>(pad)][0].store(set.get());
        auto& p = e.pads[static_cast<std::size_t>(pad)];
        p.gran = 0.5f;
        p.decay = 10.0f; // never decays
        p.velSens = 0.0f;
        p.layer2 = 0.0f;
        p.start = 0.03f * static_cast<float>(pad % 8);
        p.toLofi = pad % 2 == 0;
        p.pan = static_cast<float>(pad - 8) / 8.0f;
    }
    auto& g = e.params;
    g.grainSize = 0.5f;     // 24000 samples per grain, the longest
    g.grainDensity = 80.0f; // a new one wanted every 600 samples: a freed slot refills at once
    g.grainSpray = 0.3f;
    g.grainPitch = 7.0f;
    g.grainReverse = 0.2f;
    g.grainStretch = 1.0f;
    g.grainStereo = 0.5f;
    e.adoptPublished();

    for (int i = 0; i < zv::numVoices; ++i)
    {
        zv::Trigger t;
        t.time = 37 * i;
        t.pad = i % zv::numPads;
        t.pitch = (i / zv::numPads) * 3 - 4;
        e.queueTrigger(t);
    }
    // Let every voice fill its slots.
    for (int i = 0; i < 1 * static_cast<int>(rate) / block; ++i)
        renderBlock(e);
    // A slot stays free for a few hundred samples after its grain ends, so a
    // handful of the 640 are always between grains.
    constexpr int nearlyAll = zv::numVoices * zv::grainsPerVoice * 97 / 100;
    if (bench::activeGrains(e) < nearlyAll)
    {
        state.SkipWithError("the cloud is not at its worst case");
        return;
    }

    const int rewindEvery = 3 * static_cast<int>(rate) / block; // well before any sample runs out
    int blocks = 0;
    for (auto _ : state)
    {
        renderBlock(e);
        benchmark::DoNotOptimize(e.buses[zv::cleanBus].l());
        if (++blocks == rewindEvery)
        {
            // Back to the start point, so the voices and their grains go on for ever.
            blocks = 0;
            for (auto& v : e.voices)
            {
                v.position = v.start;
                v.grainReadPosition = v.start;
            }
        }
    }
    state.counters["grains"] = bench::activeGrains(e);
    const auto sounding =
        std::count_if(e.voices.begin(), e.voices.end(), [](const zv::Voice& v) { return v.active; });
    state.counters["voices"] = static_cast<double>(sounding);
    if (sounding < zv::numVoices)
        state.SkipWithError("voices ended during the measurement");
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(grainsWorstCase);
