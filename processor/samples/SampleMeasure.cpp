#include "processor/samples/SampleMeasure.h"

#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
// Added to the mean power so silence lands on -120 dB instead of minus infinity.
constexpr double powerFloor = 1e-12;
// Beyond any real file; keeps the conversion to an integer defined.
constexpr double maxFrames = 1.0e15;
} // namespace

juce::int64 wholeFrames(double sampleRate, double seconds) noexcept
{
    const double frames = sampleRate * seconds;

    if (!(frames > 0.0))
        return 0;

    return static_cast<juce::int64>(std::min(frames, maxFrames));
}

// The per-frame power is a single precision sum and must not be fused into a
// multiply-add, or the same file would measure differently from machine to machine.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("fp-contract=off")))
#endif
void measureSample(zv::Sample& sample)
{
#if defined(__clang__)
#pragma clang fp contract(off)
#endif
    const auto frames = std::min(sample.left.size(), sample.right.size());

    float peak = 0.0f;

    for (size_t i = 0; i < frames; ++i)
        peak = std::max({peak, std::abs(sample.left[i]), std::abs(sample.right[i])});

    sample.peak = peak;

    const auto window =
        std::min(static_cast<size_t>(wholeFrames(sample.sampleRate, loudnessWindowSeconds)), frames);

    double sum = 0.0;

    for (size_t i = 0; i < window; ++i)
    {
        const float l = sample.left[i];
        const float r = sample.right[i];
        const float power = l * l + r * r;
        sum += static_cast<double>(power) * 0.5;
    }

    const double meanPower = sum / static_cast<double>(std::max<size_t>(window, 1));
    sample.loudnessDb = static_cast<float>(10.0 * std::log10(meanPower + powerFloor));
}

} // namespace zarvo
