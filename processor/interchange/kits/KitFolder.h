#pragma once
#include "processor/interchange/kits/ImportedKit.h"
#include <optional>

namespace zarvo
{

// The folder a kit's files must stay inside; every reference of the kit's
// documents goes through it.
class KitFolder
{
public:
    explicit KitFolder(juce::File root);

    const juce::File& root() const noexcept { return folder; }

    // Where a reference relative to base (a folder inside the kit) points, with
    // either slash; empty when it is absolute or climbs out of the kit.
    std::optional<juce::File> locate(const juce::String& reference, const juce::File& base) const;

    // A sample reference for the kit: its full path when it is a regular file
    // inside the kit. A reference that leaves the kit counts in refusedPaths, a
    // file that is not there in missingFiles.
    std::optional<juce::String> sample(const juce::String& reference, const juce::File& base,
                                       ImportedKit& kit) const;

private:
    juce::File folder;
};

} // namespace zarvo
