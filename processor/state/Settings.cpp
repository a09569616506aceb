#include "processor/state/Settings.h"
#include "processor/library/AppFolder.h"
#include "processor/state/Paths.h"
#include "processor/state/XmlGuard.h"

namespace zarvo
{

namespace
{
constexpr const char* settingsTag = "QXZARVO";
constexpr const char* libraryAttribute = "libreria";
} // namespace

juce::File settingsFile()
{
    return appFolder().getChildFile("impostazioni.xml");
}

std::optional<juce::File> readLibraryFolderSetting()
{
    const auto file = settingsFile();
    if (!file.existsAsFile())
        return std::nullopt;
    // Read through the same size, depth and UTF-8 checks as states and kits.
    const auto parsed = readGuardedXmlFile(file, maxSettingsBytes);
    if (parsed.xml == nullptr)
        return std::nullopt;
    const auto path = parsed.xml->getStringAttribute(libraryAttribute);
    if (!isPlausiblePath(path) || !juce::File::isAbsolutePath(path) || !juce::File(path).isDirectory())
        return std::nullopt;
    return juce::File(path);
}

bool writeLibraryFolderSetting(const juce::File& libraryFolder)
{
    const auto file = settingsFile();
    if (!file.getParentDirectory().createDirectory())
        return false;
    juce::XmlElement xml(settingsTag);
    xml.setAttribute(libraryAttribute, libraryFolder.getFullPathName());
    return xml.writeTo(file);
}

} // namespace zarvo
