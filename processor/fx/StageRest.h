#pragma once
#include <cstdint>
#include <juce_audio_basics/juce_audio_basics.h>

namespace zarvo
{

// How far a resting stage's output may lie from a running one's, of full
// scale. The Airwindows records feed near-silent input with noise at about
// -150 dB, so on silence they ring at a floor that resting replaces with
// exact silence; a stage may rest only where that floor, as it reaches the
// mix, stays within restFloor.
inline constexpr float restBound = 1e-7f;
inline constexpr float restFloor = 0.8f * restBound;

// True when the first n samples of both channels are exact digital silence
// (either sign of zero).
bool isSilent(const float* left, const float* right, int n) noexcept;

// Largest magnitude among the first n samples of both channels.
float peakOf(const float* left, const float* right, int n) noexcept;

// Moves a linear smoother on by n samples exactly as n calls to
// getNextValue() would, without looping once it has arrived.
inline void advanceSmoother(juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& value,
                            int n) noexcept
{
    for (int i = 0; i < n && value.isSmoothing(); ++i)
        value.getNextValue();
}

// Whether a stage may stop working while it is at rest. A stage that is
// made to run always gives the reference its skipping is measured against.
class RestGate
{
public:
    void allowSkipping(bool allowed) noexcept { skipping = allowed; }
    bool skippingAllowed() const noexcept { return skipping; }

    // Counts the frames a stage has spent below its floor; any frame above
    // it starts the count again.
    void noteQuiet(bool quiet, int n) noexcept { quietFrames = quiet ? quietFrames + n : 0; }
    bool quietFor(std::int64_t frames) const noexcept { return quietFrames >= frames; }

    bool asleep() const noexcept { return resting; }
    void sleep() noexcept { resting = true; }
    void wake() noexcept
    {
        resting = false;
        quietFrames = 0;
    }

private:
    bool skipping = true;
    bool resting = false;
    std::int64_t quietFrames = 0;
};

} // namespace zarvo
