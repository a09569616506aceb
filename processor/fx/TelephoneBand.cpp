/*
 * Runs a stereo block in place through a high-pass and then a low-pass, with separate filter state
 * for left and right. The gains are worked out once per process() call from the rate prepare()
 * stored, and the states carry over between calls.
 */
#include "processor/fx/TelephoneBand.h"
#include "processor/engine/Svf.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double pi = 3.141592653589793;
constexpr double maxCutoffRatio = 0.45;
constexpr float highPassDamping = 1.2f;
constexpr float lowPassDamping = 1.1f;

float prewarp(float hz, double rate) noexcept
{
    // The cap keeps the angle below pi/2, where the tangent has no bound: at 48 kHz a 1 kHz
    // cut-off gives about 0.0655, and 21.6 kHz or more gives about 6.31.
    return static_cast<float>(std::tan(pi * std::min(static_cast<double>(hz), maxCutoffRatio * rate) / rate));
}
} // namespace

void TelephoneBand::prepare(double sampleRate) noexcept
{
    rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    reset();
}

void TelephoneBand::reset() noexcept
{
    highL = highR = lowL = lowR = State{};
}

void TelephoneBand::process(float* left, float* right, int n, float lowHz, float highHz) noexcept
{
    // A stage that is off leaves its state untouched, so heldPeak() still counts it.
    const bool highPass = lowHz > highPassFloorHz;
    const bool lowPass = highHz < lowPassCeilingHz;
    const pm::SvfGains hp = pm::svfGains(prewarp(lowHz, rate), highPassDamping);
    const pm::SvfGains lp = pm::svfGains(prewarp(highHz, rate), lowPassDamping);

    for (int i = 0; i < n; ++i)
    {
        float l = left[i];
        float r = right[i];
        if (highPass)
        {
            l = pm::svfHighPass(l, highL.s1, highL.s2, hp, highPassDamping);
            r = pm::svfHighPass(r, highR.s1, highR.s2, hp, highPassDamping);
        }
        if (lowPass)
        {
            l = pm::svfLowPass(l, lowL.s1, lowL.s2, lp);
            r = pm::svfLowPass(r, lowR.s1, lowR.s2, lp);
        }
        left[i] = l;
        right[i] = r;
    }
}

float TelephoneBand::heldPeak() const noexcept
{
    float peak = 0.0f;
    for (const auto* s : {&highL, &highR, &lowL, &lowR})
        peak = std::max({peak, std::fabs(s->s1), std::fabs(s->s2)});
    return peak;
}

} // namespace zarvo
