#pragma once
#include "processor/fx/SineRunDouble.h"
#include <cstdint>

namespace aw
{

// Vari-mu style bus compressor that follows Airwindows Pressure4 by Chris
// Johnson, MIT licence. One detector follows the louder channel; two sets of
// gain coefficient and speed take turns from sample to sample.
class Pressure4
{
public:
    float A = 0.0f; // pressure
    float B = 0.2f; // speed
    float C = 1.0f; // mewiness
    float D = 1.0f; // output gain

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    Pressure4();

    // Returns both gain sets to unity and reseeds the noise states.
    void reset();
    // Works in place when inputs and outputs are the same buffers.
    void process(double** inputs, double** outputs, int sampleFrames);

    // True when both gain sets lie within `tolerance` of where silence leads
    // them at the current speed setting: unity gain, the fastest speed.
    bool atRest(double tolerance) const noexcept;
    // Puts both gain sets there.
    void settle() noexcept;
    // Moves the alternation and the noise states on as process() would over
    // `sampleFrames` samples, without processing.
    void skipFrames(int sampleFrames) noexcept;

private:
    struct GainSet
    {
        double speed = 10000.0;
        double coefficient = 1.0;
    };

    double restingSpeed() const noexcept;

    GainSet setA, setB;
    bool flip = false;
    zarvo::SineRunDouble sines = zarvo::bestSineRunDouble();
};

} // namespace aw
