/*
 * Runs ensureBuiltInLibrary against real folders and judges it by what is on disk afterwards: file
 * contents, modification times and the two marker files. Each test redirects the application
 * folder first, so it neither sees nor changes another library. The cases go from a first write
 * through repair, version change and interruption to several callers at once. Modification times
 * are what tell a file left alone from one rewritten with the same bytes.
 */
#include "processor/library/BuiltInLibrary.h"
#include "processor/library/AppFolder.h"
#include "processor/library/BuiltInSounds.h"
#include "tests/library/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

namespace
{
// Its presence means that the library was written to the end, and its text identifies the version.
// The second marker must be gone once a write completes.
constexpr const char* marker = ".versione";
constexpr const char* progressMarker = ".in-corso";

juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

// Library files only: audio, no markers.
std::map<juce::String, juce::File> soundFiles(const juce::File& library)
{
    auto files = librarytest::filesUnder(library);
    // The step sits in the loop body because erase invalidates the iterator it is given and
    // returns the next one.
    for (auto it = files.begin(); it != files.end();)
        it = it->second.getFileName().startsWith(".") ? files.erase(it) : std::next(it);
    return files;
}

struct BuiltInLibrary : ::testing::Test
{
    // GoogleTest makes a new fixture object for each test, so the redirect is made anew and ends
    // with the test.
    librarytest::RedirectedAppFolder app;
    juce::File library() const { return zarvo::builtInLibraryFolder(); }
};
} // namespace

TEST_F(BuiltInLibrary, LivesInTheApplicationFolderWhichTheVariableMoves)
{
    EXPECT_EQ(zarvo::appFolder(), app.folder());
    EXPECT_EQ(library(), app.folder().getChildFile("Suoni di fabbrica"));
}

TEST_F(BuiltInLibrary, FirstCallWritesEverySoundAndTheMarkerAndNothingElse)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());

    const auto files = soundFiles(library());
    // An equal count, together with the check below that each listed path exists, rules out extra
    // sounds.
    EXPECT_EQ(files.size(), zarvo::builtInSounds().size());
    juce::int64 total = 0;
    for (const auto& sound : zarvo::builtInSounds())
    {
        const auto file = library().getChildFile(sound.path);
        EXPECT_TRUE(file.existsAsFile()) << sound.path;
        total += file.getSize();
    }
    EXPECT_TRUE(library().getChildFile(marker).existsAsFile());
    EXPECT_FALSE(library().getChildFile(progressMarker).exists());
    for (const auto& [path, file] : librarytest::filesUnder(library()))
        EXPECT_FALSE(path.endsWith(".tmp")) << "left behind: " << path;

    // A few megabytes: small enough to write on first use, big enough for real tails.
    std::cout << "built-in library: " << files.size() << " files, " << total << " bytes\n";
    EXPECT_GT(total, 1'000'000);
    EXPECT_LT(total, 12'000'000);
}

TEST_F(BuiltInLibrary, SecondCallTouchesNothing)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const auto before = librarytest::modificationTimes(library());
    juce::Thread::sleep(20); // a rewrite would now carry a later time
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    EXPECT_EQ(librarytest::modificationTimes(library()), before);
}

TEST_F(BuiltInLibrary, AMissingFileIsWrittenAgainAndOnlyThat)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    // The version marker stays in place here, so a matching marker alone must not make the call
    // skip its look at the files.
    const auto gone = library().getChildFile("Zarvo Boom Bap/Snare Crack.wav");
    const auto original = bytesOf(gone);
    ASSERT_TRUE(gone.deleteFile());
    auto before = librarytest::modificationTimes(library());
    juce::Thread::sleep(20);

    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    EXPECT_EQ(bytesOf(gone), original);
    auto after = librarytest::modificationTimes(library());
    // The snapshot in before was taken after the deletion and lacks this path. It has to leave
    // after as well, or the two maps could not be equal.
    after.erase("Zarvo Boom Bap/Snare Crack.wav");
    EXPECT_EQ(after, before);
}

TEST_F(BuiltInLibrary, AnOlderVersionIsReplacedWhole)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const auto damaged = library().getChildFile("Zarvo Trap/Kick Hard.wav");
    const auto original = bytesOf(damaged);
    // The damaged file still exists under its name, so a check for missing files would pass it
    // over. The marker text that no longer matches is what must force the rewrite.
    ASSERT_TRUE(damaged.replaceWithText("not a sound"));
    const auto current = library().getChildFile(marker).loadFileAsString();
    ASSERT_TRUE(library().getChildFile(marker).replaceWithText("an older library"));

    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    EXPECT_EQ(bytesOf(damaged), original);
    EXPECT_EQ(library().getChildFile(marker).loadFileAsString(), current);
}

