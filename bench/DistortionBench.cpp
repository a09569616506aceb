#include "BenchSupport.h"
#include "processor/fx/DistortionBus.h"
#include <cmath>
#include <vector>

namespace
{
const char* const modelNames[] = {"DRIVE", "DENSITY",    "SPIRAL",    "TUBE", "FRACTURE",
                                  "GRIND", "DISTORTION", "TAPE HACK", "HUGE", "EDGE"};
}

// The distortion stage alone, one model per run: a stereo drum-like send
// through the model, the output level and the mix into the lo-fi bus.
static void distortionStage(benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    const int model = static_cast<int>(state.range(0));
    const juce::ScopedNoDenormals noDenormals; // as on the audio thread

    zarvo::AirwindowsBridge bridge;
    bridge.prepare(block);
    zarvo::DistortionBus stage;
    stage.prepare(rate, block);
    zv::StereoBus dist, lofi;
    dist.resize(block);
    lofi.resize(block);

    zarvo::DistortionParams params;
    params.model = model;
    params.drive = 0.6f;
    params.tone = 0.5f;
    params.outDb = -3.0f;

    // Half a second of a decaying 90 Hz hit, made once so the loop times only the stage.
    constexpr std::size_t hitFrames = 24000;
    std::vector<float> hit(hitFrames);
    for (std::size_t i = 0; i < hitFrames; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        hit[i] = static_cast<float>(std::exp(-t * 30.0) * std::sin(6.2831853 * 90.0 * t));
    }

    std::size_t frame = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i, frame = (frame + 1) % hitFrames)
        {
            dist.left[i] = hit[frame];
            dist.right[i] = 0.8f * hit[frame];
        }
        stage.process(dist, lofi, block, params, bridge);
        benchmark::DoNotOptimize(lofi.left.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(modelNames[model]);
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(distortionStage)->DenseRange(0, 9);
