#pragma once
#include "processor/samples/Role.h"
#include <juce_core/juce_core.h>

namespace zarvo
{

// The role of a sound from its name; an 808 pad is always the bass.
Role roleFromName(const juce::String& name, bool is808);

} // namespace zarvo
