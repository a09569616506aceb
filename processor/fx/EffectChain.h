#pragma once
#include "processor/engine/Engine.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/CompressorStage.h"
#include "processor/fx/DistortionBus.h"
#include "processor/fx/EqStage.h"
#include "processor/fx/Glitch.h"
#include "processor/fx/LofiBus.h"
#include "processor/fx/MasterStage.h"
#include "processor/fx/PingPongDelay.h"
#include "processor/fx/ReverbStage.h"
#include "processor/fx/TapeStop.h"
#include <array>

namespace zarvo
{

// One block's settings for every bus stage.
struct FxSettings
{
    DistortionParams distortion;
    LofiParams lofi;
    CompressorParams compressor;
    ReverbParams reverb;
    DelayParams delay;
    EqParams eq;
    GlitchParams glitch;
    TapeStopParams tapeStop;
    MasterParams master;
};

// The bus processing after the voices: distortion into the lo-fi bus, the
// lo-fi stage, the clean bus joining, then compressor, delay and reverb
// returns, EQ, glitch, tape stop and the master stage. The main mix ends up
// in the lo-fi bus. Every stage is sized in prepare(); process() allocates
// nothing. A stage with silence in and nothing left to let out rests.
class EffectChain
{
public:
    void prepare(double sampleRate, int maxBlock);
    void reset();
    void process(zv::Engine& engine, int numSamples, const FxSettings& settings) noexcept;

    // Lets every stage rest while it is silent (the default), or makes each
    // one run on every block, as the reference for what resting may change.
    // Only the thread that calls process() may call it (tests, before they render).
    void allowSkipping(bool allowed) noexcept;
    // How many stages rested through the last block.
    int restingStages() const noexcept;

    AirwindowsBridge bridge;

private:
    std::array<RestGate*, 9> gates() noexcept;

    DistortionBus distortion;
    LofiBus lofi;
    CompressorStage compressor;
    pm::PingPongDelay delay;
    ReverbStage reverb;
    EqStage eq;
    pm::Glitch glitch;
    pm::TapeStop tapeStop;
    MasterStage master;
};

} // namespace zarvo
