#pragma once
#include "processor/engine/EngineTypes.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zv
{

// Voice decay constant that stands for "never decays".
inline constexpr float noDecay = 1e9f;
// Pitch envelopes this small (semitones) are switched off.
inline constexpr float pitchEnvThreshold = 0.01f;
inline constexpr float minPitchEnvTime = 0.003f; // seconds
// Transpositions are held to this many semitones either way so the rate stays finite.
inline constexpr float maxSemitones = 120.0f;

inline double voiceSeconds(std::int64_t age, double sampleRate) noexcept
{
    return static_cast<double>(age) / sampleRate;
}

// Semitones the pad's pitch envelope adds at this age.
inline float pitchEnvelopeAt(const PadParams& pad, std::int64_t age, double sampleRate) noexcept
{
    if (!(std::abs(pad.pitchEnv) > pitchEnvThreshold))
        return 0.0f;
    const double t = voiceSeconds(age, sampleRate);
    return static_cast<float>(pad.pitchEnv * std::exp(-t / std::max(static_cast<double>(pad.pitchEnvTime),
                                                                    static_cast<double>(minPitchEnvTime))));
}

// Semitones of a running glide still to go; 0 once the glide time has passed.
inline float remainingGlide(const Voice& v) noexcept
{
    if (!(v.glideTime > v.glideElapsed))
        return 0.0f;
    return v.glideOffset * (1.0f - v.glideElapsed / v.glideTime);
}

// The power of two of a transposition's rate factor, with the transposition held in range.
inline double semitoneExponent(float semitones) noexcept
{
    const float s = std::isfinite(semitones) ? std::clamp(semitones, -maxSemitones, maxSemitones) : 0.0f;
    return static_cast<double>(s) / 12.0;
}

// Playback rate factor for a transposition, with the transposition held in range.
inline double semitoneRatio(float semitones) noexcept
{
    return std::exp2(semitoneExponent(semitones));
}

// Attack and decay of the voice at its age, without any release.
inline float envelopeAt(const Voice& v, double sampleRate) noexcept
{
    const double t = voiceSeconds(v.age, sampleRate);
    const double attack = v.attack;
    double e = t < attack ? t / attack : 1.0;
    if (v.decay < noDecay)
        e *= std::exp(-(t - std::min(attack, t)) / static_cast<double>(v.decay));
    return static_cast<float>(e);
}

// Frames of the second layer per frame of the main sample, so both layers keep time.
inline double layerRateRatio(const Sample& main, const Sample& second) noexcept
{
    return main.sampleRate > 0.0 && second.sampleRate > 0.0 ? second.sampleRate / main.sampleRate : 1.0;
}

} // namespace zv
