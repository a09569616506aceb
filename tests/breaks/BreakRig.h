#pragma once
#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace breaktest
{

inline constexpr double rate = 48000.0;
inline constexpr int blockSize = 480;

// Frames of a break of the given length in seconds at its rate.
int framesOf(double seconds, double sampleRate = rate);

// Test breaks, the same on both channels.
std::shared_ptr<zv::Sample> constantBreak(float value, int frames, double sampleRate = rate);
// Frame i holds i * step, so the frame being read shows in the output.
std::shared_ptr<zv::Sample> rampBreak(int frames, float step, double sampleRate = rate);
// Reproducible white noise in [-0.5, 0.5): every frame differs from its neighbours.
std::shared_ptr<zv::Sample> noiseBreak(int frames, double sampleRate = rate);
std::shared_ptr<zv::Sample> sineBreak(double hz, float amplitude, int frames, double sampleRate = rate);

// An engine at 48 kHz driven the way the processor drives it per block:
// transport into the engine, published pointers adopted, break slices
// scheduled, voices rendered, clock and position moved on. Records the buses.
class BreakRig
{
public:
    explicit BreakRig(int block = blockSize);

    zv::Engine& engine() { return *eng; }
    zv::EngineParams& params() { return eng->params; }

    // Publishes a break (null removes it); the engine adopts it at the next block.
    void load(std::shared_ptr<const zv::Sample> sample);

    double tempo = 120.0;
    double position = 0.0; // quarter notes at the next block's start
    bool running = true;

    // One block of n samples: scheduled and rendered.
    void block(int n);
    // Whole blocks of the rig's size (the last may be shorter).
    void run(int samples);
    // Schedules one block without rendering it and hands back the slices it
    // queued (the queue is emptied); clock and position move on.
    std::vector<zv::Trigger> scheduleOnly(int n);
    std::vector<zv::Trigger> scheduleOnlyFor(int samples);

    const std::vector<float>& left(zv::BusIndex bus) const { return recorded[static_cast<size_t>(bus)][0]; }
    const std::vector<float>& right(zv::BusIndex bus) const { return recorded[static_cast<size_t>(bus)][1]; }
    int rendered() const { return static_cast<int>(recorded[0][0].size()); }
    int activeBreakVoices() const;

    double beatsPerSample() const { return tempo / 60.0 / rate; }

private:
    void enterBlock(int n);

    int blockLength;
    std::unique_ptr<zv::Engine> eng;
    std::vector<std::shared_ptr<const zv::Sample>> owners;
    std::array<std::array<std::vector<float>, 2>, zv::numBuses> recorded;
};

// The slice played on a sixteenth when nothing shuffles or repeats.
int inOrderSlice(std::int64_t sixteenth, int sliceCount);

float rms(const std::vector<float>& x, int from, int to);
int lastAbove(const std::vector<float>& x, float threshold);

} // namespace breaktest
