#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace librarytest
{

// A fresh folder in the system's temporary directory, removed with everything in it when the
// object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    const juce::File& folder() const { return root; }

private:
    juce::File root;

    JUCE_DECLARE_NON_COPYABLE(TemporaryFolder)
};

// Points ZARVO_APP_FOLDER at a folder for as long as it lives, then puts the variable back as
// it was, so nothing a test does ever reaches the real Music folder.
class AppFolderVariable
{
public:
    explicit AppFolderVariable(const juce::String& value);
    ~AppFolderVariable();

private:
    bool hadPrevious = false;
    juce::String previous;

    JUCE_DECLARE_NON_COPYABLE(AppFolderVariable)
};

// A temporary application folder, redirected to for the object's life.
class RedirectedAppFolder
{
public:
    RedirectedAppFolder() : variable(temporary.folder().getFullPathName()) {}

    const juce::File& folder() const { return temporary.folder(); }

private:
    TemporaryFolder temporary;
    AppFolderVariable variable;
};

// Relative path (with forward slashes) → file, for every file under a folder.
std::map<juce::String, juce::File> filesUnder(const juce::File& folder);

// Relative path → modification time in milliseconds, for every file under a folder.
std::map<juce::String, juce::int64> modificationTimes(const juce::File& folder);

} // namespace librarytest
