#include "processor/engine/Engine.h"
#include "processor/engine/Interpolation.h"
#include "processor/engine/Svf.h"
#include "processor/engine/VoiceShape.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace zv
{

namespace
{
constexpr double twoPi = 6.28318530717958647692;
constexpr int pitchUpdateInterval = 8; // samples between pitch updates of a sample voice
constexpr int reverseEndFade = 64;     // samples faded before the length limit of a reversed voice
constexpr double endFadeSamples = 48.0;
constexpr float silentLevel = 0.00005f;
constexpr double silenceGraceSeconds = 0.01; // after the attack, before a quiet voice may end
constexpr double synthBaseHz = 55.0;
constexpr float synthDrive = 1.4f;
constexpr float synthLevel = 0.85f;
constexpr double clickSeconds = 0.006;
constexpr double clickHarmonic = 9.0;
constexpr float grainOnlyFrom = 0.999f; // at this grain amount the direct sound is not read
constexpr float grainsFrom = 0.001f;
constexpr float highPassDamping = 1.4f;
constexpr double minRate = 1e-9;
} // namespace

void Engine::renderVoices(int start, int count) noexcept
{
    if (count <= 0)
        return;
    for (auto& v : voices)
        if (v.active)
            renderVoice(v, start, count);
}

void Engine::renderVoice(Voice& v, int start, int count) noexcept
{
    const bool isPad = v.pad >= 0 && v.pad < numPads;
    const PadParams& pad = pads[static_cast<size_t>(isPad ? v.pad : 0)];
    const float bend = params.pitchBend;
    const double invRate = 1.0 / sampleRate;

    const pm::SvfGains hpGains = pm::svfGains(v.hpCoef, highPassDamping);
    const pm::SvfGains lpGains = pm::svfGains(v.lpCoef, v.lpDamping);

    StereoBus& dry = buses[static_cast<size_t>(v.toLofi ? lofiBus : cleanBus)];
    StereoBus& dist = buses[distBus];
    StereoBus& reverb = buses[reverbBus];
    StereoBus& delay = buses[delayBus];
    const float dryShare = 1.0f - v.sendDist;
    const double direction = v.reverse ? -1.0 : 1.0;
    const bool fadesBeforeLimit = v.reverse && v.pad != previewPad;

    const bool decays = v.decay < noDecay;
    const double decay = v.decay;
    const double decayStep = decays ? std::exp(-invRate / decay) : 1.0;
    double decayLevel = 1.0;
    bool decayRunning = false;

    // The 808's phase step, worked out again only when its pitch moves.
    float synthSemitones = std::numeric_limits<float>::quiet_NaN();
    double synthStep = 0.0;

    // Pads follow their pitch, envelope, glide and the bend; the preview and the break keep their rate.
    auto padSemitones = [&]() noexcept
    { return v.pitch + pitchEnvelopeAt(pad, v.age, sampleRate) + remainingGlide(v) + bend; };

    for (int i = start; i < start + count; ++i)
    {
        const auto at = static_cast<size_t>(i);

        // Pitch: every sample for the 808, every few samples for a sample voice.
        float semitones = 0.0f;
        if (v.is808)
        {
            semitones = padSemitones();
        }
        else
        {
            if (v.pitchCountdown <= 0)
            {
                if (isPad)
                    v.rate = semitoneRatio(padSemitones()) * v.baseRate;
                v.pitchCountdown = pitchUpdateInterval;
            }
            --v.pitchCountdown;
        }

        // Attack, then the decay: exact at its first sample, then one multiply per sample.
        const double t = voiceSeconds(v.age, sampleRate);
        const double attack = v.attack;
        double level = t < attack ? t / attack : 1.0;
        if (decays && t > attack)
        {
            decayLevel = decayRunning ? decayLevel * decayStep : std::exp(-(t - attack) / decay);
            decayRunning = true;
            level *= decayLevel;
        }
        float e = static_cast<float>(level);

        if (v.releasing)
        {
            v.releaseLevel -= v.releaseStep;
            if (v.releaseLevel <= 0.0f)
            {
                v.active = false;
                return;
            }
            e *= v.releaseLevel;
        }

        if (v.maxLength != unlimitedLength)
        {
            if (v.age >= v.maxLength)
            {
                v.active = false;
                return;
            }
            const std::int64_t left = v.maxLength - v.age;
            if (fadesBeforeLimit && left < reverseEndFade)
                e *= static_cast<float>(left) / static_cast<float>(reverseEndFade);
        }

        if (e < silentLevel && t > static_cast<double>(v.attack) + silenceGraceSeconds)
        {
            v.active = false;
            return;
        }

        float left = 0.0f;
        float right = 0.0f;
        if (v.is808)
        {
            if (semitones != synthSemitones)
            {
                synthSemitones = semitones;
                synthStep = synthBaseHz * semitoneRatio(semitones) * invRate;
            }
            v.phase += synthStep;
            v.phase -= std::floor(v.phase);
            const auto cycle = static_cast<float>(twoPi * v.phase);
            float s = std::tanh(std::sin(cycle) * synthDrive) * synthLevel;
            if (t < clickSeconds)
                s += std::sin(static_cast<float>(clickHarmonic) * cycle) *
                     static_cast<float>(1.0 - t / clickSeconds) * v.click;
            left = s;
            right = s;
        }
        else
        {
            if (v.sample == nullptr)
            {
                v.active = false;
                return;
            }
            const Sample& main = *v.sample;
            const bool finished = v.reverse ? v.position <= v.end : v.position >= v.end;

            if (!finished && v.grainAmount < grainOnlyFrom)
            {
                const int frames = main.numFrames();
                left = pm::readHermite(main.left.data(), frames, v.position);
                right = pm::readHermite(main.right.data(), frames, v.position);

                if (v.sample2 != nullptr)
                {
                    const Sample& second = *v.sample2;
                    const int frames2 = second.numFrames();
                    if (v.position2 >= 0.0 && v.position2 < static_cast<double>(frames2 - 1))
                    {
                        left += pm::readHermite(second.left.data(), frames2, v.position2) * v.layer2Gain;
                        right += pm::readHermite(second.right.data(), frames2, v.position2) * v.layer2Gain;
                    }
                    v.position2 += direction * v.rate * layerRateRatio(main, second);
                }

                // The last few samples before the end fade out so a cut sample does not click.
                const double remaining = std::abs(v.position - v.end) / std::max(v.rate, minRate);
                if (remaining < endFadeSamples)
                {
                    const auto fade = static_cast<float>(remaining / endFadeSamples);
                    left *= fade;
                    right *= fade;
                }

                const float direct = 1.0f - v.grainAmount;
                left *= direct;
                right *= direct;
            }

            if (v.grainAmount > grainsFrom)
            {
                const GrainFrame cloud = renderGrains(v, finished);
                if (cloud.endsVoice)
                {
                    v.active = false;
                    return;
                }
                left += cloud.left;
                right += cloud.right;
            }
            else if (finished)
            {
                v.active = false;
                return;
            }

            v.position += direction * v.rate;
        }

        const float a = e * v.gain;
        left *= a;
        right *= a;

        if (v.hpOn)
        {
            left = pm::svfHighPass(left, v.highPass.s1[0], v.highPass.s2[0], hpGains, highPassDamping);
            right = pm::svfHighPass(right, v.highPass.s1[1], v.highPass.s2[1], hpGains, highPassDamping);
        }
        if (v.lpOn)
        {
            left = pm::svfLowPass(left, v.lowPass.s1[0], v.lowPass.s2[0], lpGains);
            right = pm::svfLowPass(right, v.lowPass.s1[1], v.lowPass.s2[1], lpGains);
        }

        const float outLeft = v.panLeft * left;
        const float outRight = v.panRight * right;
        // A voice driven into non-finite values is cut rather than let through.
        if (!std::isfinite(outLeft) || !std::isfinite(outRight))
        {
            v.active = false;
            return;
        }

        dry.left[at] += dryShare * outLeft;
        dry.right[at] += dryShare * outRight;
        if (v.sendDist > 0.0f)
        {
            dist.left[at] += v.sendDist * outLeft;
            dist.right[at] += v.sendDist * outRight;
        }
        if (v.sendReverb > 0.0f)
        {
            reverb.left[at] += v.sendReverb * outLeft;
            reverb.right[at] += v.sendReverb * outRight;
        }
        if (v.sendDelay > 0.0f)
        {
            delay.left[at] += v.sendDelay * outLeft;
            delay.right[at] += v.sendDelay * outRight;
        }

        ++v.age;
        if (v.glideElapsed < v.glideTime)
            v.glideElapsed += static_cast<float>(invRate);
    }
}

} // namespace zv
