#pragma once
#include <cstdint>

namespace aw
{

// Bus compressor that follows Airwindows ButterComp2 by Chris Johnson, MIT licence.
// Each half-wave has its own gain control, and each control keeps two states
// that take turns sample by sample, which smooths the gain riding.
//
// The algorithm adds a faint deterministic residue to the input from two
// counters. The published code keeps those counters as function-level
// statics shared by every instance; here each instance owns its pair, so two
// compressors on different threads never race and each one's output depends
// only on its own input.
class ButterComp2
{
public:
    float A = 0.0f; // compress
    float B = 0.5f; // output (0.5 is unity)
    float C = 1.0f; // dry/wet

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    ButterComp2();

    // Clears the gain controls and residue counters and reseeds the noise states.
    void reset();
    // Works in place when inputs and outputs are the same buffers.
    void process(double** inputs, double** outputs, int sampleFrames);

    // True when every gain control lies within `tolerance` of the unity it
    // recovers to through silence.
    bool atRest(double tolerance) const noexcept;
    // Puts the controls at unity, as silence leaves them.
    void settle() noexcept;
    // Moves the residue counters, the alternation and the noise states on as
    // process() would over `sampleFrames` samples, without processing.
    void skipFrames(int sampleFrames) noexcept;

private:
    struct Channel
    {
        double controlAPos = 1.0, controlANeg = 1.0;
        double controlBPos = 1.0, controlBNeg = 1.0;
        double targetPos = 1.0, targetNeg = 1.0;
        double lastOutput = 0.0;
        long long residueCounter = 0;
    };

    struct Settings
    {
        double inputGain, compFactor, output, wet, makeUp, overallScale;
    };

    double processSample(Channel& ch, double x, const Settings& s) const noexcept;

    Channel left, right;
    bool flip = false;
};

} // namespace aw
