#pragma once

#include <cstdint>
#include <vector>

namespace zarvo::synth
{

// Every built-in sound is rendered at this rate.
constexpr double rate = 48000.0;

// One mono sound, full scale +-1.
using Audio = std::vector<float>;

// xorshift32: the same seed gives the same noise on every machine.
class Rng
{
public:
    explicit Rng(uint32_t seed) noexcept : state(seed != 0 ? seed : 0x9E3779B9u) {}

    uint32_t nextInt() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [0, 1).
    double uniform() noexcept { return static_cast<double>(nextInt() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    double bipolar() noexcept { return uniform() * 2.0 - 1.0; }
    double range(double low, double high) noexcept { return low + (high - low) * uniform(); }

private:
    uint32_t state;
};

// A seed for a sub-part of a sound, so layers of one sound never share their noise.
uint32_t mixSeed(uint32_t seed, uint32_t salt) noexcept;

// Whole frames in the given time at the library's rate; at least 1.
int framesFor(double seconds) noexcept;

inline double timeOf(int frame) noexcept
{
    return static_cast<double>(frame) / rate;
}

// Phase in radians of a sine whose frequency falls (or rises) exponentially from startHz to
// endHz with the given time constant; integrated exactly, so the sweep never clicks.
double sweptPhase(double t, double startHz, double endHz, double sweepSeconds) noexcept;

// Topology-preserving state-variable filter; its frequency may change every sample.
class Svf
{
public:
    struct Out
    {
        double low, band, high;
    };

    void set(double hz, double q) noexcept;
    Out process(double x) noexcept;
    // The band output scaled to unity gain at the centre frequency.
    double bandOf(const Out& out) const noexcept { return out.band * k; }

private:
    double k = 1.41421356, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double s1 = 0.0, s2 = 0.0;
};

// tanh saturation scaled so that full scale stays full scale; drive 0 leaves the signal alone.
double softClip(double x, double drive) noexcept;

// One band-limited square step (polyBLEP); phase runs in [0, 1) and advances by increment.
double squareBlep(double& phase, double increment) noexcept;

// One band-limited rising saw step (polyBLEP); phase runs in [0, 1).
double sawBlep(double& phase, double increment) noexcept;

double peakOf(const Audio& audio) noexcept;

void reverseAudio(Audio& audio);

// Adds src into dst from offset on (frames past the end of dst are dropped).
void mixInto(Audio& dst, const Audio& src, int offset, double gain);

// The last step of every sound: a DC blocker, a raised-cosine fade over the last fadeSeconds
// and a gain that puts the peak at peakDb.
void finish(Audio& audio, double peakDb, double fadeSeconds);

// Peak level of the built-in one-shots, a little under full scale.
constexpr double standardPeakDb = -1.0;

} // namespace zarvo::synth
