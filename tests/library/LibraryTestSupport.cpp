/*
 * Makes and removes scratch folders, swaps an environment variable for an object's lifetime, and
 * lists the files under a folder. The times are built from that same listing, so both maps use
 * identical keys.
 */
#include "tests/library/LibraryTestSupport.h"

#include "support/UniqueTemp.h"
#include <cstdlib>

namespace librarytest
{

namespace
{
constexpr const char* variableName = "ZARVO_APP_FOLDER";
} // namespace

TemporaryFolder::TemporaryFolder()
    : root(testing_support::uniqueTempFolder("zarvo-library-test"))
{
    root.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    root.deleteRecursively();
}

AppFolderVariable::AppFolderVariable(const juce::String& value)
{
    // A null result means the variable was unset, which the destructor restores with unsetenv. A
    // variable set to an empty text counts as present and is put back as empty.
    if (const char* old = std::getenv(variableName))
    {
        hadPrevious = true;
        // Copied at once, because the setenv below may invalidate the text getenv returned.
        previous = juce::String::fromUTF8(old);
    }
    setenv(variableName, value.toRawUTF8(), 1);
}

AppFolderVariable::~AppFolderVariable()
{
    if (hadPrevious)
        setenv(variableName, previous.toRawUTF8(), 1);
    else
        unsetenv(variableName);
}

std::map<juce::String, juce::File> filesUnder(const juce::File& folder)
{
    std::map<juce::String, juce::File> files;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*"))
        files[file.getRelativePathFrom(folder).replaceCharacter('\\', '/')] = file;
    return files;
}

std::map<juce::String, juce::int64> modificationTimes(const juce::File& folder)
{
    std::map<juce::String, juce::int64> times;
    for (const auto& [path, file] : filesUnder(folder))
        times[path] = file.getLastModificationTime().toMilliseconds();
    return times;
}

} // namespace librarytest
