#pragma once
#include "processor/engine/Engine.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/StageRest.h"
#include "processor/fx/airwindows/Density2.h"
#include "processor/fx/airwindows/Distortion.h"
#include "processor/fx/airwindows/Drive.h"
#include "processor/fx/airwindows/Edge.h"
#include "processor/fx/airwindows/Fracture2.h"
#include "processor/fx/airwindows/Grindamp.h"
#include "processor/fx/airwindows/Huge.h"
#include "processor/fx/airwindows/Spiral2.h"
#include "processor/fx/airwindows/TapeHack2.h"
#include "processor/fx/airwindows/Tube2.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace zarvo
{

// The distortion stage's values for one block, taken from the parameter
// snapshot.
struct DistortionParams
{
    bool on = true;
    int model = 0;       // 0 DRIVE to 9 EDGE; out-of-range values are clamped
    float drive = 0.5f;  // 0-1
    float tone = 0.5f;   // 0-1
    float outDb = -3.0f; // output level, -24 to +6 dB
    float mix = 1.0f;    // share of the processed bus added to the lo-fi bus
};

inline constexpr int numDistortionModels = 10;

// One state record per model. Each keeps its filters across blocks and while
// another model is selected, so a model resumes where it stopped.
struct DistortionModels
{
    aw::Drive drive;
    aw::Density2 density;
    aw::Spiral2 spiral;
    aw::Tube2 tube;
    aw::Fracture2 fracture;
    aw::Grindamp grind;
    aw::Distortion distortion;
    aw::TapeHack2 tapeHack;
    aw::Huge huge;
    aw::Edge edge;
};

// The distortion bus: once per block the voices' distortion sends run through
// the selected model, are scaled by the smoothed output level and are mixed
// into the lo-fi bus. While the sends are silent and the selected model's
// output has stayed within its floor for a while, the model rests: only its
// noise and counters move on, as they would while running on silence.
// Audio thread only after prepare().
class DistortionBus
{
public:
    // Stores the rate in every record and resets it; the output level jumps
    // to its value at the next processed block and glides from then on.
    void prepare(double sampleRate, int maxBlock);
    void reset();
    void process(zv::StereoBus& dist, zv::StereoBus& lofi, int numSamples, const DistortionParams& params,
                 AirwindowsBridge& bridge) noexcept;

    DistortionModels& models() noexcept { return records; }
    const DistortionModels& models() const noexcept { return records; }

    // The model a parameter value selects: truncated, below 0 is DRIVE, 9 and
    // above is EDGE.
    static int modelIndex(int model) noexcept;

    RestGate rest;

private:
    void writeAndRun(int model, float drive, float tone, zv::StereoBus& dist, int n,
                     AirwindowsBridge& bridge) noexcept;
    void restModel(int model, int n) noexcept;

    DistortionModels records;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputGain;
    double rate = 48000.0;
    bool gainPending = true; // the next block sets the gain without a ramp
    int restingModel = -1;
};

} // namespace zarvo
