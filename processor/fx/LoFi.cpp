/*
 * Degrades a stereo block in place through drive, low-pass with low boost, modulated delay, hiss
 * and width. process() works in runs of up to 64 frames: it shapes the drive and draws noise and
 * modulation for the run first, then the frame loop reads those arrays while updating filters and
 * delay lines. Filters, phases, noise and write position carry over between calls, so prepare()
 * comes first and blocks follow in order.
 */
#include "processor/fx/LoFi.h"
#include "processor/engine/LibraryRuns.h"
#include <algorithm>
#include <cmath>

namespace pm
{

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr float activeThreshold = 0.001f;
constexpr double maxCutoffRatio = 0.45; // cut-offs stay below 0.45 x rate so the filters keep stable
constexpr double warmTopHz = 20000.0;
constexpr double warmSpan = 0.08; // the warmth cut-off falls to 0.08 of the top at full warmth
constexpr double lowBoostHz = 180.0;
constexpr float lowBoostDepth = 0.35f;
constexpr double hissFilterHz = 5000.0;
constexpr float hissLowDb = -78.0f;
constexpr float hissSpanDb = 40.0f;
constexpr float hissFilterWeight = 0.6f;
constexpr double wowHz = 0.47;
constexpr double flutterHz = 6.9;
constexpr float driftStep = 2e-5f;
constexpr double driftWowSpeed = 0.3;
constexpr double baseDelayMs = 5.0;
constexpr double wowDepthMs = 2.2;
constexpr double flutterDepthMs = 0.18;
constexpr double driftDepthMs = 0.8;
constexpr double leftDelayRatio = 0.97; // the left head reads a little ahead of the right
constexpr float dcFollow = 0.0005f;
constexpr float driveShape = 0.05f;

// The result weighs the old state in a one-pole low-pass, so values nearer 1 filter lower: 180 Hz
// at 48000 gives about 0.977. At 44100 the limit is 19845 Hz, so a 20000 Hz request is lowered to
// that.
float onePole(double hz, double rate) noexcept
{
    return static_cast<float>(std::exp(-twoPi * std::min(hz, maxCutoffRatio * rate) / rate));
}

void wrapPhase(double& phase) noexcept
{
    if (phase > 1.0)
        phase -= 1.0;
}

float readDelay(const std::array<float, LoFi::delayLength>& line, int writeIndex,
                double delaySamples) noexcept
{
    // Write index 10 with a delay of 240.5 gives -230.5, which wraps to 7961.5, halfway between
    // cells 7961 and 7962.
    double position = static_cast<double>(writeIndex) - delaySamples;
    while (position < 0.0)
        position += LoFi::delayLength;
    int i0 = static_cast<int>(position);
    // A position a hair below zero can round to exactly 8192 when the length is added, one past
    // the last cell.
    if (i0 >= LoFi::delayLength)
        i0 -= LoFi::delayLength;
    const int i1 = i0 + 1 == LoFi::delayLength ? 0 : i0 + 1;
    const auto frac = static_cast<float>(position - std::floor(position));
    const auto a = line[static_cast<std::size_t>(i0)];
    const auto b = line[static_cast<std::size_t>(i1)];
    return a + (b - a) * frac;
}
} // namespace

LoFi::SineRun LoFi::bestSines() noexcept
{
    // The 808's four-lane sines where the processor has them and they give this library's floats.
    static const SineRun best = []
    {
        __builtin_cpu_init();
        // The order matters: the comparison with the library runs only once the processor is known
        // to have both features.
        const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                          zv::synth::sineRunFmaMatchesLibrary();
        return wide ? &zv::synth::sineRunFma : zv::synth::sineRunLibrary;
    }();
    return best;
}

void LoFi::prepare(double sampleRate) noexcept
{
    rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    reset();
}

