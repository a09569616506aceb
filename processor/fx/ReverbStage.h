#pragma once
#include "processor/engine/Engine.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/StageRest.h"
#include "processor/fx/airwindows/Verbity2.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace zarvo
{

struct ReverbParams
{
    float size = 0.5f;
    float sustain = 0.45f;
    float damp = 0.5f;     // the reverb's mulch
    float levelDb = -6.0f; // return level; -59.9 dB or less is silence
};

// The reverb send bus through Verbity2 (fully wet) and back into the main
// mix at a smoothed return level. It runs every block, so the tail keeps
// ringing after the sends stop. A reverb that runs away (far above full
// scale) is cleared instead of flooding the mix. Once the sends have been
// silent and the return has stayed within its noise floor for longer than
// the network takes to pass a sound through, the reverb is cleared and rests
// (only its noise and smoothing move on) until a send sounds again.
class ReverbStage
{
public:
    void prepare(double sampleRate, int maxBlock);
    // Clears the reverb; the next block starts its return level without a ramp.
    void reset();
    void process(const zv::StereoBus& send, zv::StereoBus& mainMix, int n, const ReverbParams& params,
                 AirwindowsBridge& bridge) noexcept;

    RestGate rest;

private:
    double sampleRate = 48000.0;
    aw::Verbity2 verbity;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> level;
    bool levelPending = true;
    float sleepGain = 0.0f; // the return level the reverb fell asleep at
    // The send is read-only here; the reverb runs on this copy.
    std::vector<float> wetLeft, wetRight;
};

} // namespace zarvo
