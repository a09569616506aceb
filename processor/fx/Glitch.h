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

// One block's glitch settings and the transport it follows.
struct GlitchParams
{
    bool on = false;
    int division = 7;           // grid on which events may start (division index)
    float probability = 0.3f;   // chance that a grid step becomes an event
    int length = 4;             // length of the repeated piece (division index)
    float reverse = 0.3f;       // chance that an event plays backwards
    float pitch = 0.2f;         // chance of double or half speed
    float stutter = 0.4f;       // chance of shortening the piece to 1/2, 1/4 or 1/8
    float mix = 1.0f;           // how much of the event replaces the mix
    double tempo = 120.0;       // beats per minute
    double positionBeats = 0.0; // block start in quarter notes
    bool running = false;       // transport playing
};

} // namespace zarvo

namespace pm
{

// Keeps recording the main mix and, on a tempo grid, may replace a grid step
// with a repeated, reversed or re-pitched piece of what has just played.
// Once the ring holds nothing but silence and the mix stays silent, it
// rests: the grid, the draws, the events and the gate go on as they would,
// but nothing is read or written, since every piece would be silence.
class Glitch
{
public:
    static constexpr double ringSeconds = 8.0;
    static constexpr std::uint32_t defaultSeed = 0x6C1E57A3u;

    void prepare(double sampleRate, int maxBlock);
    // Silent rings, no event, gate closed, generator reseeded.
    void reset() noexcept;

    void process(zv::StereoBus& mix, int numSamples, const zarvo::GlitchParams& params) noexcept;
    void process(float* left, float* right, int numSamples, const zarvo::GlitchParams& params) noexcept;

    void seed(std::uint32_t newSeed) noexcept { randomState = newSeed != 0 ? newSeed : defaultSeed; }

    // Observers for the editor and for checks.
    bool eventActive() const noexcept { return active; }
    std::uint64_t eventsStarted() const noexcept { return eventCount; }
    float gateLevel() const noexcept { return gate; }
    std::size_t ringLength() const noexcept { return ringL.size(); }

    zarvo::RestGate rest;

private:
    std::uint32_t nextRandom() noexcept;
    double unitDraw() noexcept { return static_cast<double>(nextRandom() >> 8) * (1.0 / 16777216.0); }
    void startEvent(const zarvo::GlitchParams& params, double pieceFrames, std::int64_t stepFrames) noexcept;
    float readRing(const std::vector<float>& ring, double position) const noexcept;

    struct Grid
    {
        double beatsPerSample, step, pieceFrames, fadeFrames;
        std::int64_t stepFrames;
    };
    // One block sample by sample; without audio only the grid, the events
    // and the gate move, as they would over silence in a silent ring.
    template <bool withAudio>
    void run(float* left, float* right, int numSamples, const zarvo::GlitchParams& params,
             const Grid& grid) noexcept;

    double sampleRate = 48000.0;
    std::vector<float> ringL, ringR;
    std::uint64_t writeIndex = 0;

    bool active = false;
    bool reverse = false;
    double pieceLength = 64.0;
    double pieceStart = 0.0;
    double readOffset = 0.0;
    double speed = 1.0;
    std::int64_t remaining = 0;
    std::int64_t total = 0;
    std::int64_t lastStep = -1;
    float gate = 0.0f;
    std::uint32_t randomState = defaultSeed;
    std::uint64_t eventCount = 0;
};

} // namespace pm
