#include "processor/engine/Engine.h"
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include "processor/engine/VoiceShape.h"
#include "processor/samples/Sample.h"
#include "processor/state/Divisions.h"
#include <algorithm>
#include <cmath>

namespace zv
{

namespace
{
constexpr int shortestGrain = 64;          // samples
constexpr double wholeSampleSlack = 1e-3;  // a size held in float lands a hair below whole samples
constexpr double minDensity = 1.0;         // grains per second
constexpr double intervalLow = 0.85;       // a grain comes 0.85..1.15 of the interval after the last
constexpr double intervalScatter = 0.3;
constexpr double sprayReach = 0.25;        // full spray moves a start by a quarter of the sample
constexpr float grainLevel = 0.6f;         // so a dense cloud stays near the direct sound's level
constexpr float grainOnlyFrom = 0.999f;    // at this amount the direct sound is not read
constexpr double pi = 3.14159265358979323846;
constexpr double quarterPi = pi / 4.0;
constexpr double sqrt2 = 1.41421356237309504880;

// Both channels at a fractional frame. Away from the edges the four
// neighbours are read directly; near them they repeat the edge frames.
inline void readStereo(const Sample& s, double position, float& left, float& right) noexcept
{
    const int frames = s.numFrames();
    const int i = static_cast<int>(position);
    if (i >= 1 && i + 2 < frames)
    {
        const auto f = static_cast<float>(position - i);
        const float* l = s.left.data() + i;
        const float* r = s.right.data() + i;
        left = pm::hermite4(l[-1], l[0], l[1], l[2], f);
        right = pm::hermite4(r[-1], r[0], r[1], r[2], f);
        return;
    }
    left = pm::readHermite(s.left.data(), frames, position);
    right = pm::readHermite(s.right.data(), frames, position);
}

inline bool hasReached(double position, double end, bool reverse) noexcept
{
    return reverse ? position <= end : position >= end;
}

inline float bipolar(float u) noexcept
{
    return 2.0f * u - 1.0f;
}
} // namespace

double Engine::grainInterval() const noexcept
{
    if (params.grainSync && beatsPerSample > 0.0)
        return zarvo::divisionBeats(params.grainDivision) / beatsPerSample;
    return sampleRate / std::max(static_cast<double>(params.grainDensity), minDensity);
}

int Engine::grainLength() const noexcept
{
    const double samples = static_cast<double>(params.grainSize) * sampleRate + wholeSampleSlack;
    if (!(samples >= static_cast<double>(shortestGrain + 1)))
        return shortestGrain;
    constexpr double longest = 1.0e9;
    return static_cast<int>(std::min(samples, longest));
}

void Engine::startGrain(Voice& v) noexcept
{
    Grain* slot = nullptr;
    for (auto& g : v.grains)
        if (!g.active)
        {
            slot = &g;
            break;
        }
    if (slot == nullptr)
        return;

    // The draws come in a fixed order: spray, direction, pitch (only with a range), pan.
    const int frames = v.sample->numFrames();
    const double lastStart = std::max(static_cast<double>(frames - 2), 0.0);
    const double offset = static_cast<double>(bipolar(uniform())) * frames * params.grainSpray * sprayReach;

    Grain& g = *slot;
    g.active = true;
    g.age = 0;
    g.length = grainLength();
    g.position = std::clamp(v.grainReadPosition + offset, 0.0, lastStart);
    g.reverse = uniform() < params.grainReverse;

    float semitones = 0.0f;
    if (params.grainPitch > 0.0f)
        semitones = params.grainPitch * bipolar(uniform());
    g.rate = semitoneRatio(semitones) * v.rate;

    const double angle = (static_cast<double>(bipolar(uniform())) * params.grainStereo + 1.0) * quarterPi;
    g.panLeft = static_cast<float>(std::cos(angle) * sqrt2);
    g.panRight = static_cast<float>(std::sin(angle) * sqrt2);
}

GrainFrame Engine::renderGrains(Voice& v, bool directFinished) noexcept
{
    GrainFrame out;
    const Sample& sample = *v.sample;
    const double readableEnd = static_cast<double>(sample.numFrames() - 1);

    // Once the read position has run out no new grain starts, so the cloud
    // thins out and the voice can end with its last grain.
    if (!hasReached(v.grainReadPosition, v.end, v.reverse))
    {
        v.grainClock -= 1.0;
        if (v.grainClock <= 0.0)
        {
            v.grainClock += (intervalLow + intervalScatter * static_cast<double>(uniform())) * grainInterval();
            startGrain(v);
        }
    }

    float left = 0.0f;
    float right = 0.0f;
    bool anyActive = false;
    for (auto& g : v.grains)
    {
        if (!g.active)
            continue;
        if (g.position >= 0.0 && g.position < readableEnd)
        {
            float l = 0.0f;
            float r = 0.0f;
            readStereo(sample, g.position, l, r);
            const float w = grainLevel * pm::hannWindow(g.age, g.length);
            left += g.panLeft * w * l;
            right += g.panRight * w * r;
        }
        g.position += g.reverse ? -g.rate : g.rate;
        if (++g.age >= g.length)
            g.active = false;
        else
            anyActive = true;
    }
    out.left = left * v.grainAmount;
    out.right = right * v.grainAmount;

    // The read position follows the voice at the stretch factor and rests at the end.
    v.grainReadPosition += (v.reverse ? -1.0 : 1.0) * static_cast<double>(params.grainStretch) * v.rate;
    if (hasReached(v.grainReadPosition, v.end, v.reverse))
    {
        v.grainReadPosition = v.end;
        out.endsVoice = !anyActive && (directFinished || v.grainAmount >= grainOnlyFrom);
    }
    return out;
}

} // namespace zv