TEST_F(BuiltInLibrary, AStoppedWriteLeavesNoMarkerAndResumesWithoutRewriting)
{
    constexpr int allowed = 20;
    int asked = 0;
    // Returning true asks for a stop. The first 20 answers are false and the 21st is true, so
    // exactly 20 sounds must be on disk.
    EXPECT_FALSE(zarvo::ensureBuiltInLibrary([&asked] { return ++asked > allowed; }));
    EXPECT_FALSE(library().getChildFile(marker).exists());
    const auto written = soundFiles(library());
    EXPECT_EQ(written.size(), static_cast<size_t>(allowed));
    auto before = librarytest::modificationTimes(library());
    // This marker disappears when the resumed write completes, so keeping it would make after.at
    // throw below.
    before.erase(progressMarker);
    juce::Thread::sleep(20);

    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const auto after = librarytest::modificationTimes(library());
    for (const auto& [path, time] : before)
        EXPECT_EQ(after.at(path), time) << path << " was written again";
    EXPECT_EQ(soundFiles(library()).size(), zarvo::builtInSounds().size());
    EXPECT_FALSE(library().getChildFile(progressMarker).exists());
}

// Two instances start together: the one closing while the other writes must
// not sit on the write lock (its thread would be killed by force).
TEST_F(BuiltInLibrary, AStopRequestWhileAnotherInstanceWritesReturnsAtOnce)
{
    // The writer stays inside its callback, holding the write lock, until the second call has
    // returned. The wait is limited to 1000 times 10 ms, about ten seconds, so a blocked second
    // call ends in a failed check and not in a hang. That call would return false either way, so
    // writerTimedOut is what shows whether it had to wait.
    std::atomic<bool> writerInside{false}, secondReturned{false}, writerTimedOut{false};
    std::thread writer(
        [&]
        {
            zarvo::ensureBuiltInLibrary(
                [&]
                {
                    writerInside = true;
                    for (int i = 0; i < 1000 && !secondReturned; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    writerTimedOut = !secondReturned.load();
                    return true;
                });
        });
    // The second call may start only when the writer is known to be inside, otherwise it could
    // meet a free lock and prove nothing.
    while (!writerInside)
        std::this_thread::yield();

    EXPECT_FALSE(zarvo::ensureBuiltInLibrary([] { return true; }));
    secondReturned = true;
    // Joined before the flag is read, since the writer sets it only after it sees secondReturned.
    writer.join();
    EXPECT_FALSE(writerTimedOut) << "the second call waited for the writer to let go of the lock";
}

TEST_F(BuiltInLibrary, WritingIntoTwoFoldersGivesIdenticalFiles)
{
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const auto first = soundFiles(library());

    // A second redirect on top of the fixture's. The files in first hold absolute paths and still
    // point into the first folder, and as a local this redirect ends before the fixture's does.
    librarytest::RedirectedAppFolder other;
    ASSERT_TRUE(zarvo::ensureBuiltInLibrary());
    const auto second = soundFiles(zarvo::builtInLibraryFolder());
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, file] : first)
        EXPECT_TRUE(bytesOf(file) == bytesOf(second.at(path))) << path;
}

TEST_F(BuiltInLibrary, FailsWhenTheFolderCannotBeMade)
{
    const auto plainFile = app.folder().getChildFile("plain.txt");
    ASSERT_TRUE(plainFile.replaceWithText("x"));
    // A plain file cannot have children, so no folder can be created at this path, whatever rights
    // the user running the test has.
    librarytest::AppFolderVariable blocked(plainFile.getChildFile("app").getFullPathName());
    EXPECT_FALSE(zarvo::ensureBuiltInLibrary());
}

TEST_F(BuiltInLibrary, CallsFromSeveralThreadsAllSucceedAndLeaveOneCompleteLibrary)
{
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    // The threads race for the same folder, and each must report success, including those that
    // find the library being written or already complete. The counter is atomic because they add
    // to it at the same time.
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&succeeded] { succeeded += zarvo::ensureBuiltInLibrary() ? 1 : 0; });
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(succeeded.load(), 3);
    EXPECT_EQ(soundFiles(library()).size(), zarvo::builtInSounds().size());
    for (const auto& [path, file] : librarytest::filesUnder(library()))
        EXPECT_FALSE(path.endsWith(".tmp")) << path;
}
