#pragma once
#include "processor/PluginProcessor.h"
#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// The small level bars of the pad grid: one at the right edge of each pad
// that leaves through its own output, since the main meters do not hear it.
// Message thread only; the levels come from the engine's pad-bus peaks.
struct PadOutputLevels
{
    static constexpr float floorDb = -48.0f; // an empty bar
    static constexpr float visibleStep = 0.02f;

    // Takes the engine's levels; true when a bar moved visibly.
    bool follow(const ZarvoProcessor& processor);
    void paint(juce::Graphics& g, const ZarvoProcessor& processor, int pad, juce::Rectangle<int> cell) const;
    // The bar's height share (0..1) for a peak.
    static float share(float peak);

    std::array<float, zv::numPads> shown{};
};
