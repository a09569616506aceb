#pragma once
#include "processor/fx/StageRest.h"
#include <cstdint>
#include <vector>

namespace zv
{
struct StereoBus;
}

namespace zarvo
{

struct TapeStopParams
{
    bool on = false;   // tape stop engaged
    float time = 0.8f; // seconds for the tape to come to a halt
};

} // namespace zarvo

namespace pm
{

// Slows the main mix to a halt like a stopping tape machine while engaged,
// holds silence, then spins back up at twice the speed and crossfades to the
// live mix over 30 ms. Once the ring holds nothing but silence and the mix
// stays silent, it rests: speed, lag and crossfade go on as they would, but
// nothing is read or written, since all it could play is silence.
class TapeStop
{
public:
    static constexpr double ringSeconds = 12.0;
    static constexpr double catchUpSeconds = 0.03;
    static constexpr int lagMargin = 8; // frames kept between the oldest read and the write position

    void prepare(double sampleRate, int maxBlock);
    // Silent rings, speed 1, no lag, catch-up finished.
    void reset() noexcept;

    void process(zv::StereoBus& mix, int numSamples, const zarvo::TapeStopParams& params) noexcept;
    void process(float* left, float* right, int numSamples, const zarvo::TapeStopParams& params) noexcept;

    double currentSpeed() const noexcept { return speed; }
    double currentLag() const noexcept { return lag; }
    float catchUpLevel() const noexcept { return catchUp; }
    std::size_t ringLength() const noexcept { return ringL.size(); }
    // True while the stage has anything to do even with the switch off.
    bool recovering() const noexcept;

    zarvo::RestGate rest;

private:
    float readRing(const std::vector<float>& ring, double position) const noexcept;
    // One block sample by sample; without audio only speed, lag and
    // crossfade move, as they would over silence in a silent ring.
    template <bool withAudio>
    void run(float* left, float* right, int numSamples, bool engaged, double step) noexcept;

    double sampleRate = 48000.0;
    std::vector<float> ringL, ringR;
    std::uint64_t writeIndex = 0;
    double speed = 1.0;
    double lag = 0.0;
    float catchUp = 1.0f;
};

} // namespace pm