void LoFi::reset() noexcept
{
    wowPhase = 0.0;
    flutterPhase = 0.0;
    drift = 0.0f;
    writeIndex = 0;
    chL = Channel{};
    chR = Channel{};
    noise.reseed();
}

void LoFi::stepModulation(double wowStep, double flutterStep) noexcept
{
    // A random walk pulled back to zero: each frame takes one noise draw and loses 0.00004 of the
    // drift, so it forgets over about 25000 frames. The wow step then uses the new drift.
    drift += driftStep * (noise.bipolar() - 2.0f * drift);
    wowPhase += (driftWowSpeed * static_cast<double>(drift) + 1.0) * wowStep;
    flutterPhase += flutterStep;
    wrapPhase(wowPhase);
    wrapPhase(flutterPhase);
}

void LoFi::skipSilence(int n) noexcept
{
    const double wowStep = wowHz / rate;
    const double flutterStep = flutterHz / rate;
    for (int i = 0; i < n; ++i)
    {
        stepModulation(wowStep, flutterStep);
    }
    // Nothing is written to the delay lines, so this suits lines that already hold silence. From
    // 8000, 512 frames lead to 320.
    if (n > 0)
        writeIndex = (writeIndex + n) % delayLength;
}

// Scans both whole delay lines, 16384 samples, so LofiBus::noteQuiet() asks only after the quiet
// time has passed.
float LoFi::heldPeak() const noexcept
{
    float peak = 0.0f;
    for (const auto* c : {&chL, &chR})
    {
        peak = std::max({peak, std::fabs(c->dc), std::fabs(c->low1), std::fabs(c->low2), std::fabs(c->boost),
                         std::fabs(c->hiss)});
        for (const float x : c->delay)
            peak = std::max(peak, std::fabs(x));
    }
    return peak;
}

