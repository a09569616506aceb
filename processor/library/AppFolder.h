#pragma once
#include <juce_core/juce_core.h>

namespace zarvo
{

// The application folder: kits, the settings file and the built-in sounds live
// here. ZARVO_APP_FOLDER, when set, moves it (tests and CI never touch the
// real Music folder).
juce::File appFolder();

} // namespace zarvo
