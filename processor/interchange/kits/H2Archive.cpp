/*
 * Unpacks a compressed tar through libarchive into a working folder, which takes its final name
 * only after every member has been read. unpackKitArchive prepares the folders and does the swap;
 * unpackInto runs the member loop and reports by text, where an empty string means success. Each
 * member passes the same gates in order: count, path, type, claimed size, no existing target, and
 * then the bytes as they come out. The first failure ends the whole unpacking, and the caller
 * deletes the working folder.
 */
#include "processor/interchange/kits/H2Archive.h"
#include "processor/library/AppFolder.h"
#include "processor/samples/RegularFile.h"
#include "processor/state/Utf8Text.h"
#include <archive.h>
#include <archive_entry.h>
#include <cstring>
#include <memory>

namespace zarvo
{

namespace
{
// Lets unique_ptr free the reader, so each early return of unpackInto closes the archive as well.
struct ReaderDeleter
{
    void operator()(archive* a) const { archive_read_free(a); }
};

// Serves both as the read size given to libarchive and as the size of the buffer that carries data
// to disk.
constexpr std::size_t copyBlockBytes = 64 * 1024;

// A member's path as it will be written below the destination, or empty when
// it is absolute, climbs ("..") or names nothing.
juce::String safeMemberPath(const char* rawName)
{
    // A name that is no well-formed UTF-8 is refused before anything reads it as text.
    if (rawName == nullptr || !isWellFormedUtf8(rawName, std::strlen(rawName)))
        return {};
    // Backslashes become slashes before the split, so "..\x" is seen as a climb just like "../x".
    const auto name = juce::String::fromUTF8(rawName).replaceCharacter('\\', '/');
    // The colon test catches drive letters such as "C:/kit".
    if (name.startsWithChar('/') || (name.length() >= 2 && name[1] == ':'))
        return {};
    juce::StringArray parts;
    parts.addTokens(name, "/", "");
    juce::StringArray kept;
    for (const auto& part : parts)
    {
        // A climb is refused even where it would end inside, as in "a/../b". Empty and "." parts
        // just vanish: "kit/./a//b.wav" becomes "kit/a/b.wav".
        if (part == "..")
            return {};
        if (part.isNotEmpty() && part != ".")
            kept.add(part);
    }
    return kept.joinIntoString("/");
}

// Unpacks into folder; empty on success, else why not.
juce::String unpackInto(const juce::File& archiveFile, const juce::File& folder, const ArchiveLimits& limits)
{
    std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
    if (reader == nullptr)
        return "archivio non leggibile";
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_gnutar(reader.get());
    if (archive_read_open_filename(reader.get(), archiveFile.getFullPathName().toRawUTF8(), copyBlockBytes) !=
        ARCHIVE_OK)
        return "archivio non leggibile";

    // Runs over all members, unlike written below, which starts again for each file.
    juce::int64 total = 0;
    int members = 0;
    std::vector<char> block(copyBlockBytes);
    for (;;)
    {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // A warning still leaves a usable header, so only worse results stop the unpacking.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return "archivio danneggiato";
        // Every header counts, also those of folders and of skipped links, so an archive cannot
        // run on without end by holding nothing that is written.
        if (++members > limits.maxMembers)
            return "troppi file nell'archivio";
        const auto relative = safeMemberPath(archive_entry_pathname(entry));
        if (relative.isEmpty())
        {
            // An empty path has two meanings, refused or the root itself, so the raw name is read
            // again: one made only of slashes and dots is passed over, anything else ends the
            // unpacking.
            const auto* raw = archive_entry_pathname(entry);
            if (raw != nullptr && isWellFormedUtf8(raw, std::strlen(raw)) &&
                juce::String::fromUTF8(raw)
                    .replaceCharacter('\\', '/')
                    .trim()
                    .removeCharacters("/.")
                    .isEmpty())
                continue; // "./" and the like: the archive's own root
            return "percorso non ammesso nell'archivio";
        }
        const auto target = folder.getChildFile(relative);
        // A second check on the resolved file, independent of how the text was cleaned above.
        if (!target.isAChildOf(folder))
            return "percorso non ammesso nell'archivio";

        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR)
        {
            if (!target.createDirectory())
                return "cartella non scrivibile";
            continue;
        }
        if (type != AE_IFREG)
            continue; // links, devices and pipes are never written
        // A header may carry no size; it then counts as 0 here and the limits are kept by the byte
        // counts in the read loop. With the default limits, two members of 512 MiB fill the total
        // exactly and pass, and a further claim of one byte is refused.
        const juce::int64 claimed = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
        if (claimed < 0 || claimed > limits.maxMemberBytes || total + claimed > limits.maxTotalBytes)
            return "file troppo grande nell'archivio";
        // A tar may list a file without listing its folder first, so the parents are made here.
        if (!target.getParentDirectory().createDirectory())
            return "cartella non scrivibile";
        // A member named twice, or over a folder of its own name, replaces nothing.
        if (target.exists())
            return "file ripetuto nell'archivio";

        // The stream lives for one turn of the loop, so each file is closed before the next header
        // is read.
        juce::FileOutputStream out(target);
        if (!out.openedOk())
            return "file non scrivibile";
        juce::int64 written = 0;
        for (;;)
        {
            const auto got = archive_read_data(reader.get(), block.data(), block.size());
            if (got == 0)
                break;
            if (got < 0)
                return "archivio danneggiato";
            written += static_cast<juce::int64>(got);
            total += static_cast<juce::int64>(got);
            // Checked before the write, so the block that crosses a limit never reaches the disk.
            if (written > limits.maxMemberBytes || total > limits.maxTotalBytes)
                return "archivio troppo grande una volta aperto";
            if (!out.write(block.data(), static_cast<std::size_t>(got)))
                return "disco pieno o non scrivibile";
        }
    }
    return members == 0 ? juce::String("archivio vuoto") : juce::String();
}
} // namespace

