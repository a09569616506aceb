#include "processor/fx/Crackle.h"
#include <cmath>

namespace pm
{

namespace
{
constexpr double decaySeconds = 0.00025;
constexpr float baseChance = 2.0f;    // crackles per second at the smallest amount
constexpr float chanceSpread = 60.0f; // further crackles per second times amount squared
constexpr float strengthOffset = 0.4f;
constexpr float minimumStrength = 0.02f;
constexpr float strengthSpread = 0.25f;
constexpr float jitterBase = 0.6f;
constexpr float jitterDepth = 0.4f;
constexpr float tiltFollow = 0.35f;
constexpr float tiltDepth = 0.5f;
constexpr float grainLevel = 0.0006f;
constexpr float rightShare = 0.9f;
// A click below this level is over: the decay and the tilt filter stop there
// instead of creeping on through denormal values (some 600 dB below the grain
// noise they are added to, so the output does not change).
constexpr float silentLevel = 1e-30f;
} // namespace

void Crackle::prepare(double sampleRate) noexcept
{
    rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    reset();
}

void Crackle::reset() noexcept
{
    amplitude = 0.0f;
    sign = 1.0f;
    filter = 0.0f;
    noise.reseed();
}

void Crackle::process(float* left, float* right, int n, float amount) noexcept
{
    const auto decay = static_cast<float>(std::exp(-1.0 / (decaySeconds * rate)));
    const auto chance = static_cast<float>((chanceSpread * amount * amount + baseChance) / rate);
    const float strength = amount + strengthOffset;

    for (int i = 0; i < n; ++i)
    {
        if (noise.unit() < chance)
        {
            const float u1 = noise.unit();
            const float u2 = noise.unit();
            amplitude = (minimumStrength + strengthSpread * u1 * u2) * strength;
            sign = noise.unit() < 0.5f ? 1.0f : -1.0f;
        }
        const float v = sign * amplitude * (jitterBase + jitterDepth * (2.0f * noise.unit() - 1.0f));
        amplitude *= decay;
        if (amplitude < silentLevel)
            amplitude = 0.0f;
        filter += (v - filter) * tiltFollow;
        if (std::fabs(filter) < silentLevel)
            filter = 0.0f;
        const float y = v - tiltDepth * filter + grainLevel * amount * (2.0f * noise.unit() - 1.0f);
        left[i] += y;
        right[i] += rightShare * y;
    }
}

} // namespace pm
