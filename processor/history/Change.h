#pragma once
#include "processor/history/Snapshot.h"
#include <cstdint>
#include <juce_core/juce_core.h>
#include <vector>

class ZarvoProcessor;

namespace zarvo
{
// What one undoable step changed: only the items whose value differs between
// the snapshot before it and the one after it, each with both values, so the
// step goes back and forth without keeping whole snapshots.
struct Change
{
    template <typename T>
    struct Item
    {
        int index; // parameter index, word index, pattern, mute index, or pad * numLayers + layer
        T before, after;
    };

    juce::String label;
    std::vector<Item<float>> params;
    std::vector<Item<std::uint32_t>> words;
    std::vector<Item<std::int32_t>> lengths;
    std::vector<Item<std::uint8_t>> mutes;
    std::vector<Item<juce::StringArray>> files;
    std::vector<Item<juce::String>> breakPath; // at most one
    std::vector<Item<juce::String>> kitName;   // at most one
    std::vector<Item<int>> program;            // at most one

    static Change between(const Snapshot& before, const Snapshot& after, const juce::String& label);
    bool isEmpty() const;
    bool onlyParams() const;
    // Takes a later change's params on top of this one's (both must be params only);
    // items that came back to where they started drop out.
    void absorb(const Change& later);
    // Message thread: puts the processor where the step started (forward = false)
    // or where it ended. Parameters change as host gestures; every step word,
    // length and mute is one atomic store; pad files go through the loader.
    void apply(ZarvoProcessor& processor, bool forward) const;
};
} // namespace zarvo
