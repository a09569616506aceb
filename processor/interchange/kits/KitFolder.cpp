/*
 * Resolves the references found in kit documents and holds them to the kit's folder. locate only
 * judges the path, while sample builds on it, also asks for a regular file and records each
 * failure in the kit's counters.
 */
#include "processor/interchange/kits/KitFolder.h"
#include "processor/samples/RegularFile.h"

namespace zarvo
{

KitFolder::KitFolder(juce::File root) : folder(std::move(root)) {}

std::optional<juce::File> KitFolder::locate(const juce::String& reference, const juce::File& base) const
{
    const auto relative = reference.trim().replaceCharacter('\\', '/');
    // Absolute forms are refused up front, because getChildFile would follow them and ignore base.
    if (relative.isEmpty() || relative.startsWithChar('/') || relative.containsChar('\0') ||
        (relative.length() >= 2 && relative[1] == ':'))
        return std::nullopt;
    // getChildFile folds "." and ".." away, so the check below sees where it really ends.
    const auto file = base.getChildFile(relative);
    // The kit's own folder passes here, but sample then turns it down as no regular file.
    if (file != folder && !file.isAChildOf(folder))
        return std::nullopt;
    return file;
}

std::optional<juce::String> KitFolder::sample(const juce::String& reference, const juce::File& base,
                                              ImportedKit& kit) const
{
    const auto file = locate(reference, base);
    if (!file)
    {
        ++kit.refusedPaths;
        return std::nullopt;
    }
    if (!isRegularFile(*file))
    {
        ++kit.missingFiles;
        return std::nullopt;
    }
    return file->getFullPathName();
}

} // namespace zarvo
