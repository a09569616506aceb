/*
 * Runs a fixed series of checks on an output path and returns the first reason it cannot be
 * written, or an empty string.
 */
#include "processor/host/OutputTarget.h"

namespace zarvo
{

juce::String whyCannotWrite(const juce::File& target)
{
    const auto path = target.getFullPathName();
    if (target.isDirectory())
        return path + " is a folder; name a file to write (a folder is never replaced)";
    const auto folder = target.getParentDirectory();
    if (!folder.isDirectory())
        return "cannot write " + path + ": the folder " + folder.getFullPathName() + " does not exist";
    if (!folder.hasWriteAccess())
        return "cannot write " + path + ": the folder " + folder.getFullPathName() + " is not writable";
    // A file that does not exist yet has passed already, since creating it depends on the folder
    // alone.
    if (target.exists() && !target.hasWriteAccess())
        return "cannot write " + path + ": the file is read-only";
    return {};
}

} // namespace zarvo
