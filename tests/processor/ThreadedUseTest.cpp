#include "processor/host/OfflineHost.h"
#include "support/LoaderWait.h"
#include "tests/samples/AudioFixtures.h"
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

// The processor used from several threads at once, as hosts do: an audio
// thread running blocks, the message thread loading, chopping, switching kits,
// restoring states, swapping pads and learning controllers, and a host thread
// calling the state and program methods off the message thread. These tests
// are what the ThreadSanitizer build runs; elsewhere they check that nothing
// deadlocks or goes non-finite.
using testing_support::pumpUntil;
using testing_support::waitForLoads;

namespace
{
constexpr int block = 256;
constexpr double rate = 48000.0;

// Runs blocks on a thread of its own until stopped, with notes, controllers
// and a play head that moves, and remembers whether anything went non-finite.
class AudioThread
{
public:
    explicit AudioThread(ZarvoProcessor& processor) : p(processor)
    {
        worker = std::thread([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running.store(false);
        if (worker.joinable())
            worker.join();
    }

    int blocks() const noexcept { return count.load(); }
    bool allFinite() const noexcept { return finite.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        midi.ensureSize(4096);
        for (int round = 0; running.load(); ++round)
        {
            midi.clear();
            midi.addEvent(juce::MidiMessage::noteOn(10, 36 + round % 16, 0.9f), round % block);
            midi.addEvent(juce::MidiMessage::noteOff(10, 36 + (round + 8) % 16), block / 2);
            // A controller now and then, so a learn in progress binds.
            if (round % 7 == 0)
                midi.addEvent(juce::MidiMessage::controllerEvent(1, 20 + round % 10, round % 128), 3);
            p.processBlock(buffer, midi);
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < block; ++i)
                    if (!std::isfinite(buffer.getSample(ch, i)))
                        finite.store(false);
            count.fetch_add(1);
        }
    }

    ZarvoProcessor& p;
    std::atomic<bool> running{true};
    std::atomic<bool> finite{true};
    std::atomic<int> count{0};
    std::thread worker;
};

juce::String stateText(const juce::MemoryBlock& blob)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    if (xml == nullptr)
        return {};
    // The selection follows pads struck from MIDI, so it depends on timing here.
    if (auto* extra = xml->getChildByName("EXTRA"))
        extra->removeAttribute("sel");
    return xml->toString();
}

struct Threads : ::testing::Test
{
    zarvo::OfflineHost host{rate, block};
    ZarvoProcessor& p = host.processor();
    sampletest::TempFolder dir;

    void SetUp() override
    {
        p.freeRun = true;
        host.playHead().playing = true;
    }

    juce::File writeLoop(const juce::String& name, double seconds)
    {
        const auto f = dir.file(name + ".wav");
        const int frames = static_cast<int>(seconds * rate);
        EXPECT_TRUE(sampletest::writeFloatWav(
            f,
            {sampletest::channelOf(frames,
                                   [](int i) { return std::sin(static_cast<float>(i) * 0.05f) * 0.3f; })},
            rate));
        return f;
    }

    // Lets the message thread serve the loader and the timers while the
    // audio thread plays on.
    void settle() { ASSERT_TRUE(waitForLoads(p)); }
};
} // namespace

TEST_F(Threads, MessageThreadWorkBesideRunningBlocks)
{
    const auto loop = writeLoop("loop", 2.0);
    AudioThread audio(p);

    for (int round = 0; round < 3; ++round)
    {
        p.loadBreak(loop);
        ASSERT_TRUE(pumpUntil([&] { return !p.breakLoading; }));
        p.chopBreakToPads(4 + round * 4);
        settle();

        p.setCurrentProgram(round % p.getNumPrograms());
        settle();

        juce::MemoryBlock state;
        p.getStateInformation(state);
        p.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        settle();

        p.swapPads(round, 15 - round);

        p.startLearn("master");
        ASSERT_TRUE(pumpUntil([&] { return !p.isLearning("master"); }));
        p.clearMapping("master");

        ASSERT_TRUE(p.saveKit("Fili " + juce::String(round)));
        ASSERT_TRUE(p.loadKitFile(
            ZarvoProcessor::kitsFolder().getChildFile("Fili " + juce::String(round) + ".qxzarvo")));
        settle();
        zarvo::OfflineHost::pumpMessages(250); // the retirement timer runs at least once
    }

    audio.stop();
    EXPECT_GT(audio.blocks(), 0);
    EXPECT_TRUE(audio.allFinite());
}

TEST_F(Threads, HostThreadCallsAreSerialisedWithTheMessageThread)
{
    juce::MemoryBlock state;
    p.setCurrentProgram(1);
    settle();
    p.getStateInformation(state);

    // A host that prepares on a thread of its own while the retirement timer runs.
    std::atomic<bool> prepareDone{false};
    std::thread preparer(
        [&]
        {
            for (const double r : {44100.0, 96000.0, rate})
                p.prepareToPlay(r, block);
            prepareDone.store(true);
        });
    const bool prepared = pumpUntil([&] { return prepareDone.load(); });
    preparer.join();
    ASSERT_TRUE(prepared);
    EXPECT_EQ(p.retirementLimit(), 2250);

    AudioThread audio(p);
    std::atomic<bool> hostDone{false};
    std::thread hostThread(
        [&]
        {
            for (int round = 0; round < 4; ++round)
            {
                p.setCurrentProgram(round % p.getNumPrograms());
                juce::MemoryBlock saved;
                p.getStateInformation(saved);
                p.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
            }
            hostDone.store(true);
        });

    // The message thread keeps serving timers, loader completions and the
    // host thread's lock requests meanwhile.
    const bool finished = pumpUntil([&] { return hostDone.load(); });
    hostThread.join();
    ASSERT_TRUE(finished);
    settle();

    audio.stop();
    EXPECT_TRUE(audio.allFinite());

    // The last restore wins, whichever thread it came from.
    juce::MemoryBlock after;
    p.getStateInformation(after);
    juce::MemoryBlock expected;
    p.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    settle();
    p.getStateInformation(expected);
    EXPECT_EQ(stateText(after), stateText(expected));
}
