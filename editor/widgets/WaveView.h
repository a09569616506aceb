#pragma once
#include "processor/samples/Sample.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <utility>
#include <vector>

// A waveform display: one min/max bar per pixel column, the start marker,
// slice lines with the playing slice shaded, a title in a strip along the top
// and an info line in a strip along the bottom, which the waveform keeps
// clear of. The
// KIT page shows the selected pad with it, the LOOP page the break. It has no
// mouse handling. Message thread only.
class WaveView : public juce::Component
{
public:
    static constexpr int margin = 4; // columns start this far from the left edge

    WaveView();

    // The sample to draw (none shows "nessun campione"); a new sample clears the peak cache.
    void setSample(std::shared_ptr<const zv::Sample> newSample);
    // The waveform colour; a new colour clears the peak cache.
    void setColour(juce::Colour newColour);
    // Where playback starts, 0..1 of the sample; the part before it is drawn faint.
    void setStart(float newStart);
    // Draws the columns mirrored, as the sound plays backwards.
    void setReverse(bool shouldReverse);
    // The number of equal slices to mark (0 = none).
    void setSlices(int count);
    // The play position 0..1 whose slice is shaded, or -1 for none.
    void setPlayHead(float position);
    void setTitle(const juce::String& newTitle);
    void setInfo(const juce::String& newInfo);
    // What an empty view says in the middle ("nessun campione" unless set; empty says nothing).
    void setEmptyText(const juce::String& newText);

    const zv::Sample* getSample() const { return sample.get(); }
    juce::Colour getColour() const { return colour; }
    float getStart() const { return start; }
    bool isReversed() const { return reverse; }
    int getSlices() const { return slices; }
    float getPlayHead() const { return playHead; }
    const juce::String& getTitle() const { return title; }
    const juce::String& getInfo() const { return info; }
    const juce::String& getEmptyText() const { return emptyText; }
    // The strips of the texts and the band of the waveform between them, and their faces.
    juce::Rectangle<int> titleArea() const;
    juce::Rectangle<int> infoArea() const;
    juce::Rectangle<int> waveArea() const;
    static juce::Font titleFont();
    static juce::Font infoFont();
    static juce::Font emptyFont();
    // The (minimum, maximum) pairs of the last paint, one per column; empty until drawn.
    const std::vector<std::pair<float, float>>& peakCache() const { return peaks; }
    // Rebuilds the cache for a number of columns (paint does it when the width changed).
    void buildPeaks(int columns);

    void paint(juce::Graphics& g) override;

private:
    std::shared_ptr<const zv::Sample> sample;
    juce::Colour colour;
    std::vector<std::pair<float, float>> peaks;
    float start = 0.0f;
    bool reverse = false;
    int slices = 0;
    float playHead = -1.0f;
    juce::String title, info;
    juce::String emptyText = juce::String::fromUTF8("nessun campione");

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WaveView)
};
