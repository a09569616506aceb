#pragma once

#include <juce_core/juce_core.h>

namespace zarvo
{

// True for the sample file types that folder scans, drops and sibling searches pick up:
// .wav .aif .aiff .flac .ogg, whatever the case of the extension.
bool isAudioFile(const juce::File& file);

} // namespace zarvo
