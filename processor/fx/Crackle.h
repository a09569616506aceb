#pragma once
#include "processor/fx/LofiNoise.h"

namespace pm
{

// Vinyl crackle: short random clicks that start with a chance per frame
// growing with the amount, decay over about a quarter of a millisecond and
// are coloured by a light high-frequency tilt. Left gets the click, right
// 0.9 of it. A plain state record with its own noise generator.
class Crackle
{
public:
    void prepare(double sampleRate) noexcept;
    void reset() noexcept;
    // Adds crackle of the given amount (0..1) to both channels.
    void process(float* left, float* right, int n, float amount) noexcept;

private:
    double rate = 48000.0;
    float amplitude = 0.0f;
    float sign = 1.0f;
    float filter = 0.0f;
    LofiNoise noise;
};

} // namespace pm
