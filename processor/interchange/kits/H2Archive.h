#pragma once
#include <juce_core/juce_core.h>
#include <optional>

namespace zarvo
{

// Limits on unpacking a packed kit: the largest member, all members together
// and how many there are. A header that claims more is refused before any of
// it is written; data that decompresses past them stops the unpacking.
struct ArchiveLimits
{
    juce::int64 maxMemberBytes = 512LL * 1024 * 1024;
    juce::int64 maxTotalBytes = 1024LL * 1024 * 1024;
    int maxMembers = 4096;
};

// The folder packed kits unpack into, inside the application folder.
juce::File importedKitsFolder();

// Unpacks an .h2drumkit (a compressed tar) into its own folder under
// destinationRoot, named after the archive, replacing an earlier unpacking of
// the same name once the new one is whole. Only directories and regular files
// are written; links and devices are skipped. An archive with an absolute or
// climbing member path, past the limits or unreadable is refused, leaving
// nothing behind. Gives the unpacked folder, or empty with problem (Italian).
std::optional<juce::File> unpackKitArchive(const juce::File& archive, const juce::File& destinationRoot,
                                           juce::String& problem, const ArchiveLimits& limits = {});

} // namespace zarvo
