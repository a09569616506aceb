#include "processor/state/ValueText.h"

#include <cmath>

namespace zarvo::text
{
namespace
{
// Values are widened before scaling so a float just below a half does not round up.
int nearest(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Adding zero turns an exact -0 into +0, so a centred value never reads "-0.0".
juce::String fixed(double x, int decimals)
{
    return juce::String(x + 0.0, decimals);
}

juce::String signedFixed(float v, int decimals)
{
    return (v > 0.0f ? "+" : "") + fixed(v, decimals);
}

constexpr double thousand = 1000.0;
constexpr double hundred = 100.0;
} // namespace

juce::String percent(float v)
{
    return juce::String(nearest(v * hundred)) + "%";
}

juce::String milliseconds(float v)
{
    // The unit is chosen before rounding: 999.6 still reads in milliseconds.
    if (v < thousand)
        return juce::String(nearest(v)) + " ms";
    return fixed(v / thousand, 2) + " s";
}

juce::String decayTime(float v)
{
    // The top of the decay range means "let the sample play out".
    constexpr float playsOut = 9.99f;
    if (v >= playsOut)
        return "TUTTO";
    if (v < 1.0f)
        return juce::String(nearest(v * thousand)) + " ms";
    return fixed(v, 2) + " s";
}

juce::String frequency(float v)
{
    if (v < thousand)
        return juce::String(nearest(v)) + " Hz";
    return fixed(v / thousand, 1) + " kHz";
}

juce::String decibels(float v)
{
    // The bottom tenth of a decibel reads as silence.
    constexpr float silence = -59.9f;
    if (v <= silence)
        return "-inf";
    return signedFixed(v, 1) + " dB";
}

juce::String semitones(float v)
{
    return signedFixed(v, 1) + " st";
}

juce::String pan(float v)
{
    const int k = nearest(v * hundred);
    if (k == 0)
        return "C";
    return k < 0 ? "L" + juce::String(-k) : "R" + juce::String(k);
}

juce::String seconds(float v)
{
    return fixed(v, 2) + " s";
}

juce::String rate(float v)
{
    return fixed(v, 1) + " /s";
}

juce::String tempo(float v)
{
    return fixed(v, 1) + " BPM";
}

juce::String stretch(float v)
{
    // Below a hundredth the grains no longer travel through the sample.
    constexpr float frozen = 0.01f;
    if (v < frozen)
        return "FERMO";
    return fixed(v, 2) + "x";
}
} // namespace zarvo::text
