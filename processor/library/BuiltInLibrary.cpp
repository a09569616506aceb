#include "processor/library/BuiltInLibrary.h"

#include "processor/library/AppFolder.h"
#include "processor/library/BuiltInSounds.h"
#include "processor/library/synth/WavFile.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace zarvo
{

namespace
{
// Raise whenever a sound's recipe changes, so libraries written by older builds are renewed.
constexpr const char* libraryVersion = "QX-The Zarvo suoni di fabbrica 1";
// Says the version it holds was written completely.
constexpr const char* doneMarker = ".versione";
// Says a writing of the version it holds has begun: files already there belong to it.
constexpr const char* progressMarker = ".in-corso";

constexpr int lockPollMs = 10;

std::mutex& writeLock()
{
    static std::mutex lock;
    return lock;
}

// A name beside the target that no audio scan picks up and no other process uses.
juce::File temporaryFor(const juce::File& target)
{
    // A generator of its own: the shared system one is not safe to use from
    // this, the loader, thread while the message thread uses it too.
    juce::Random random;
    const auto tag = juce::String::toHexString(random.nextInt64());
    return target.getSiblingFile("." + target.getFileName() + "." + tag + ".tmp");
}

bool replaceWith(const juce::File& temporary, const juce::File& target)
{
    if (temporary.replaceFileIn(target))
        return true;
    temporary.deleteFile();
    return false;
}

bool writeSound(const BuiltInSound& sound, const juce::File& target)
{
    if (!target.getParentDirectory().createDirectory())
        return false;
    const auto temporary = temporaryFor(target);
    if (!synth::writeWav(temporary, sound.render(soundSeed(sound.path))))
    {
        temporary.deleteFile();
        return false;
    }
    return replaceWith(temporary, target);
}

bool writeText(const juce::File& target, const juce::String& text)
{
    const auto temporary = temporaryFor(target);
    if (!temporary.replaceWithText(text))
    {
        temporary.deleteFile();
        return false;
    }
    return replaceWith(temporary, target);
}

bool holdsVersion(const juce::File& marker)
{
    return marker.existsAsFile() && marker.loadFileAsString().trim() == libraryVersion;
}

juce::String normalised(const juce::String& relativePath)
{
    return relativePath.replaceCharacter('\\', '/').trimCharactersAtStart("/");
}
} // namespace

juce::File builtInLibraryFolder()
{
    return appFolder().getChildFile("Suoni di fabbrica");
}

bool ensureBuiltInLibrary(const std::function<bool()>& shouldStop)
{
    // Another instance may be writing the library right now. Waiting on the
    // lock while still watching shouldStop lets this instance close at once
    // instead of blocking its thread until the other one has finished.
    std::unique_lock<std::mutex> guard(writeLock(), std::defer_lock);
    while (!guard.try_lock())
    {
        if (shouldStop && shouldStop())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(lockPollMs));
    }

    const auto folder = builtInLibraryFolder();
    if (!folder.createDirectory())
        return false;

    const auto done = folder.getChildFile(doneMarker);
    const auto progress = folder.getChildFile(progressMarker);
    const bool complete = holdsVersion(done);
    // Files of an older version are all written again; files of this one are kept.
    const bool trustFiles = complete || holdsVersion(progress);

    if (!trustFiles && !writeText(progress, libraryVersion))
        return false;

    for (const auto& sound : builtInSounds())
    {
        const auto target = folder.getChildFile(sound.path);
        if (trustFiles && target.existsAsFile())
            continue;
        if (shouldStop && shouldStop())
            return false;
        if (!writeSound(sound, target))
            return false;
    }

    if (!complete && !writeText(done, libraryVersion))
        return false;
    progress.deleteFile();
    return true;
}

bool isBuiltInSound(const juce::String& relativePath)
{
    const auto wanted = normalised(relativePath);
    if (wanted.isEmpty())
        return false;
    for (const auto& sound : builtInSounds())
        if (sound.path.equalsIgnoreCase(wanted))
            return true;
    return false;
}

} // namespace zarvo
