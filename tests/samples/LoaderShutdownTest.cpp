#include "processor/host/OfflineHost.h"
#include "processor/samples/LoadRequest.h"
#include "processor/samples/Loader.h"
#include "processor/samples/SampleLoader.h"
#include "support/LoaderWait.h"
#include "tests/samples/AudioFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#if JUCE_LINUX || JUCE_MAC
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using sampletest::channelOf;

namespace
{

// Closing used to wait 4 s for the loader and then kill it, which aborted the process. Anything
// under this bound shows the loader noticed the request; the figure only guards against a hang.
constexpr auto closeLimit = std::chrono::seconds(2);

using Clock = std::chrono::steady_clock;

constexpr double longRate = 48000.0;
constexpr int longSeconds = 40;

// A stereo file as long as a sample may be; decoding it 128 times takes several seconds.
juce::File writeLongWav(const sampletest::TempFolder& temp)
{
    const auto file = temp.file("long take.wav");
    const auto frames = static_cast<int>(longRate) * longSeconds;
    const auto wave = [](int i) { return static_cast<float>(i % 480) / 960.0f; };
    EXPECT_TRUE(
        sampletest::writeFloatWav(file, {channelOf(frames, wave), channelOf(frames, wave)}, longRate));
    return file;
}

zarvo::Loader::Job jobFor(juce::StringArray files, std::function<void(std::shared_ptr<zv::SampleSet>)> done)
{
    zarvo::Loader::Job job;
    job.files = std::move(files);
    job.done = std::move(done);
    return job;
}

juce::StringArray manyTimes(const juce::File& file, int count = zarvo::maxFilesPerPad)
{
    juce::StringArray paths;
    for (int i = 0; i < count; ++i)
        paths.add(file.getFullPathName());
    return paths;
}

// The stop request is asked before every block of a long file and before every file of a set.
TEST(SampleLoaderStop, IsAskedInsideALongFileAndBetweenFiles)
{
    sampletest::TempFolder temp;
    int asks = 0;
    int stopAfter = -1; // never
    zarvo::SampleLoader loader([&] { return ++asks > stopAfter && stopAfter >= 0; });
    const auto file = temp.file("ten seconds.wav");
    constexpr int frames = 480000;

    ASSERT_TRUE(sampletest::writeFloatWav(file, {std::vector<float>(frames, 0.5f)}, longRate));
    ASSERT_NE(loader.load(file), nullptr);
    EXPECT_GE(asks, frames / 32768) << "asked between blocks";

    asks = 0;
    stopAfter = 3;
    EXPECT_EQ(loader.load(file), nullptr) << "a decode cut short gives nothing";
    EXPECT_LE(asks, stopAfter + 1) << "stopped at the first yes";

    asks = 0;
    stopAfter = 0;
    const auto set = loader.buildSet(manyTimes(file, 3));
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->isEmpty());
    EXPECT_EQ(asks, 1) << "no file opened once stopping";
}

TEST(LoaderShutdown, DestroyedWhileDecodingReturnsQuicklyAndPostsNothing)
{
    sampletest::TempFolder temp;
    const auto longFile = writeLongWav(temp);
    const auto shortFile = temp.file("short.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(shortFile, {std::vector<float>(480, 0.5f)}, longRate));

    auto loader = std::make_unique<zarvo::Loader>();
    loader->startThread();

    // The first job shows the loader has written its library and runs jobs.
    bool warmedUp = false;
    loader->add(
        jobFor({shortFile.getFullPathName()}, [&](std::shared_ptr<zv::SampleSet>) { warmedUp = true; }));
    ASSERT_TRUE(testing_support::pumpUntil([&] { return warmedUp; }));

    auto answered = std::make_shared<std::atomic<bool>>(false);
    loader->add(
        jobFor(manyTimes(longFile), [answered](std::shared_ptr<zv::SampleSet>) { answered->store(true); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // well into the 128 decodes

    const auto start = Clock::now();
    loader.reset();
    EXPECT_LT(Clock::now() - start, closeLimit);

    zarvo::OfflineHost::pumpMessages(50);
    EXPECT_FALSE(answered->load()) << "a set cut short must not be handed over";
}

TEST(LoaderShutdown, ProcessorClosesInTheMiddleOfAFolderOfLongFiles)
{
    sampletest::TempFolder temp;
    const auto longFile = writeLongWav(temp);
    const auto shortFile = temp.file("short.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(shortFile, {std::vector<float>(480, 0.5f)}, longRate));

    auto host = std::make_unique<zarvo::OfflineHost>(48000.0, 256);
    host->processor().loadPad(1, 0, {shortFile.getFullPathName()});
    ASSERT_TRUE(testing_support::waitForLoads(host->processor()));

    host->processor().loadPad(0, 0, manyTimes(longFile));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto start = Clock::now();
    host.reset();
    EXPECT_LT(Clock::now() - start, closeLimit);
}

#if JUCE_LINUX || JUCE_MAC

// A FIFO that nobody writes to, under an audio file's name.
class FifoTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0); }

    // Runs the call on its own thread. Should it block on the FIFO after all, a writer is
    // opened so the reader wakes, and the test fails instead of hanging.
    template <typename Call>
    auto withoutBlocking(Call call)
    {
        auto result = std::async(std::launch::async, call);
        if (result.wait_for(closeLimit) != std::future_status::ready)
            wakeReader();
        return result.get();
    }

    void wakeReader()
    {
        ADD_FAILURE() << "blocked opening the FIFO";
        const int writer = ::open(fifo.getFullPathName().toRawUTF8(), O_WRONLY);
        if (writer >= 0)
            ::close(writer);
    }

    sampletest::TempFolder temp;
    juce::File fifo = temp.file("x.wav");
};

TEST_F(FifoTest, LoaderSkipsItWithoutOpeningIt)
{
    zarvo::SampleLoader loader;
    const auto real = temp.file("real.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(real, {std::vector<float>(100, 0.5f)}, longRate));

    EXPECT_EQ(withoutBlocking([&] { return loader.load(fifo); }), nullptr);
    EXPECT_EQ(withoutBlocking([&] { return loader.sampleFor("slice://" + fifo.getFullPathName() + "#0/2"); }),
              nullptr);

    const auto set = withoutBlocking(
        [&] {
            return loader.buildSet({fifo.getFullPathName(), real.getFullPathName(), fifo.getFullPathName()});
        });
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->paths, juce::StringArray(real.getFullPathName()));
}

TEST_F(FifoTest, PadGetsTheUsualStatusForAnUnreadableFile)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();

    p.loadPad(2, 0, {fifo.getFullPathName()});

    // The loader runs on its own thread, so a block there shows here as a load that never ends;
    // a writer then wakes it, or closing the processor would wait for it for ever.
    if (!testing_support::waitForLoads(p, 20000))
        return wakeReader();
    EXPECT_EQ(p.getStatus(), "Pad 3: nessun campione leggibile");
    EXPECT_EQ(p.padSlots[2].sets[0], nullptr);
}

#endif

} // namespace
