#pragma once
#include <algorithm>
#include <cstdint>

// A step is one 32-bit word, so the audio thread reads it in one atomic load:
//   bits 0-6   velocity 1..127 (0 = the step plays nothing)
//   bit  7     reverse: the reversed sound ends on the step
//   bits 8-14  pitch offset in semitones + 64 (-24..+24)
//   bits 15-16 ratchet: number of hits - 1
//   bits 17-23 probability in percent (0..100)
//   bits 24-30 micro shift in hundredths of a step + 64 (-50..+50)
//   bit  31    always 0

namespace zarvo
{

namespace stepField
{
inline constexpr int velocityShift = 0, reverseShift = 7, pitchShift = 8, ratchetShift = 15,
                     probabilityShift = 17, microShift = 24;
inline constexpr std::uint32_t sevenBits = 0x7Fu, twoBits = 0x3u;
inline constexpr std::uint32_t velocityMask = sevenBits << velocityShift;
inline constexpr std::uint32_t reverseMask = 1u << reverseShift;
inline constexpr std::uint32_t pitchMask = sevenBits << pitchShift;
inline constexpr std::uint32_t ratchetMask = twoBits << ratchetShift;
inline constexpr std::uint32_t probabilityMask = sevenBits << probabilityShift;
inline constexpr std::uint32_t microMask = sevenBits << microShift;
inline constexpr std::uint32_t usedBits = 0x7FFFFFFFu;

inline constexpr int centre = 64; // stored value of a zero pitch or micro offset
inline constexpr int maxVelocity = 127;
inline constexpr int maxProbability = 100;
inline constexpr int maxPitch = 24;
inline constexpr int maxMicro = 50;
inline constexpr int maxRatchet = 4;
} // namespace stepField

// Readers. Pitch and micro come back as signed offsets exactly as stored, even
// when a word from elsewhere lies outside the editing limits.
constexpr int stepVelocity(std::uint32_t w)
{
    return static_cast<int>((w & stepField::velocityMask) >> stepField::velocityShift);
}
constexpr bool stepReverse(std::uint32_t w)
{
    return (w & stepField::reverseMask) != 0;
}
constexpr int stepPitch(std::uint32_t w)
{
    return static_cast<int>((w & stepField::pitchMask) >> stepField::pitchShift) - stepField::centre;
}
constexpr int stepRatchet(std::uint32_t w) // number of hits, 1..4
{
    return static_cast<int>((w & stepField::ratchetMask) >> stepField::ratchetShift) + 1;
}
constexpr int stepProbability(std::uint32_t w)
{
    return static_cast<int>((w & stepField::probabilityMask) >> stepField::probabilityShift);
}
constexpr int stepMicro(std::uint32_t w)
{
    return static_cast<int>((w & stepField::microMask) >> stepField::microShift) - stepField::centre;
}
constexpr bool stepIsOn(std::uint32_t w)
{
    return stepVelocity(w) != 0;
}

namespace detail
{
constexpr std::uint32_t place(std::uint32_t w, std::uint32_t mask, int shift, int value)
{
    return (w & ~mask) | ((static_cast<std::uint32_t>(value) << shift) & mask);
}
} // namespace detail

// Brings probability, pitch and micro shift within their editing limits and
// clears the unused top bit; velocity, reverse and ratchet stay as they are.
constexpr std::uint32_t limitStep(std::uint32_t w)
{
    using namespace stepField;
    w &= usedBits;
    w = detail::place(w, probabilityMask, probabilityShift, std::min(stepProbability(w), maxProbability));
    w = detail::place(w, pitchMask, pitchShift, std::clamp(stepPitch(w), -maxPitch, maxPitch) + centre);
    w = detail::place(w, microMask, microShift, std::clamp(stepMicro(w), -maxMicro, maxMicro) + centre);
    return w;
}

// Writers: each changes one field, keeps the others and returns a word within the limits.
constexpr std::uint32_t withVelocity(std::uint32_t w, int velocity)
{
    using namespace stepField;
    return limitStep(detail::place(w, velocityMask, velocityShift, std::clamp(velocity, 0, maxVelocity)));
}
constexpr std::uint32_t withReverse(std::uint32_t w, bool reverse)
{
    return limitStep(reverse ? (w | stepField::reverseMask) : (w & ~stepField::reverseMask));
}
constexpr std::uint32_t withPitch(std::uint32_t w, int semitones)
{
    using namespace stepField;
    return limitStep(
        detail::place(w, pitchMask, pitchShift, std::clamp(semitones, -maxPitch, maxPitch) + centre));
}
constexpr std::uint32_t withRatchet(std::uint32_t w, int hits)
{
    using namespace stepField;
    return limitStep(detail::place(w, ratchetMask, ratchetShift, std::clamp(hits, 1, maxRatchet) - 1));
}
constexpr std::uint32_t withProbability(std::uint32_t w, int percent)
{
    using namespace stepField;
    return limitStep(
        detail::place(w, probabilityMask, probabilityShift, std::clamp(percent, 0, maxProbability)));
}
constexpr std::uint32_t withMicro(std::uint32_t w, int hundredths)
{
    using namespace stepField;
    return limitStep(
        detail::place(w, microMask, microShift, std::clamp(hundredths, -maxMicro, maxMicro) + centre));
}

// A step with the given fields; the defaults are those of a step switched on
// from the step grid (no pitch, no micro shift, one hit, always plays).
constexpr std::uint32_t makeStep(int velocity, int probability = stepField::maxProbability,
                                 int ratchetHits = 1, bool reverse = false, int pitch = 0, int micro = 0)
{
    std::uint32_t w = static_cast<std::uint32_t>(stepField::centre) << stepField::pitchShift |
                      static_cast<std::uint32_t>(stepField::centre) << stepField::microShift;
    w = withVelocity(w, velocity);
    w = withProbability(w, probability);
    w = withRatchet(w, ratchetHits);
    w = withReverse(w, reverse);
    w = withPitch(w, pitch);
    return withMicro(w, micro);
}

inline constexpr int gridVelocity = 100;
// The word a step gets when it is switched on from the step grid.
inline constexpr std::uint32_t gridStepWord = makeStep(gridVelocity);
static_assert(gridStepWord == 0x40C84064u, "step word layout");

} // namespace zarvo
