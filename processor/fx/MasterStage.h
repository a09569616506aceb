#pragma once
#include "processor/fx/StageRest.h"
#include "processor/fx/TanhRun.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace zv
{
struct StereoBus;
}

namespace zarvo
{

struct MasterParams
{
    float masterDb = -2.0f;  // master gain, -36 to +6 dB
    float ceilingDb = -0.3f; // output ceiling, -12 to 0 dB
    float width = 1.0f;      // 0 = mono, 1 = as mixed, 1.5 = wider
};

// The last stage of the main mix: smoothed master gain, stereo width and a
// soft ceiling that bends the signal from 0.7 of the ceiling upwards so that
// no sample passes the ceiling. Non-finite samples leave as silence, and
// silence passes without work (only the gains glide on).
class MasterStage
{
public:
    static constexpr float kneeShare = 0.7f;

    void prepare(double sampleRate, int maxBlock);
    // The smoothed gains jump to the next block's values instead of ramping.
    void reset() noexcept;

    void process(zv::StereoBus& mix, int numSamples, const MasterParams& params) noexcept;
    void process(float* left, float* right, int numSamples, const MasterParams& params) noexcept;

    // The ceiling curve alone, for one sample and a ceiling gain.
    static float softCeiling(float x, float ceiling) noexcept;

    RestGate rest;

private:
    double sampleRate = 48000.0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> masterGain, ceilingGain;
    bool primed = false;
    TanhRun tanhs = bestTanhRun();
};

} // namespace zarvo
