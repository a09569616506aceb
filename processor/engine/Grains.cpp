#include "processor/engine/Engine.h"
#include "processor/engine/GrainCloud.h"
#include "processor/engine/VoiceShape.h"
#include "processor/samples/Sample.h"
#include "processor/state/Divisions.h"
#include <algorithm>
#include <cmath>

namespace zv
{

namespace
{
constexpr int shortestGrain = 64;         // samples
constexpr double wholeSampleSlack = 1e-3; // a size held in float lands a hair below whole samples
constexpr double minDensity = 1.0;        // grains per second
constexpr double intervalLow = 0.85;      // a grain comes 0.85..1.15 of the interval after the last
constexpr double intervalScatter = 0.3;
constexpr double sprayReach = 0.25; // full spray moves a start by a quarter of the sample
constexpr double pi = 3.14159265358979323846;
constexpr double quarterPi = pi / 4.0;
constexpr double sqrt2 = 1.41421356237309504880;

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

void Engine::tickGrainClock(Voice& v, GrainRun& cloud, int at, double readPosition, double rate) noexcept
{
    v.grainClock -= 1.0;
    if (v.grainClock <= 0.0)
    {
        v.grainClock += (intervalLow + intervalScatter * static_cast<double>(uniform())) * grainInterval();
        startGrain(v, cloud, at, readPosition, rate);
    }
}

void Engine::startGrain(Voice& v, GrainRun& cloud, int at, double readPosition, double rate) noexcept
{
    // Grains that ended before this sample give their slots back first.
    cloud.sumTo(v, *v.sample, at, *leanReads);
    int k = 0;
    while (k < grainsPerVoice && v.grains[k].active)
        ++k;
    if (k == grainsPerVoice)
        return;

    // The draws come in a fixed order: spray, direction, pitch (only with a range), pan.
    const int frames = v.sample->numFrames();
    const double lastStart = std::max(static_cast<double>(frames - 2), 0.0);
    const double offset = static_cast<double>(bipolar(uniform())) * frames * params.grainSpray * sprayReach;

    Grain& g = v.grains[k];
    g.active = true;
    g.age = 0;
    g.length = grainLength();
    g.position = std::clamp(readPosition + offset, 0.0, lastStart);
    g.reverse = uniform() < params.grainReverse;

    float semitones = 0.0f;
    if (params.grainPitch > 0.0f)
        semitones = params.grainPitch * bipolar(uniform());
    g.rate = semitoneRatio(semitones) * rate;

    const double angle = (static_cast<double>(bipolar(uniform())) * params.grainStereo + 1.0) * quarterPi;
    g.panLeft = static_cast<float>(std::cos(angle) * sqrt2);
    g.panRight = static_cast<float>(std::sin(angle) * sqrt2);
    cloud.endAt[k] = at + g.length;
}

} // namespace zv
