#pragma once
#include <juce_core/juce_core.h>
#include <optional>

namespace zarvo
{

// The small settings file in the application folder: only the library folder.
juce::File settingsFile();
// The library folder the settings file names, when it names an existing folder.
std::optional<juce::File> readLibraryFolderSetting();
bool writeLibraryFolderSetting(const juce::File& libraryFolder);

} // namespace zarvo
