#include "BenchSupport.h"
#include "processor/host/EveryStage.h"
#include "processor/host/OfflineHost.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

namespace
{
constexpr double rate = 48000.0;

// A sine set of the given pitch, ten seconds long.
std::shared_ptr<const zv::SampleSet> toneSet(double hz)
{
    auto sample = std::make_shared<zv::Sample>();
    const int frames = static_cast<int>(10.0 * rate);
    sample->left.resize(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        sample->left[static_cast<std::size_t>(i)] =
            0.3f * static_cast<float>(std::sin(6.283185307 * hz * i / rate));
    sample->right = sample->left;
    sample->sampleRate = rate;
    sample->peak = 0.3f;
    sample->name = "tone";
    auto set = std::make_shared<zv::SampleSet>();
    set->layers.resize(1);
    set->layers[0].samples.push_back(std::move(sample));
    return set;
}

// Sixteen pads, each with its own long tone, on the free transport.
void loadSixteenTones(zarvo::OfflineHost& host)
{
    auto& p = host.processor();
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        p.installSet(pad, 0, toneSet(70.0 + 37.0 * pad));
        host.setParameter(zarvo::pid(pad, "decay"), 10.0f);
    }
    p.freeRun = true;
}

// Strikes every pad that has fallen silent, so sixteen voices always sound.
void keepSixteenSounding(ZarvoProcessor& p)
{
    std::array<bool, zv::numPads> sounding{};
    for (const auto& v : p.engine.voices)
        if (v.active && !v.releasing && v.pad >= 0 && v.pad < zv::numPads)
            sounding[static_cast<std::size_t>(v.pad)] = true;
    for (int pad = 0; pad < zv::numPads; ++pad)
        if (!sounding[static_cast<std::size_t>(pad)])
            p.engine.padHit[static_cast<std::size_t>(pad)] = 0.8f;
}

int soundingVoices(ZarvoProcessor& p)
{
    return static_cast<int>(std::count_if(p.engine.voices.begin(), p.engine.voices.end(),
                                          [](const zv::Voice& v) { return v.active; }));
}

// Adds the cost of one sample to the realtime figure: seconds of CPU per frame.
void reportPerSample(benchmark::State& state, int block)
{
    state.counters["s_per_sample"] = benchmark::Counter(block, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

// A host with sixteen long tones loaded, rendering blocks of the given size.
struct VoiceRig
{
    explicit VoiceRig(int block, int channels = 2) : host(rate, block, channels) { loadSixteenTones(host); }

    const float* step()
    {
        keepSixteenSounding(host.processor());
        return host.step().getReadPointer(0);
    }

    zarvo::OfflineHost host;
};

// Runs two pieces of work in turns in every iteration, each timed on its
// own; their total seconds (never zero).
template <typename First, typename Second>
std::pair<double, double> timeInTurns(benchmark::State& state, First first, Second second)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration firstTime{}, secondTime{};
    for (auto _ : state)
    {
        const auto start = Clock::now();
        first();
        const auto middle = Clock::now();
        second();
        firstTime += middle - start;
        secondTime += Clock::now() - middle;
    }
    const auto seconds = [](Clock::duration d)
    { return std::max(1.0e-12, std::chrono::duration<double>(d).count()); };
    return {seconds(firstTime), seconds(secondTime)};
}

void runVoices(benchmark::State& state, bool everyStage)
{
    const int block = static_cast<int>(state.range(0));
    VoiceRig rig(block);
    auto& host = rig.host;
    if (everyStage)
        zarvo::switchEveryStageOn(host);
    // The tape stop engaged for one second in every four: stop, hold, spin-up and catch-up all run.
    const int blocksPerSecond = std::max(1, static_cast<int>(rate) / block);
    int count = 0;
    for (auto _ : state)
    {
        if (everyStage && count % blocksPerSecond == 0)
            host.setParameter("tsOn", (count / blocksPerSecond) % 4 == 0 ? 1.0f : 0.0f);
        ++count;
        benchmark::DoNotOptimize(rig.step());
    }
    bench::reportRealtime(state, block, rate);
    reportPerSample(state, block);
    state.counters["voices"] = soundingVoices(host.processor());
}
} // namespace

// The whole processor with nothing loaded: the fixed cost of one block.
static void processorIdleBlock(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    zarvo::OfflineHost host(rate, block);
    for (auto _ : state)
        benchmark::DoNotOptimize(host.step().getReadPointer(0));
    bench::reportRealtime(state, block, rate);
    reportPerSample(state, block);
}
BENCHMARK(processorIdleBlock)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

// Sixteen sounding voices through the default chain (delay and reverb run,
// the rest off), by block size: the per-block overhead shows in s_per_sample.
static void processorSixteenVoicesBlock(benchmark::State& state)
{
    runVoices(state, false);
}
BENCHMARK(processorSixteenVoicesBlock)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

// Sixteen sounding voices through the complete chain with every stage on:
// distortion, lo-fi, compressor, delay, reverb, EQ, glitch and tape stop.
static void fullChainEveryStage(benchmark::State& state)
{
    runVoices(state, true);
}
BENCHMARK(fullChainEveryStage)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

// The figures the processor is held to, under their own names.
BENCHMARK(processorIdleBlock)->Name("Idle processor")->Arg(256);
BENCHMARK(fullChainEveryStage)->Name("Complete chain, every stage on, 16 voices")->Arg(256);

// What small blocks cost on top of large ones: both sizes render the same
// 1,024 frames of sixteen voices through the default chain in every
// iteration, each timed on its own, and "ratio" is the cost per sample at
// 32-sample blocks over the cost per sample at 1,024.
static void smallBlockOverhead(benchmark::State& state)
{
    constexpr int small = 32;
    constexpr int large = 1024;
    VoiceRig smallRig(small), largeRig(large);
    const auto [smallTime, largeTime] = timeInTurns(
        state,
        [&]
        {
            for (int b = 0; b < large / small; ++b)
                benchmark::DoNotOptimize(smallRig.step());
        },
        [&] { benchmark::DoNotOptimize(largeRig.step()); });
    state.counters["ratio"] = smallTime / largeTime;
    bench::reportRealtime(state, 2.0 * large, rate);
}
BENCHMARK(smallBlockOverhead)
    ->Name("Cost per sample at 32-sample blocks ÷ at 1,024 (16 voices, default chain)");

// Sixteen voices with every pad on its own output against the same voices on
// MAIN, both with all sixteen pad buses open (34 channels, 256-sample
// blocks), timed in turns in every iteration; "ratio" is own outputs over MAIN.
static void padOutputsAgainstMain(benchmark::State& state)
{
    constexpr int block = 256;
    constexpr int allChannels = 2 + 2 * zv::numPads;
    VoiceRig ownRig(block, allChannels), mainRig(block, allChannels);
    ownRig.host.processor().setEveryPadOutput(ZarvoProcessor::ownPadOutput);
    const auto [ownTime, mainTime] = timeInTurns(
        state, [&] { benchmark::DoNotOptimize(ownRig.step()); },
        [&] { benchmark::DoNotOptimize(mainRig.step()); });
    const double audio = static_cast<double>(block) * static_cast<double>(state.iterations()) / rate;
    state.counters["own_x_realtime"] = audio / ownTime;
    state.counters["main_x_realtime"] = audio / mainTime;
    state.counters["ratio"] = ownTime / mainTime;
    state.counters["voices"] = soundingVoices(ownRig.host.processor());
}
BENCHMARK(padOutputsAgainstMain)->Name("16 voices each on its own output ÷ the same on MAIN (34 channels)");
