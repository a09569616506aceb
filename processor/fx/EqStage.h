#pragma once
#include "processor/engine/Engine.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/StageRest.h"
#include "processor/fx/airwindows/Baxandall.h"

namespace zarvo
{

struct EqParams
{
    float trebleDb = 0.0f; // -15 to +15
    float bassDb = 0.0f;   // -15 to +15
};

// Baxandall tone control on the main mix. Within +-0.05 dB on both bands it
// is bypassed, so a flat EQ leaves the mix bit for bit as it was. Once the
// mix is silent and the filters have rung out, it rests until sound arrives.
class EqStage
{
public:
    void prepare(double sampleRate, int maxBlock);
    void reset();
    void process(zv::StereoBus& mainMix, int n, const EqParams& params, AirwindowsBridge& bridge) noexcept;

    static bool isFlat(const EqParams& params) noexcept;

    RestGate rest;

private:
    double sampleRate = 48000.0;
    aw::Baxandall baxandall;
};

} // namespace zarvo
