#pragma once
#include <array>
#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>

namespace zarvo
{

// Tells the audio thread which pads' parameters changed since it last read
// them, so the block snapshot reads a pad's 26 values only after a change.
// The tree stores a new raw value before it calls its listeners, so a pad
// marked changed has its new values in place when the mark is taken. Written
// by whichever thread sets a parameter, taken by the audio thread.
class PadParamWatch
{
public:
    explicit PadParamWatch(juce::AudioProcessorValueTreeState& tree);
    ~PadParamWatch();

    // True once after any change of one of the pad's parameters; true for
    // every pad at first, so the first block reads them all.
    bool takeChanged(int pad) noexcept;

private:
    struct PadListener : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged(const juce::String&, float) override;
        std::atomic<bool> changed{true};
    };

    juce::AudioProcessorValueTreeState& tree;
    std::array<PadListener, 16> listeners;

    JUCE_DECLARE_NON_COPYABLE(PadParamWatch)
};

} // namespace zarvo
