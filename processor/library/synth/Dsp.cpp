/*
 * Holds the shared signal tools the renderers are built from, from seed mixing and sweeps to the
 * closing normalisation. The oscillators keep no state of their own: the caller owns the phase,
 * which each call reads and then advances. An Svf carries its memory between process() calls, so
 * one instance serves one signal. Its set() must run before the first process(), because the
 * default coefficients give silent low and band outputs.
 */
#include "processor/library/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace zarvo::synth
{

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;
// Highest filter frequency, as a fraction of the rate, before the warped coefficient explodes.
constexpr double maxFilterFraction = 0.45;
constexpr double minFilterHz = 10.0;
// Corner of the DC blocker; far below any drum's fundamental.
constexpr double dcCornerHz = 8.0;
} // namespace

uint32_t mixSeed(uint32_t seed, uint32_t salt) noexcept
{
    // Each step can be undone, so with one salt two different seeds cannot end up as the same
    // value.
    uint32_t h = seed ^ (salt * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

int framesFor(double seconds) noexcept
{
    return std::max(1, static_cast<int>(std::lround(seconds * rate)));
}

double sweptPhase(double t, double startHz, double endHz, double sweepSeconds) noexcept
{
    // An instant sweep is a plain sine and must not reach the division below.
    if (sweepSeconds <= 0.0)
        return twoPi * endHz * t;
    return twoPi * (endHz * t + (startHz - endHz) * sweepSeconds * (1.0 - std::exp(-t / sweepSeconds)));
}

void Svf::set(double hz, double q) noexcept
{
    // Only coefficients change here and the state is kept, so a sounding filter can be retuned.
    // The upper limit works out at 21600 Hz.
    const double f = std::clamp(hz, minFilterHz, maxFilterFraction * rate);
    const double g = std::tan(pi * f / rate);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::process(double x) noexcept
{
    const double v3 = x - s2;
    const double v1 = a1 * s1 + a2 * v3;
    const double v2 = s2 + a2 * s1 + a3 * v3;
    s1 = 2.0 * v1 - s1;
    s2 = 2.0 * v2 - s2;
    return {v2, v1, x - k * v1 - v2};
}

double softClip(double x, double drive) noexcept
{
    if (drive <= 0.0)
        return x;
    return std::tanh(drive * x) / std::tanh(drive);
}

namespace
{
// The polyBLEP residual that rounds off a unit step at phase 0 of an oscillator.
double blep(double t, double increment) noexcept
{
    // The correction runs from -1 at the edge to 0 one increment later, so a square starts at the
    // midpoint 0 instead of jumping to 1.
    if (t < increment)
    {
        t /= increment;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - increment)
    {
        t = (t - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double squareBlep(double& phase, double increment) noexcept
{
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += blep(phase, increment);
    // The falling edge sits half a cycle later, hence the shifted phase and the opposite sign.
    value -= blep(std::fmod(phase + 0.5, 1.0), increment);
    phase += increment;
    if (phase >= 1.0)
        phase -= 1.0;
    return value;
}

double sawBlep(double& phase, double increment) noexcept
{
    const double value = 2.0 * phase - 1.0 - blep(phase, increment);
    phase += increment;
    if (phase >= 1.0)
        phase -= 1.0;
    return value;
}

void reverseAudio(Audio& audio)
{
    std::reverse(audio.begin(), audio.end());
}

double peakOf(const Audio& audio) noexcept
{
    float peak = 0.0f;
    for (const float v : audio)
        peak = std::max(peak, std::abs(v));
    return peak;
}

void mixInto(Audio& dst, const Audio& src, int offset, double gain)
{
    for (size_t i = 0; i < src.size(); ++i)
    {
        // The wider type keeps the sum from overflowing; a negative offset drops the first frames
        // of src.
        const auto at = static_cast<long long>(offset) + static_cast<long long>(i);
        if (at < 0)
            continue;
        if (at >= static_cast<long long>(dst.size()))
            return;
        dst[static_cast<size_t>(at)] += static_cast<float>(gain * src[i]);
    }
}

void finish(Audio& audio, double peakDb, double fadeSeconds)
{
    if (audio.empty())
        return;

    // One-pole DC blocker.
    const double r = 1.0 - twoPi * dcCornerHz / rate;
    double lastIn = 0.0, lastOut = 0.0;
    for (auto& v : audio)
    {
        // One NaN would otherwise stay in lastOut and spoil the rest of the sound.
        const double x = std::isfinite(v) ? v : 0.0;
        lastOut = x - lastIn + r * lastOut;
        lastIn = x;
        v = static_cast<float>(lastOut);
    }

    const auto frames = static_cast<int>(audio.size());
    const int fade = std::min(frames, framesFor(fadeSeconds));
    for (int i = 0; i < fade; ++i)
    {
        // The last weight is 0, so the sound ends at zero.
        const double w = 0.5 * (1.0 + std::cos(pi * (i + 1) / fade));
        audio[static_cast<size_t>(frames - fade + i)] *= static_cast<float>(w);
    }

    // Measured after the blocker and the fade, since both can change the peak. Silence is left as
    // it is, which avoids a division by zero.
    const double peak = peakOf(audio);
    if (peak <= 0.0)
        return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (auto& v : audio)
        v = static_cast<float>(v * gain);
}

} // namespace zarvo::synth
