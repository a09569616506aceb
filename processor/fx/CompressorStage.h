#pragma once
#include "processor/engine/Engine.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/StageRest.h"
#include "processor/fx/airwindows/ButterComp2.h"
#include "processor/fx/airwindows/Pressure4.h"

namespace zarvo
{

struct CompressorParams
{
    bool on = false;
    int model = 0; // 0 ButterComp2, anything else Pressure4
    float amount = 0.4f;
    float speed = 0.3f; // Pressure4 only
    float mix = 1.0f;   // dry to compressed
};

// Bus compressor on the main mix: one of two Airwindows compressors, blended
// with the dry mix. Both records keep their state while the other one runs.
// Through silence the running compressor recovers; once its gain has come
// back to unity it rests (only its counters and noise move on) until sound
// or a new setting arrives.
class CompressorStage
{
public:
    void prepare(double sampleRate, int maxBlock);
    void reset();
    void process(zv::StereoBus& mainMix, int n, const CompressorParams& params,
                 AirwindowsBridge& bridge) noexcept;

    RestGate rest;

private:
    double sampleRate = 48000.0;
    aw::ButterComp2 butterComp;
    aw::Pressure4 pressure;
    CompressorParams restingParams; // the settings the compressor came to rest with
};

} // namespace zarvo
