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

} // namespace zarvo
