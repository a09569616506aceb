/*
 * Builds a noise sample set, counts sounding grains and moves a bare engine on by one block, so a
 * benchmark can drive zv::Engine without a host. The benchmark stores the set's raw pointer in the
 * engine, so it must hold the returned shared_ptr while voices read from it.
 */
#pragma once
#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

namespace bench
{

// Deterministic noise, different on each channel, as a one-layer set.
inline std::shared_ptr<zv::SampleSet> noiseSet(double seconds, double sampleRate, float level,
                                               std::uint32_t seed)
{
    auto s = std::make_shared<zv::Sample>();
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    s->left.resize(frames);
    s->right.resize(frames);
    // The seed must not be zero: the shifts and xors below keep zero at zero, and every sample
    // would then be -level.
    std::uint32_t x = seed;
    auto next = [&x]
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The top 24 bits span 0 to 16777215, so the result runs from -1 to just under 1; 8388608
        // gives 0.
        return static_cast<float>(x >> 8) * (1.0f / 8388608.0f) - 1.0f;
    };
    for (std::size_t i = 0; i < frames; ++i)
    {
        s->left[i] = level * next();
        s->right[i] = level * next();
    }
    s->sampleRate = sampleRate;
    auto set = std::make_shared<zv::SampleSet>();
    set->layers.resize(1);
    set->layers[0].samples.push_back(s);
    return set;
}

// Grains sounding across every active voice.
inline int activeGrains(const zv::Engine& e)
{
    int n = 0;
    for (const auto& v : e.voices)
        if (v.active)
            n += static_cast<int>(std::count_if(std::begin(v.grains), std::end(v.grains),
                                                [](const zv::Grain& g) { return g.active; }));
    return n;
}

// One block of the engine alone, from cleared buses.
inline void renderEngineBlock(zv::Engine& e, int block)
{
    e.clearBuses(block);
    e.renderBlock(block);
    e.clock += block;
}

} // namespace bench
