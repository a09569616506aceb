#pragma once
#include "processor/fx/StageRest.h"
#include "processor/fx/TanhRun.h"
#include <cstdint>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace zv
{
struct StereoBus;
}

namespace zarvo
{

struct DelayParams
{
    int division = 5;       // delay time as a division index (1/16. by default)
    float feedback = 0.35f; // 0-0.95
    float tone = 0.5f;      // feedback low-pass, 0 = 1500 Hz, 1 = 13500 Hz
    float pingPong = 1.0f;  // 0 = each side echoes itself, 1 = echoes alternate sides
    float levelDb = -6.0f;  // return level; -59.9 dB or less is silence
    double tempo = 120.0;   // beats per minute; below 30 counts as 30
};

} // namespace zarvo

namespace pm
{

// Tempo-synced stereo delay with a band-limited, softly saturated feedback
// path and ping-pong routing. It runs on the delay send bus, leaves send plus
// echo in it and adds the echoes, through the smoothed return level, to the
// main mix. Once the send has been silent and nothing above the floor has
// been written into the lines for a whole line length, the lines are cleared
// and the delay rests (its time, wobble and level move on) until the send
// sounds again.
class PingPongDelay
{
public:
    static constexpr double lineSeconds = 4.2;
    static constexpr int guardFrames = 8; // the read never comes closer than this to the write position
    static constexpr double minTempo = 30.0;

    void prepare(double sampleRate, int maxBlock);
    // Silent lines, delay time back at its start value, filters and wobble at rest.
    // The return level jumps to the next block's value instead of ramping.
    void reset() noexcept;

    void process(zv::StereoBus& send, zv::StereoBus& main, int numSamples,
                 const zarvo::DelayParams& params) noexcept;
    void process(float* sendL, float* sendR, float* mainL, float* mainR, int numSamples,
                 const zarvo::DelayParams& params) noexcept;

    // Delay time in frames the block aims at, before smoothing and wobble.
    double targetFrames(const zarvo::DelayParams& params) const noexcept;
    float currentFrames() const noexcept { return currentDelay; }
    std::size_t lineLength() const noexcept { return lineL.size(); }

    zarvo::RestGate rest;

private:
    float readLine(const std::vector<float>& line, double position) const noexcept;
    // Moves the delay time, wobble, write position and level on over n silent frames.
    void restFrames(int n) noexcept;
    void settleIfQuiet(float written, int n) noexcept;

    double sampleRate = 48000.0;
    std::vector<float> lineL, lineR;
    std::uint64_t writeIndex = 0;
    float currentDelay = 0.0f;
    float targetDelay = 0.0f;
    float smoothing = 0.0f;
    float toneL = 0.0f, toneR = 0.0f; // feedback low-pass states
    float lowL = 0.0f, lowR = 0.0f;   // 120 Hz low-pass states, taken out of the feedback
    float toneCoefficient = 0.0f;
    float lowCoefficient = 0.0f;
    double phase = 0.0;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> level;
    bool levelPrimed = false;
    static constexpr int maxRun = 64; // frames whose feedback is shaped together
    zarvo::TanhRun tanhs = zarvo::bestTanhRun();
};

} // namespace pm
