/*
 * Times the lo-fi stage with each row of a table of settings, so that the cost of its parts can be
 * compared. The benchmark argument picks the row, whose parameters stay fixed while a prepared
 * input goes block by block through a single stage object, prepared once before the loop. Each run
 * carries the row's name as its label.
 */
#include "BenchSupport.h"
#include "processor/fx/LofiBus.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <vector>

namespace
{
struct LofiCase
{
    const char* name;
    zarvo::LofiParams params;
};

// A null field leaves all but the on switch at its default, which makes the baseline row. The "+"
// rows set one amount on top of that, so their extra time over the baseline is roughly what that
// amount costs.
zarvo::LofiParams withOnly(float zarvo::LofiParams::*field, float value)
{
    zarvo::LofiParams p;
    p.on = true;
    if (field != nullptr)
        p.*field = value;
    return p;
}

// Every amount above its threshold, the telephone band on both sides.
zarvo::LofiParams everything()
{
    zarvo::LofiParams p;
    p.on = true;
    p.mix = 0.9f;
    p.rate = 0.5f;
    p.bits = 0.5f;
    p.wreck = 0.5f;
    p.dust = 0.5f;
    p.vinyl = 0.5f;
    p.warm = 0.5f;
    p.drive = 0.5f;
    p.wow = 0.5f;
    p.flutter = 0.5f;
    p.hiss = 0.5f;
    p.crackle = 0.5f;
    p.lo = 200.0f;
    p.hi = 8000.0f;
    p.width = 1.2f;
    return p;
}

const LofiCase cases[] = {
    {"everything on", everything()},
    {"tape section at defaults", withOnly(nullptr, 0.0f)},
    {"+ DeRez3", withOnly(&zarvo::LofiParams::rate, 0.5f)},
    {"+ Deckwrecka", withOnly(&zarvo::LofiParams::wreck, 0.5f)},
    {"+ TapeDust", withOnly(&zarvo::LofiParams::dust, 0.5f)},
    {"+ ToVinyl4", withOnly(&zarvo::LofiParams::vinyl, 0.5f)},
    {"+ wow and flutter", withOnly(&zarvo::LofiParams::flutter, 0.5f)},
    {"+ crackle", withOnly(&zarvo::LofiParams::crackle, 0.5f)},
};
} // namespace

// The lo-fi stage on stereo 48 kHz blocks of 256 carrying a drum-like hit
// every half second.
static void lofiStage(benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    const auto& c = cases[state.range(0)];

    zarvo::AirwindowsBridge bridge;
    bridge.prepare(block);
    zarvo::LofiBus stage;
    stage.prepare(rate, block);
    zv::StereoBus lofi;
    lofi.resize(block);

    // One second of input, made once, so that only the stage is timed.
    constexpr int inputFrames = 48000;
    std::vector<float> input(inputFrames);
    for (int i = 0; i < inputFrames; ++i)
    {
        const double t = static_cast<double>(i % 24000) / rate;
        input[static_cast<std::size_t>(i)] =
            static_cast<float>(std::exp(-t * 30.0) * std::sin(6.2831853 * 90.0 * t));
    }

    const juce::ScopedNoDenormals noDenormals; // as on the audio thread
    int position = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i)
        {
            const float hit = input[static_cast<std::size_t>(position) + i];
            lofi.left[i] = hit;
            lofi.right[i] = 0.8f * hit;
        }
        // Wrapping at 47744 instead of 48000 keeps a whole block inside the input. After 47616
        // comes 47872 % 47744 = 128, so the next lap starts 128 frames in.
        position = (position + block) % (inputFrames - block);
        stage.process(lofi, block, c.params, bridge);
        benchmark::DoNotOptimize(lofi.left.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(c.name);
    bench::reportRealtime(state, block, rate);
}
// The upper end follows the table's size: eight rows give arguments 0 to 7, and an added row runs
// without a change here.
BENCHMARK(lofiStage)->DenseRange(0, static_cast<int>(std::size(cases)) - 1);
