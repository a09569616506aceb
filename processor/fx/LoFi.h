#pragma once
#include "processor/fx/LofiNoise.h"
#include "processor/fx/TanhRun.h"
#include <array>

namespace pm
{

// The tape section of the lo-fi bus: tape drive with its DC tracker, a
// two-pole warmth low-pass with an added low boost, wow and flutter through
// a modulated delay, filtered hiss and stereo width. A plain state record:
// prepare() sets the rate and clears everything; process() never allocates.
class LoFi
{
public:
    struct Settings
    {
        float warm = 0.3f;    // 0..1: warmth cut-off from 20 kHz down to 1.6 kHz, and the low boost
        float drive = 0.2f;   // 0..1: tape drive; off at or below 0.001
        float wow = 0.0f;     // 0..1: slow pitch wander; off at or below 0.001
        float flutter = 0.0f; // 0..1: fast pitch wander; off at or below 0.001
        float hiss = 0.0f;    // 0..1: -78 dB to -38 dB of filtered noise; off at or below 0.001
        float width = 1.0f;   // 0..1.5: side level, 0 = mono
    };

    static constexpr int delayLength = 8192;

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;
    void process(float* left, float* right, int n, const Settings& s) noexcept;

    // Moves on what n frames of silence move on besides the filters and the
    // delay line: the drift and its noise, the wow and flutter phases and the
    // write position, exactly as process() would without hiss.
    void skipSilence(int n) noexcept;
    // The largest magnitude the filters and the delay line hold.
    float heldPeak() const noexcept;

private:
    struct Channel
    {
        float dc = 0.0f;    // tape drive's DC tracker
        float low1 = 0.0f;  // warmth low-pass, first pole
        float low2 = 0.0f;  // warmth low-pass, second pole
        float boost = 0.0f; // low boost low-pass
        float hiss = 0.0f;  // hiss filter
        std::array<float, delayLength> delay{};
    };

    // One frame's drift, wow and flutter phase step.
    void stepModulation(double wowStep, double flutterStep) noexcept;

    double rate = 48000.0;
    double wowPhase = 0.0;     // 0..1
    double flutterPhase = 0.0; // 0..1
    float drift = 0.0f;        // slow random wander, about +-0.005
    int writeIndex = 0;
    Channel chL, chR;
    LofiNoise noise;
    zarvo::TanhRun tanhs = zarvo::bestTanhRun();
    using SineRun = void (*)(const float* x, float* out, int n) noexcept; // out must not be x
    static SineRun bestSines() noexcept;
    SineRun sines = bestSines();
};

} // namespace pm
