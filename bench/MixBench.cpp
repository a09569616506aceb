/*
 * Times the compressor, reverb and EQ stages one at a time, with no engine around them. A
 * benchmark builds its own MixRig, prepares its stage for the shared rate and block size, then in
 * each iteration copies the noise into main and lets the stage work on it with the rig's bridge.
 * The copy sits inside the timed loop, so the figures include its small cost.
 */
#include "BenchSupport.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/CompressorStage.h"
#include "processor/fx/EqStage.h"
#include "processor/fx/ReverbStage.h"
#include <cstdint>

// Each mix stage alone on stereo 48 kHz blocks of 256 frames of noise.
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

void fillNoise(zv::StereoBus& bus)
{
    // Xorshift state: it has to start nonzero, as zero would stay zero. The fixed seed repeats the
    // same noise in every run.
    std::uint32_t s = 0x9E3779B9u;
    for (int i = 0; i < bus.size(); ++i)
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state to -0.5..0.5: 0x80000000 becomes 0.5 - 0.5 = 0. The right channel
        // is the left inverted, so the two differ but sum to zero.
        const float v = static_cast<float>(s) / 4294967296.0f - 0.5f;
        bus.left[static_cast<std::size_t>(i)] = v;
        bus.right[static_cast<std::size_t>(i)] = -v;
    }
}

struct MixRig
{
    zarvo::AirwindowsBridge bridge;
    zv::StereoBus input, main;

    MixRig()
    {
        bridge.prepare(block);
        // Both buses need their size before use: fillNoise runs over bus.size(), and refill copies
        // into main without a bounds check.
        input.resize(block);
        main.resize(block);
        fillNoise(input);
    }

    // Fresh material for every block, so the stage never settles on silence.
    void refill() noexcept
    {
        std::copy(input.left.begin(), input.left.end(), main.left.begin());
        std::copy(input.right.begin(), input.right.end(), main.right.begin());
    }
};
} // namespace

static void compressorStage(benchmark::State& state)
{
    MixRig rig;
    zarvo::CompressorStage stage;
    stage.prepare(rate, block);
    zarvo::CompressorParams p;
    p.on = true;
    p.model = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        rig.refill();
        stage.process(rig.main, block, p, rig.bridge);
        benchmark::DoNotOptimize(rig.main.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(compressorStage)->ArgName("pressure4")->Arg(0)->Arg(1);

static void reverbStage(benchmark::State& state)
{
    MixRig rig;
    zarvo::ReverbStage stage;
    stage.prepare(rate, block);
    zarvo::ReverbParams p;
    // Benchmark arguments are integers, hence percent: 50 gives a size of 0.5.
    p.size = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state)
    {
        rig.refill();
        stage.process(rig.input, rig.main, block, p, rig.bridge);
        benchmark::DoNotOptimize(rig.main.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(reverbStage)->ArgName("sizePercent")->Arg(50)->Arg(100);

static void eqStage(benchmark::State& state)
{
    MixRig rig;
    zarvo::EqStage stage;
    stage.prepare(rate, block);
    zarvo::EqParams p;
    p.trebleDb = 6.0f;
    p.bassDb = -3.0f;
    for (auto _ : state)
    {
        rig.refill();
        stage.process(rig.main, block, p, rig.bridge);
        benchmark::DoNotOptimize(rig.main.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(eqStage);
