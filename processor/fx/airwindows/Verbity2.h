#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace aw
{

// Feedback-delay-network reverb that follows Airwindows Verbity2 by Chris
// Johnson, MIT licence: five stages of five delay lines per channel, mixed
// between stages by a Householder-style matrix, with softened feedback into
// the first stage, a high-pass before and a low-pass after the network, and
// the network undersampled at high sample rates.
//
// The delay lines (67,415 doubles per channel) are allocated by the
// constructor and reset(); process() never allocates.
class Verbity2
{
public:
    static constexpr int stages = 5;
    static constexpr int linesPerStage = 5;
    static constexpr int numLines = stages * linesPerStage;

    float A = 0.5f; // room size
    float B = 0.5f; // sustain
    float C = 0.5f; // mulch (darkening)
    float D = 1.0f; // wetness (0.5 is full dry and full wet)

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    Verbity2();

    // Sizes and clears the delay lines, feedback and filters, puts the
    // position counters back at 1 and reseeds the noise states.
    void reset();
    // Clears the same state as reset() but keeps the noise states; never
    // allocates, so it may run on the audio thread.
    void clearHistory() noexcept;
    // Works in place when inputs and outputs are the same buffers.
    void process(double** inputs, double** outputs, int sampleFrames);

    // Clears the lines, feedback and filters but keeps the noise states and
    // the undersampling position, for a reverb that has decayed into its floor.
    void flushHistory() noexcept;
    // Moves the noise states and the undersampling position on as
    // process() would over `sampleFrames` samples, without running the network.
    void skipFrames(int sampleFrames) noexcept;

    // Doubles held by one channel's delay lines.
    static int lineStorePerChannel() noexcept;

private:
    static constexpr int maxCycle = 4;

    struct Channel
    {
        double highPassState = 0.0;
        double lowPassState = 0.0;
        std::array<double, linesPerStage> feedback{};
        std::array<double, linesPerStage> previous{};
        std::array<double, maxCycle + 3> lastRef{};
    };

    void runNetwork(double inL, double inR, double regen, double& outL, double& outR) noexcept;
    static void fillReferences(Channel& ch, double wet, int cycleEnd) noexcept;
    int cycleLength() const noexcept;

    std::vector<double> store;
    std::array<Channel, 2> channels;
    std::array<int, numLines> counts{};
    std::array<int, numLines> delays{};
    int cycle = 0;
};

} // namespace aw
