#include "processor/state/Paths.h"

namespace zarvo
{

namespace
{
bool isExistingFile(const juce::String& path)
{
    return juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile();
}
} // namespace

juce::String resolvePath(const juce::String& path, const juce::File& libraryFolder)
{
    if (path.startsWith("slice://"))
    {
        const auto body = path.substring(8);
        const int hash = body.lastIndexOfChar('#');
        if (hash < 0)
            return path;
        return "slice://" + resolvePath(body.substring(0, hash), libraryFolder) + body.substring(hash);
    }

    if (path.isNotEmpty() && isExistingFile(path))
        return path;

    const int marker = path.indexOf(libraryMarker);
    if (marker >= 0 && libraryFolder != juce::File())
    {
        const auto tail = path.substring(marker + juce::String(libraryMarker).length());
        // The tail stays inside the library: no climbing out with "..".
        if (tail.isNotEmpty() && !tail.startsWithChar('/'))
        {
            const auto candidate = libraryFolder.getChildFile(tail);
            if (candidate.isAChildOf(libraryFolder) && candidate.existsAsFile())
                return candidate.getFullPathName();
        }
    }
    return path;
}

} // namespace zarvo