juce::File importedKitsFolder()
{
    return appFolder().getChildFile("Kit importati");
}

std::optional<juce::File> unpackKitArchive(const juce::File& archive, const juce::File& destinationRoot,
                                           juce::String& problem, const ArchiveLimits& limits)
{
    if (!isRegularFile(archive))
    {
        problem = "archivio mancante";
        return std::nullopt;
    }
    auto name = juce::File::createLegalFileName(archive.getFileNameWithoutExtension()).trim();
    // A name of ".." would make the final folder the parent of destinationRoot, which is deleted
    // recursively further down; names made only of dots therefore become "kit".
    if (name.isEmpty() || name.containsOnly("."))
        name = "kit";
    if (!destinationRoot.createDirectory())
    {
        problem = "cartella dei kit importati non scrivibile";
        return std::nullopt;
    }
    const auto finalFolder = destinationRoot.getChildFile(name);
    // The working folder sits beside the final one under the same root, so the last step is a
    // rename and not a copy from elsewhere.
    const auto partial = destinationRoot.getChildFile(name + ".parziale");
    // Remains of an interrupted unpacking must go first: unpackInto refuses a member whose target
    // already exists.
    partial.deleteRecursively();
    if (!partial.createDirectory())
    {
        problem = "cartella dei kit importati non scrivibile";
        return std::nullopt;
    }
    // Success assigns an empty string, which also clears a text the caller's problem may have
    // held.
    problem = unpackInto(archive, partial, limits);
    if (problem.isNotEmpty())
    {
        partial.deleteRecursively();
        return std::nullopt;
    }
    // The earlier unpacking is removed only now, so a damaged or refused archive leaves it as it
    // was.
    finalFolder.deleteRecursively();
    if (!partial.moveFileTo(finalFolder))
    {
        partial.deleteRecursively();
        problem = "cartella dei kit importati non scrivibile";
        return std::nullopt;
    }
    return finalFolder;
}

} // namespace zarvo
