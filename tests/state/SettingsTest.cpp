#include "processor/state/Settings.h"
#include "processor/library/AppFolder.h"
#include "processor/state/XmlGuard.h"
#include <gtest/gtest.h>

// The settings file is read through the same guards as states and kits: a
// damaged, deep or oversized one leaves the default library.
TEST(Settings, OnlyASaneFileNamesTheLibrary)
{
    const auto lib = zarvo::appFolder().getChildFile("SettingsLibrary");
    ASSERT_TRUE(lib.createDirectory());
    const auto settings = zarvo::settingsFile();
    ASSERT_TRUE(zarvo::writeLibraryFolderSetting(lib));
    ASSERT_TRUE(zarvo::readLibraryFolderSetting().has_value());
    EXPECT_EQ(*zarvo::readLibraryFolderSetting(), lib);

    const auto good = settings.loadFileAsString();
    const auto element = juce::String("<QXZARVO libreria=\"") + lib.getFullPathName() + "\">";
    const juce::String cases[] = {
        juce::String::repeatedString(element, 100000),                                       // 100,000 levels
        good + juce::String::repeatedString(" ", static_cast<int>(zarvo::maxSettingsBytes)), // too large
        "<QXZARVO libreria=\"" + lib.getFullPathName() + "&#10;\"/>",                        // not a path
        "<!DOCTYPE QXZARVO SYSTEM \"/etc/passwd\"><QXZARVO libreria=\"" + lib.getFullPathName() + "\"/>",
    };
    for (const auto& text : cases)
    {
        SCOPED_TRACE(text.substring(0, 60));
        ASSERT_TRUE(settings.replaceWithText(text));
        EXPECT_FALSE(zarvo::readLibraryFolderSetting().has_value());
    }
    settings.deleteFile();
    lib.deleteRecursively();
}
