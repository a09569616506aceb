#pragma once
#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace enginetest
{

inline constexpr double rate = 48000.0;
inline constexpr int blockSize = 512;

// A pad that plays its sample as it is: full level at any velocity, no decay,
// filters open, centre pan, straight to the clean bus.
zv::PadParams plainPad();

// A set of velocity layers (quietest first), each holding its round robins.
std::shared_ptr<const zv::SampleSet>
layeredSet(const std::vector<std::vector<std::shared_ptr<zv::Sample>>>& layers);
// A constant (DC) sample on both channels.
std::shared_ptr<zv::Sample> constantSample(float value, int frames, double sampleRate = rate);
// The next value of a xorshift noise in [-0.5, 0.5), moving seed on.
inline double nextNoise(std::uint32_t& seed)
{
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
}
// Frame i holds i * step: any interpolation error shows at once.
std::shared_ptr<zv::Sample> rampSample(int frames, float step, double sampleRate = rate);

// An engine prepared at 48 kHz that records everything its five buses receive.
class EngineRig
{
public:
    EngineRig();

    zv::Engine& engine() { return *eng; }
    zv::PadParams& pad(int index) { return eng->pads[static_cast<size_t>(index)]; }

    // Publishes a set for a pad layer; the engine adopts it at the next rendered block.
    void publish(int pad, int layer, std::shared_ptr<const zv::SampleSet> set);
    void publishPreview(std::shared_ptr<const zv::Sample> sample);

    zv::Trigger trigger(int pad, std::int64_t time, float velocity = 1.0f, int pitch = 0) const;
    void hit(int pad, std::int64_t time, float velocity = 1.0f, int pitch = 0);
    void queue(const zv::Trigger& t) { eng->queueTrigger(t); }

    // Renders whole blocks (the last one may be short) as the processor does.
    void render(int samples);

    const std::vector<float>& left(zv::BusIndex bus) const { return recorded[static_cast<size_t>(bus)][0]; }
    const std::vector<float>& right(zv::BusIndex bus) const { return recorded[static_cast<size_t>(bus)][1]; }
    int rendered() const { return static_cast<int>(recorded[0][0].size()); }

    int activeVoices() const;
    int activeVoices(int pad) const;
    // The active voice of the pad started most recently, or null.
    const zv::Voice* newestVoice(int pad) const;

private:
    std::unique_ptr<zv::Engine> eng;
    std::vector<std::shared_ptr<const void>> owners;
    std::array<std::array<std::vector<float>, 2>, zv::numBuses> recorded;
};

// Index of the first sample at or after from whose absolute value exceeds threshold, or -1.
int firstAbove(const std::vector<float>& x, float threshold, int from = 0);
// Index of the last sample whose absolute value exceeds threshold, or -1.
int lastAbove(const std::vector<float>& x, float threshold);
float peak(const std::vector<float>& x, int from, int to);
// Frequency from the upward zero crossings in [from, to).
double zeroCrossingHz(const std::vector<float>& x, int from, int to, double sampleRate = rate);

} // namespace enginetest
