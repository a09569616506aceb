#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{

// Why a file the renderer is told to write cannot be written, in one line;
// empty when it can. An existing folder is never a target: the renderer
// refuses it rather than replace it. The folder the file goes in must exist
// and be writable, and an existing file must be writable.
juce::String whyCannotWrite(const juce::File& target);

} // namespace zarvo
