#pragma once

#include <juce_core/juce_core.h>

namespace zarvo
{

// True when the path names an ordinary file (after following links). A FIFO, a device or a
// socket is not one: opening a FIFO for reading waits for a writer that may never come, so the
// loader asks this before it opens anything.
bool isRegularFile(const juce::File& file);

} // namespace zarvo
