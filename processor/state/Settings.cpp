/*
 * Keeps two user preferences as attributes on the root element of one small XML file. Both readers
 * parse the file afresh on each call and give nullopt for a value they cannot accept. Both writers
 * share one read, change and rewrite step, which is how the other value survives.
 */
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
constexpr const char* zoomAttribute = "zoom";

// The settings as last written; nothing when there is no sane file.
std::unique_ptr<juce::XmlElement> readSettings()
{
    const auto file = settingsFile();
    if (!file.existsAsFile())
        return nullptr;
    // Read through the same size, depth and UTF-8 checks as states and kits.
    auto parsed = readGuardedXmlFile(file, maxSettingsBytes);
    if (parsed.xml == nullptr || !parsed.xml->hasTagName(settingsTag))
        return nullptr;
    return std::move(parsed.xml);
}

// Rewrites the file with one attribute changed; a damaged file is replaced.
bool writeSetting(const char* attribute, const juce::var& value)
{
    const auto file = settingsFile();
    // An existing folder counts as success here, so this returns early only on a real failure,
    // before the file is touched.
    if (!file.getParentDirectory().createDirectory())
        return false;
    auto xml = readSettings();
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement>(settingsTag);
    xml->setAttribute(attribute, value.toString());
    return xml->writeTo(file);
}
} // namespace

juce::File settingsFile()
{
    return appFolder().getChildFile("impostazioni.xml");
}

std::optional<juce::File> readLibraryFolderSetting()
{
    const auto xml = readSettings();
    if (xml == nullptr)
        return std::nullopt;
    const auto path = xml->getStringAttribute(libraryAttribute);
    // The absolute-path test must come before the juce::File is built, since that constructor
    // expects an absolute path. It also turns away the empty text of a missing attribute.
    if (!isPlausiblePath(path) || !juce::File::isAbsolutePath(path) || !juce::File(path).isDirectory())
        return std::nullopt;
    return juce::File(path);
}

bool writeLibraryFolderSetting(const juce::File& libraryFolder)
{
    return writeSetting(libraryAttribute, libraryFolder.getFullPathName());
}

std::optional<int> readZoomSetting(int minPercent, int maxPercent)
{
    const auto xml = readSettings();
    if (xml == nullptr)
        return std::nullopt;
    const auto text = xml->getStringAttribute(zoomAttribute).trim();
    // Four digits at most, so getIntValue cannot overflow. With limits 50 and 200, " 75 " gives
    // 75, while "+75" and "75.5" give nullopt.
    if (text.isEmpty() || !text.containsOnly("0123456789") || text.length() > 4)
        return std::nullopt;
    const int percent = text.getIntValue();
    if (percent < minPercent || percent > maxPercent)
        return std::nullopt;
    return percent;
}

bool writeZoomSetting(int percent)
{
    return writeSetting(zoomAttribute, percent);
}

} // namespace zarvo
