#include "processor/engine/Engine.h"
#include "processor/engine/VoiceShape.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>

namespace zv
{

namespace
{
constexpr int sourceSynth808 = 1;
constexpr float layeredVelocityDepth = 0.45f; // level range a velocity-layered pad keeps
constexpr float velocityCurveGain = 1.3f;
constexpr float maxVelocityGain = 1.3f;
constexpr float minGlideSeconds = 0.0005f;
constexpr float glideRestartLevel = 0.35f; // a glide below this level starts the sound again
constexpr float glideClickShare = 0.5f;    // a gliding 808 clicks at half strength
constexpr double chokeReleaseSeconds = 0.008;
constexpr int firstChokeGroup = 1;
constexpr int lastChokeGroup = 4;
constexpr float minAttackSeconds = 0.0003f;
constexpr float minReverseAttackSeconds = 0.004f;
constexpr float decayForeverFrom = 9.99f;   // seconds
constexpr float decayToTimeConstant = 6.9f; // ln(1000): the set time is the fall by 60 dB
constexpr float minDecayConstant = 0.0001f; // seconds
constexpr float lowPassOffFrom = 19500.0f;  // Hz
constexpr float highPassOffUpTo = 22.0f;    // Hz
constexpr float minFilterHz = 10.0f;
constexpr double maxFilterShare = 0.45; // of the sample rate
constexpr float maxResonance = 1.0f;
constexpr float openDamping = 2.0f;
constexpr float resonanceDepth = 1.9f;
constexpr float maxStartShare = 0.95f;
constexpr float minLayer2Level = 0.001f;
constexpr float minFlash = 0.25f;
constexpr float previewGain = 0.9f;
constexpr float previewAttackSeconds = 0.001f;
constexpr double previewMaxSeconds = 12.0;
constexpr double longestWait = 1.0e15; // samples; a lead beyond this is broken data
constexpr double pi = 3.14159265358979323846;
constexpr double quarterPi = pi / 4.0;
constexpr double sqrt2 = 1.41421356237309504880;

// A length in output samples for the voice's limit; never negative.
std::int64_t lengthInSamples(double samples) noexcept
{
    constexpr double longest = 1.0e15;
    if (!(samples > 0.0))
        return 0;
    if (samples >= longest)
        return unlimitedLength;
    return static_cast<std::int64_t>(std::llround(samples));
}

// Prewarped coefficient of a state-variable filter at this frequency.
float filterCoefficient(float hz, double sampleRate) noexcept
{
    const double f =
        std::clamp(static_cast<double>(hz), static_cast<double>(minFilterHz), maxFilterShare * sampleRate);
    return static_cast<float>(std::tan(pi * f / sampleRate));
}

double sampleRateRatio(const Sample& s, double engineRate) noexcept
{
    return s.sampleRate > 0.0 ? s.sampleRate / engineRate : 1.0;
}
} // namespace

float Engine::velocityGain(int pad, float velocity) const noexcept
{
    const PadParams& p = pads[static_cast<size_t>(pad)];
    const SampleSet* set = ownSets[static_cast<size_t>(pad)][0];
    const bool layered = p.source != sourceSynth808 && set != nullptr && set->layers.size() >= 2;
    const float sens = p.velSens;
    const float g = layered ? 1.0f - layeredVelocityDepth * sens * (1.0f - velocity)
                            : (1.0f - sens) + velocityCurveGain * sens * velocity * velocity;
    return std::min(g, maxVelocityGain) * p.gain;
}

// While glide is on the pad is monophonic: a new hit moves the sounding voice to
// the new pitch, gliding from wherever its pitch is now.
bool Engine::glideSoundingVoice(const Trigger& t, float pitch, float gain) noexcept
{
    const PadParams& pad = pads[static_cast<size_t>(t.pad)];
    for (auto& v : voices)
    {
        if (!v.active || v.pad != t.pad || v.releasing || v.reverse)
            continue;

        // The pitch envelope and the bend go on being added on top of the glide,
        // so only the voice's own pitch and its unfinished glide are carried over.
        const float from = v.pitch + remainingGlide(v);

        if (envelopeAt(v, sampleRate) < glideRestartLevel)
        {
            v.age = 0;
            if (!v.is808 && v.sample != nullptr)
            {
                v.position = v.start;
                if (v.sample2 != nullptr)
                    v.position2 = std::min(v.start * layerRateRatio(*v.sample, *v.sample2),
                                           static_cast<double>(v.sample2->numFrames() - 1));
                v.grainReadPosition = v.start;
                v.grainAmount = pad.gran;
            }
        }

        v.pitchCountdown = 0;
        v.pitch = pitch;
        v.glideOffset = from - pitch;
        v.glideTime = pad.glide;
        v.glideElapsed = 0.0f;
        v.velocity = t.velocity;
        v.gain = gain;
        v.note = t.note;
        if (v.is808)
            v.click = pad.start * glideClickShare;
        return true;
    }
    return false;
}

void Engine::chokeGroup(int group) noexcept
{
    if (group < firstChokeGroup || group > lastChokeGroup)
        return;
    for (auto& v : voices)
        if (v.active && !v.releasing && v.pad >= 0 && v.pad < numPads &&
            pads[static_cast<size_t>(v.pad)].choke == group)
            releaseVoice(v, chokeReleaseSeconds);
}

void Engine::startPad(const Trigger& t) noexcept
{
    const auto padIndex = static_cast<size_t>(t.pad);
    const PadParams& pad = pads[padIndex];
    if (pad.mute)
        return;

    const float gain = velocityGain(t.pad, t.velocity);
    const float pitch = static_cast<float>(t.pitch) + pad.tune;
    const float flash = std::max(t.velocity, minFlash);

    if (pad.glide > minGlideSeconds && !t.reverse && glideSoundingVoice(t, pitch, gain))
    {
        padFlash[padIndex].store(flash, std::memory_order_relaxed);
        if (!t.repeat)
            runRepeatGenerator(t);
        return;
    }

    // Pick what to play before taking a slot, so a hit that plays nothing never
    // steals a sounding voice.
    const bool is808 = pad.source == sourceSynth808;
    const Sample* main = nullptr;
    const Sample* second = nullptr;
    if (!is808)
    {
        if (t.lateStart && t.heldGeneration == setGeneration[padIndex])
        {
            main = t.heldMain;
            second = t.heldSecond;
        }
        else
        {
            main = chooseSample(ownSets[padIndex][0], t.pad, 0, t.velocity);
            if (main != nullptr && pad.layer2 > minLayer2Level)
                second = chooseSample(ownSets[padIndex][1], t.pad, 1, t.velocity);
        }
        if (main != nullptr && startLaterWhenShort(t, *main, second))
            return;
    }

    chokeGroup(pad.choke);
    if (!is808 && main == nullptr)
    {
        if (!t.repeat)
            runRepeatGenerator(t);
        return;
    }

    Voice& v = freeVoice();
    v = Voice{};
    v.active = true;
    v.pad = t.pad;
    v.note = t.note;
    v.velocity = t.velocity;
    v.is808 = is808;
    v.maxLength = unlimitedLength;
    v.gain = gain;

    const double angle = (std::clamp(pad.pan + t.pan, -1.0f, 1.0f) + 1.0) * quarterPi;
    v.panLeft = static_cast<float>(std::cos(angle) * sqrt2);
    v.panRight = static_cast<float>(std::sin(angle) * sqrt2);

    v.pitch = pitch;
    v.attack = std::max(pad.attack, minAttackSeconds);
    v.decay =
        pad.decay < decayForeverFrom ? std::max(pad.decay / decayToTimeConstant, minDecayConstant) : noDecay;

    v.sendDist = pad.dist;
    v.sendReverb = pad.reverb;
    v.sendDelay = pad.delay;
    v.toLofi = pad.toLofi;

    v.lpOn = pad.cutoff < lowPassOffFrom;
    v.hpOn = pad.highPass > highPassOffUpTo;
    v.lpCoef = filterCoefficient(pad.cutoff, sampleRate);
    v.hpCoef = filterCoefficient(pad.highPass, sampleRate);
    v.lpDamping = pad.resonance < 0.0f ? openDamping
                                       : openDamping - resonanceDepth * std::min(pad.resonance, maxResonance);

    if (is808)
    {
        v.click = pad.start;
        v.phase = 0.0;
        if (t.reverse)
        {
            // The oscillator has no direction: a reverse only ends it on time.
            v.reverse = true;
            v.maxLength = lengthInSamples(t.reverseLength);
        }
    }
    else
    {
        placeSampleVoice(v, t, *main, second);
    }

    padFlash[padIndex].store(flash, std::memory_order_relaxed);
    if (!t.repeat)
        runRepeatGenerator(t);
}

bool Engine::startLaterWhenShort(const Trigger& t, const Sample& main, const Sample* second) noexcept
{
    if (!t.reverse || t.lateStart)
        return false;
    const PadParams& pad = pads[static_cast<size_t>(t.pad)];
    const double s =
        pad.start > 0.0f ? std::min(pad.start, maxStartShare) * static_cast<double>(main.numFrames()) : 0.0;
    const double available = std::max(static_cast<double>(main.numFrames() - 1) - s, 0.0);
    const double speed =
        semitoneRatio(static_cast<float>(t.pitch) + pad.tune) * sampleRateRatio(main, sampleRate);
    const double travel = available / speed;
    // The sound should end when the trigger's lead is over; a sample that
    // travels for less than the lead waits out the difference first.
    const double lacking = std::floor(t.reverseLength - travel);
    if (!(lacking >= 1.0 && lacking < longestWait))
        return false;
    const auto wait = static_cast<std::int64_t>(lacking);

    Trigger later = t;
    later.time = std::max(t.time, clock) + wait;
    later.reverseLength = t.reverseLength - static_cast<double>(wait);
    later.live = false;
    later.lateStart = true;
    later.heldMain = &main;
    later.heldSecond = second;
    later.heldGeneration = setGeneration[static_cast<size_t>(t.pad)];
    // A full queue plays it now, ending early, rather than not at all.
    return queueTrigger(later);
}

void Engine::placeSampleVoice(Voice& v, const Trigger& t, const Sample& main, const Sample* second) noexcept
{
    const PadParams& pad = pads[static_cast<size_t>(t.pad)];
    const double last = static_cast<double>(main.numFrames() - 1);

    v.sample = &main;
    v.sample2 = second;
    v.layer2Gain = second != nullptr ? pad.layer2 : 0.0f;
    v.baseRate = sampleRateRatio(main, sampleRate);
    v.rate = v.baseRate;

    const double s =
        pad.start > 0.0f ? std::min(pad.start, maxStartShare) * static_cast<double>(main.numFrames()) : 0.0;
    v.start = s;
    v.end = last;
    v.reverse = t.reverse || pad.reverse;

    if (t.reverse)
    {
        // Starts as far into the sample as it will travel in reverseLength samples,
        // so it reaches the start point exactly when its time is up.
        const double consumed = semitoneRatio(v.pitch) * v.baseRate * std::max(t.reverseLength, 0.0);
        v.position = s + std::min(std::max(last - s, 0.0), consumed);
        v.end = s;
        v.maxLength = lengthInSamples(t.reverseLength);
        v.attack = std::max(v.attack, minReverseAttackSeconds);
    }
    else if (pad.reverse)
    {
        v.position = last;
        v.end = s;
    }
    else
    {
        v.position = s;
    }

    if (second != nullptr)
    {
        // Both layers run through the same stretch of time; reversed they share their ends.
        const double last2 = static_cast<double>(second->numFrames() - 1);
        const double ratio = layerRateRatio(main, *second);
        v.position2 =
            v.reverse ? std::max(0.0, last2 - (last - v.position) * ratio) : std::min(s * ratio, last2);
    }

    v.grainReadPosition = v.position;
    v.grainAmount = pad.gran;
    v.grainClock = 0.0;
}

void Engine::startPreview(const Sample& s) noexcept
{
    if (s.isEmpty())
        return;

    Voice& v = freeVoice();
    v = Voice{};
    v.active = true;
    v.pad = previewPad;
    v.note = -1;
    v.velocity = 1.0f;
    v.sample = &s;
    v.position = 0.0;
    v.start = 0.0;
    v.end = static_cast<double>(s.numFrames() - 1);
    v.baseRate = sampleRateRatio(s, sampleRate);
    v.rate = v.baseRate;
    v.gain = previewGain;
    v.panLeft = 1.0f;
    v.panRight = 1.0f;
    v.attack = previewAttackSeconds;
    v.decay = noDecay;
    v.toLofi = false;
    v.maxLength = lengthInSamples(previewMaxSeconds * sampleRate);
}

} // namespace zv
