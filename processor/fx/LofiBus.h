#pragma once
#include "processor/engine/Engine.h"
#include "processor/fx/AirwindowsBridge.h"
#include "processor/fx/Crackle.h"
#include "processor/fx/LoFi.h"
#include "processor/fx/StageRest.h"
#include "processor/fx/TelephoneBand.h"
#include "processor/fx/airwindows/DeRez3.h"
#include "processor/fx/airwindows/Deckwrecka.h"
#include "processor/fx/airwindows/TapeDust.h"
#include "processor/fx/airwindows/ToVinyl4.h"
#include <vector>

namespace zarvo
{

// One block's lo-fi settings in the parameters' own units.
struct LofiParams
{
    bool on = false;
    float mix = 1.0f;     // 0..1 crossfade from the unprocessed to the processed bus
    float rate = 0.0f;    // 0..1 sample-rate reduction
    float bits = 0.0f;    // 0..1 bit reduction
    float wreck = 0.0f;   // 0..1 record wreck
    float dust = 0.0f;    // 0..1 tape dust
    float vinyl = 0.0f;   // 0..1 vinyl wear
    float warm = 0.3f;    // 0..1 warmth
    float drive = 0.2f;   // 0..1 tape drive
    float wow = 0.0f;     // 0..1
    float flutter = 0.0f; // 0..1
    float hiss = 0.0f;    // 0..1
    float crackle = 0.0f; // 0..1
    float lo = 20.0f;     // 20..1500 Hz telephone high-pass
    float hi = 20000.0f;  // 800..20000 Hz telephone low-pass
    float width = 1.0f;   // 0..1.5 stereo width
};

// The lo-fi stage: degrades the lo-fi bus in place in a fixed chain
// (telephone band, rate and bit reduction, record wreck, tape section, tape
// dust, vinyl, crackle) and crossfades the result with the unprocessed bus.
// Each stage whose amount is at or below its threshold is skipped; the tape
// section always runs while the stage is on. When the stage is off nothing
// runs and every state keeps still. Adding the clean bus afterwards is the
// caller's step.
//
// While its input is silent and its output and everything it holds have
// stayed within the rest floor for a while, the bus rests: only the tape's
// drift, its wow and flutter phases and its write position move on, as they
// would while running on silence. Hiss, crackle and the records (rate and
// bits, wreck, dust, vinyl) sound or keep counters of their own on silence,
// so a recipe with any of them on never rests.
class LofiBus
{
public:
    void prepare(double sampleRate, int maxBlock);
    // Clears every filter, delay and history and reseeds all generators with
    // fixed seeds. Message thread only, like prepare().
    void reset();
    void process(zv::StereoBus& lofi, int n, const LofiParams& p, AirwindowsBridge& bridge) noexcept;

    // Whether the recipe makes no sound and moves no counter of its own on
    // silence beyond what resting moves on.
    static bool canRest(const LofiParams& p) noexcept;

    RestGate rest;

private:
    void noteQuiet(const float* left, const float* right, int n, const LofiParams& p) noexcept;

    void processChunk(float* left, float* right, int n, const LofiParams& p,
                      AirwindowsBridge& bridge) noexcept;
    void recoverIfNonFinite(float* left, float* right, int n) noexcept;

    double sampleRate = 48000.0;
    std::vector<float> dryLeft, dryRight;

    TelephoneBand band;
    aw::DeRez3 deRez;
    aw::Deckwrecka wreck;
    pm::LoFi tape;
    aw::TapeDust dust;
    aw::ToVinyl4 vinyl;
    pm::Crackle crackle;
};

} // namespace zarvo
