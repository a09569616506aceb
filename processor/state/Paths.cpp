/*
 * Decides whether outside text can be a path and finds samples whose library has moved.
 * resolvePath filters with isPlausiblePath first, then tries the path as it is, and last its tail
 * under libraryFolder; it gives back the input when nothing matches.
 */
#include "processor/state/Paths.h"

namespace zarvo
{

namespace
{
bool isExistingFile(const juce::String& path)
{
    // The order matters: juce::File expects an absolute path, so a relative one must be turned
    // away first.
    return juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile();
}
} // namespace

bool isPlausiblePath(const juce::String& text)
{
    constexpr int maxPathBytes = 4096;
    const auto* raw = text.toRawUTF8();
    const auto bytes = text.getNumBytesAsUTF8();
    if (bytes == 0 || bytes > maxPathBytes || !juce::CharPointer_UTF8::isValidString(raw, static_cast<int>(bytes)))
        return false;
    for (auto c : text)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

juce::String resolvePath(const juce::String& path, const juce::File& libraryFolder)
{
    if (!isPlausiblePath(path))
        return path;
    if (path.startsWith("slice://"))
    {
        const auto body = path.substring(8);
        // The last '#' splits off the suffix, so a '#' in a file name survives: "/a#1.wav#3" gives
        // "/a#1.wav" and "#3".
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
