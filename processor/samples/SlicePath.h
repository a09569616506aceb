#pragma once

#include "processor/samples/Sample.h"

#include <memory>
#include <optional>

namespace zarvo
{

// A pad file that stands for one slice of a break: "slice://" + source + "#" + index + "/" + count.
inline constexpr const char* slicePathPrefix = "slice://";

// Slices fade in and out over this time (at most a quarter of the slice) so the cut is not audible.
constexpr double sliceFadeSeconds = 0.002;

struct SliceRef
{
    juce::String source; // path of the whole break
    int index = 0;       // slice number, counted from 0
    int count = 1;       // how many equal slices the break is cut into, at least 1
};

// True when the path begins with the exact, case-sensitive slice prefix.
bool isSlicePath(const juce::String& path);

// Splits a slice path. The source runs up to the last "#"; the index is the integer at the start of
// the tail (0 when there is none), the count the integer after the tail's first "/" (1 when below 2).
// Empty for a path that is no slice path or has no "#".
std::optional<SliceRef> parseSlicePath(const juce::String& path);

juce::String makeSlicePath(const juce::String& source, int index, int count);

// "Fetta " followed by the slice's number counted from 1.
juce::String sliceName(int index);

// Cuts slice index of count equal slices out of source (frames left over at the end belong to no
// slice), fades its edges, names and measures it. Empty when the index is out of range or the slice
// would hold no frames.
std::shared_ptr<zv::Sample> cutSlice(const zv::Sample& source, int index, int count,
                                     const juce::String& slicePath);

} // namespace zarvo
