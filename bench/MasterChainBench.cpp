#include "BenchSupport.h"
#include "processor/engine/Engine.h"
#include "processor/fx/EffectChain.h"
#include "processor/fx/Glitch.h"
#include "processor/fx/MasterStage.h"
#include "processor/fx/PingPongDelay.h"
#include "processor/fx/TapeStop.h"
#include "processor/host/EveryStage.h"
#include "processor/state/FxParamRefs.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

// The stages after the EQ (glitch, tape stop, master) and the ping-pong
// delay, each alone on stereo blocks at 48 kHz, and the whole chain.
namespace
{
constexpr double rate = 48000.0;

void fillNoise(zv::StereoBus& bus, int n, std::uint32_t& seed)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        bus.left[i] = static_cast<float>(seed >> 8) * (1.0f / 16777216.0f) - 0.5f;
        bus.right[i] = static_cast<float>(seed >> 9) * (1.0f / 8388608.0f) - 0.5f;
    }
}
} // namespace

static void glitchStage(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    pm::Glitch glitch;
    glitch.prepare(rate, block);
    zv::StereoBus bus;
    bus.resize(static_cast<std::size_t>(block));
    zarvo::GlitchParams p;
    p.on = true;
    p.running = true;
    p.division = 4; // 1/16: many events
    p.probability = 0.7f;
    p.stutter = p.reverse = p.pitch = 0.5f;
    std::uint32_t seed = 1;
    double beats = 0.0;
    const double beatsPerBlock = p.tempo / 60.0 / rate * block;
    for (auto _ : state)
    {
        fillNoise(bus, block, seed);
        p.positionBeats = beats;
        glitch.process(bus, block, p);
        beats += beatsPerBlock;
        benchmark::DoNotOptimize(bus.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(glitchStage)->Arg(256);

static void tapeStopStage(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    pm::TapeStop tape;
    tape.prepare(rate, block);
    zv::StereoBus bus;
    bus.resize(static_cast<std::size_t>(block));
    zarvo::TapeStopParams p{true, 0.5f};
    std::uint32_t seed = 2;
    const int blocksPerSecond = static_cast<int>(rate) / block;
    int count = 0;
    for (auto _ : state)
    {
        // One second engaged, one released: stopping, holding, spinning up and catching up.
        p.on = (count++ / blocksPerSecond) % 2 == 0;
        fillNoise(bus, block, seed);
        tape.process(bus, block, p);
        benchmark::DoNotOptimize(bus.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(tapeStopStage)->Arg(256);

static void pingPongDelayStage(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    pm::PingPongDelay delay;
    delay.prepare(rate, block);
    zv::StereoBus send, main;
    send.resize(static_cast<std::size_t>(block));
    main.resize(static_cast<std::size_t>(block));
    zarvo::DelayParams p;
    p.feedback = 0.6f;
    std::uint32_t seed = 3;
    for (auto _ : state)
    {
        fillNoise(send, block, seed);
        delay.process(send, main, block, p);
        benchmark::DoNotOptimize(main.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(pingPongDelayStage)->Arg(256);

static void masterStage(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    zarvo::MasterStage master;
    master.prepare(rate, block);
    zv::StereoBus bus;
    bus.resize(static_cast<std::size_t>(block));
    zarvo::MasterParams p{4.0f, -0.3f, 1.5f}; // loud enough for the ceiling to bend
    std::uint32_t seed = 4;
    int count = 0;
    for (auto _ : state)
    {
        p.masterDb = (count++ & 64) ? 4.0f : 0.0f; // ramps now and then
        fillNoise(bus, block, seed);
        master.process(bus, block, p);
        benchmark::DoNotOptimize(bus.left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(masterStage)->Arg(256);

// The complete effect chain alone, every stage on (the tape stop one second
// in four), on noise in all five buses: the chain's share of the processor.
static void effectChainEveryStage(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    zarvo::OfflineHost host(rate, block);
    zarvo::switchEveryStageOn(host);
    const auto refs = zarvo::bindFxParams(host.processor().parameters);
    auto settings = zarvo::snapshotFx(refs, 120.0, 0.0, true);
    zv::Engine engine;
    engine.prepare(rate, block);
    zarvo::EffectChain chain;
    chain.prepare(rate, block);
    std::uint32_t seed = 5;
    const int blocksPerSecond = std::max(1, static_cast<int>(rate) / block);
    const double beatsPerBlock = 2.0 / rate * block;
    int count = 0;
    for (auto _ : state)
    {
        for (auto& bus : engine.buses)
            fillNoise(bus, block, seed);
        settings.tapeStop.on = (count / blocksPerSecond) % 4 == 0;
        settings.glitch.positionBeats = count * beatsPerBlock;
        ++count;
        chain.process(engine, block, settings);
        benchmark::DoNotOptimize(engine.buses[zv::lofiBus].left.data());
    }
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(effectChainEveryStage)->Arg(64)->Arg(256);

// The effect chain with its default settings on silent buses, once every
// stage has come to rest, against the same chain made to run every block.
static void effectChainOnSilence(benchmark::State& state)
{
    constexpr int block = 256;
    zv::Engine engine;
    engine.prepare(rate, block);
    zarvo::EffectChain chain;
    chain.prepare(rate, block);
    chain.allowSkipping(state.range(0) != 0);
    const zarvo::FxSettings settings;
    // Long enough for every tail to reach its floor and every stage to rest.
    const int settleBlocks = static_cast<int>(6.0 * rate) / block;
    for (int b = 0; b < settleBlocks; ++b)
    {
        engine.clearBuses(block);
        chain.process(engine, block, settings);
    }
    for (auto _ : state)
    {
        engine.clearBuses(block);
        chain.process(engine, block, settings);
        benchmark::DoNotOptimize(engine.buses[zv::lofiBus].left.data());
    }
    bench::reportRealtime(state, block, rate);
    state.counters["resting"] = chain.restingStages();
}
BENCHMARK(effectChainOnSilence)->ArgName("resting")->Arg(0)->Arg(1);
