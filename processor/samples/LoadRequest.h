#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{

// Most files one folder load puts on a pad.
inline constexpr int maxFilesPerPad = 128;

struct LoadRequest
{
    juce::StringArray files; // full paths, ready for loadPad
    int audioFilesFound = 0; // before the cut to maxFilesPerPad
};

// What loading a file or a folder onto a pad asks for: a folder's audio files
// (not recursive, case-blind path order, the first 128), or one file, with its
// Drumforge layers and round robins when allTakes is on. Empty when nothing
// passes the audio-file filter.
LoadRequest requestFor(const juce::File& fileOrFolder, bool allTakes);

} // namespace zarvo
