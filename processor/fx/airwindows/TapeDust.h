#pragma once
#include <cstdint>

namespace aw
{

// Tape dust: a slope-sensitive noise that flips sign every sample, added to
// the input scaled down by a randomly fluctuating depth. Follows Airwindows
// TapeDust by Chris Johnson (the later revision), MIT licence.
//
// A is the dust amount, B dry/wet. The published code draws its random
// depth from the C library's rand(); here each channel draws from its own
// noise state (fpdL, fpdR), keeping the audio thread free of the library's
// lock and the output repeatable.
struct TapeDust
{
    float A = 0.0f;
    float B = 1.0f;

    double sampleRate = 44100.0;
    std::uint32_t fpdL = 1;
    std::uint32_t fpdR = 1;

    // Clears the state and draws fresh noise seeds (from the C library, so not
    // on the audio thread). A default-constructed record equals a reset one
    // apart from its seeds.
    void reset();
    void process(double** inputs, double** outputs, int sampleFrames) noexcept;

private:
    bool flip = true;
};

} // namespace aw
