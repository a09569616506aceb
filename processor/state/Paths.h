#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{

// The folder name that marks where a library's own paths begin.
inline constexpr const char* libraryMarker = "PROGETTI QX/";

// Finds a moved sample again: an existing file stays; a missing one is looked
// up under the library folder by the part of its path after "PROGETTI QX/";
// slice paths resolve their source and keep their suffix. Anything else comes
// back unchanged.
juce::String resolvePath(const juce::String& path, const juce::File& libraryFolder);

// True for text that can stand for a path at all: well-formed UTF-8 of a sane
// length without control characters. State blobs and kit files are outside
// input; anything else in them is dropped before it reaches the file system.
bool isPlausiblePath(const juce::String& text);

} // namespace zarvo
