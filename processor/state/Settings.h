#pragma once
#include <juce_core/juce_core.h>
#include <optional>

namespace zarvo
{

// The small settings file in the application folder: the library folder and
// the editor's zoom. Writing one value keeps the other.
juce::File settingsFile();
// The library folder the settings file names, when it names an existing folder.
std::optional<juce::File> readLibraryFolderSetting();
bool writeLibraryFolderSetting(const juce::File& libraryFolder);
// The editor's zoom in percent, when the file holds a whole number in range.
std::optional<int> readZoomSetting(int minPercent, int maxPercent);
bool writeZoomSetting(int percent);

} // namespace zarvo