void LoFi::process(float* left, float* right, int n, const Settings& s) noexcept
{
    const double warmHz = warmTopHz * std::pow(warmSpan, static_cast<double>(s.warm));
    const float a = onePole(warmHz, rate);
    const float b = onePole(lowBoostHz, rate);
    const float boost = lowBoostDepth * s.warm;

    const bool driveOn = s.drive > activeThreshold;
    const float preGain = 5.0f * s.drive + 1.0f;
    // Dividing by half the pre-gain undoes the gain ahead of the tanh, so quiet signals rise only
    // by 1 + 0.15 x drive: drive 0.2 gives pre-gain 2 and post-gain 1.03.
    const float postGain = (0.15f * s.drive + 1.0f) / (0.5f * preGain);

    const float hissLevel =
        s.hiss > activeThreshold ? std::pow(10.0f, (hissSpanDb * s.hiss + hissLowDb) / 20.0f) : 0.0f;
    const float hissCoeff = onePole(hissFilterHz, rate);

    const double wowStep = wowHz / rate;
    const double flutterStep = flutterHz / rate;
    const bool modulate = s.wow > activeThreshold || s.flutter > activeThreshold;
    const double msToSamples = 0.001 * rate;
    const double wow = s.wow;
    const double flutter = s.flutter;

    // The drive's tanh for a whole run of frames at once (it reads the input only).
    constexpr int run = 64;
    float shapedL[run];
    float shapedR[run];
    auto shapeRun = [&](const float* in, float* shaped, int count) noexcept
    {
        for (int j = 0; j < count; ++j)
        {
            // The squared term bends the two polarities differently and leaves a DC offset, which
            // the tracker in tape() subtracts.
            const float t = 0.5f * preGain * in[j];
            shaped[j] = t + driveShape * t * t;
        }
        tanhs(shaped, shaped, count);
    };

    auto tape = [&](Channel& c, float x, float shaped) noexcept
    {
        if (driveOn)
        {
            const float y = shaped * postGain;
            c.dc += (y - c.dc) * dcFollow;
            x = y - c.dc;
        }
        c.low1 = x + (c.low1 - x) * a;
        c.low2 = c.low1 + (c.low2 - c.low1) * a;
        c.boost = x + (c.boost - x) * b;
        return c.low2 + boost * c.boost;
    };

    // The wow and flutter for a run of frames at once: the noise drawn in the
    // frames' own order (the drift's draw, then the hiss pair), the phases
    // stepped, then both sines over the run.
    float hissDrawL[run];
    float hissDrawR[run];
    float driftAt[run];
    float wowTurns[run];
    float flutterTurns[run];
    float wowSines[run];
    float flutterSines[run];
    auto modulationRun = [&](int count) noexcept
    {
        for (int j = 0; j < count; ++j)
        {
            // The phases step even while modulate is false, which keeps them in line with
            // skipSilence().
            stepModulation(wowStep, flutterStep);
            driftAt[j] = drift;
            wowTurns[j] = static_cast<float>(twoPi * wowPhase);
            flutterTurns[j] = static_cast<float>(twoPi * flutterPhase);
            if (hissLevel > 0.0f)
            {
                hissDrawL[j] = noise.bipolar();
                hissDrawR[j] = noise.bipolar();
            }
        }
        if (modulate)
        {
            sines(wowTurns, wowSines, count);
            sines(flutterTurns, flutterSines, count);
        }
    };

    for (int i = 0; i < n; ++i)
    {
        const int inRun = i % run;
        if (inRun == 0)
        {
            const int count = std::min(run, n - i);
            // Shaping has to read the run's input before the frame loop overwrites it with output.
            if (driveOn)
            {
                shapeRun(left + i, shapedL, count);
                shapeRun(right + i, shapedR, count);
            }
            modulationRun(count);
        }

        const float wL = tape(chL, left[i], shapedL[inRun]);
        const float wR = tape(chR, right[i], shapedR[inRun]);
        // The lines are filled even with modulation off, so their history is ready when wow or
        // flutter comes on. Writing before reading makes the delay count from the current frame.
        chL.delay[static_cast<std::size_t>(writeIndex)] = wL;
        chR.delay[static_cast<std::size_t>(writeIndex)] = wR;

        float outL = wL;
        float outR = wR;
        if (modulate)
        {
            // Single-precision sines: their error is far below a thousandth of a sample.
            const double wowSine = wowSines[inRun];
            const double flutterSine = flutterSines[inRun];
            // The constant wow term keeps the sine's swing above the base: at wow 1, without
            // flutter or drift, the delay runs from 5 to 9.4 ms, or 240 to 451 samples at 48000.
            const double delayMs = wowDepthMs * wow * wowSine + flutterDepthMs * flutter * flutterSine +
                                   driftDepthMs * wow * static_cast<double>(driftAt[inRun]) +
                                   wowDepthMs * wow + baseDelayMs;
            const double delay = delayMs * msToSamples;
            outL = readDelay(chL.delay, writeIndex, leftDelayRatio * delay);
            outR = readDelay(chR.delay, writeIndex, delay);
        }
        writeIndex = (writeIndex + 1) % delayLength;

        if (hissLevel > 0.0f)
        {
            const float nL = hissDrawL[inRun];
            const float nR = hissDrawR[inRun];
            chL.hiss = nL + (chL.hiss - nL) * hissCoeff;
            chR.hiss = nR + (chR.hiss - nR) * hissCoeff;
            // Taking away 0.6 of the low-passed noise leaves its lows at 0.4 and its highs nearly
            // whole.
            outL += (nL - hissFilterWeight * chL.hiss) * hissLevel;
            outR += (nR - hissFilterWeight * chR.hiss) * hissLevel;
        }

        // Hiss is already mixed in, so width acts on it too. Width 1.5 turns left 1, right 0 into
        // 1.25 and -0.25.
        const float mid = (outL + outR) * 0.5f;
        const float side = (outL - outR) * 0.5f * s.width;
        left[i] = mid + side;
        right[i] = mid - side;
    }
}

} // namespace pm
