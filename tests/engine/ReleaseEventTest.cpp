// Releases queued with the sound starts: they act on their own sample, and a
// full queue makes them act at once instead of losing them.
#include "engine/EngineRig.h"
#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
constexpr int silenceSamples = 480; // 10 ms at 48 kHz
constexpr int keysNote = 64;

zv::Trigger scheduled(const EngineRig& rig, int pad, std::int64_t time)
{
    return rig.trigger(pad, time);
}

zv::Trigger played(const EngineRig& rig, int pad, std::int64_t time)
{
    auto t = rig.trigger(pad, time);
    t.live = true;
    return t;
}

int releasing(const zv::Engine& e)
{
    int n = 0;
    for (const auto& v : e.voices)
        n += v.active && v.releasing;
    return n;
}
} // namespace

// Pad 1 (clean bus) sounds when a silence comes at sample 300 of a block:
// it fades from that very sample over 10 ms. A scheduled start behind the
// silence never sounds; a pad a player struck (pad 2, lo-fi bus) does.
TEST(ReleaseEvents, SilenceFadesFromItsSampleAndKeepsOnlyPlayedStarts)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    rig.publish(1, 0, layeredSet({{constantSample(0.25f, 48000)}}));
    rig.pad(1).toLofi = true;
    auto& e = rig.engine();
    rig.queue(scheduled(rig, 0, 0));
    e.queueSilence(300);
    rig.queue(scheduled(rig, 0, 400));
    rig.queue(played(rig, 1, 400));
    rig.queue(scheduled(rig, 0, 5000)); // a later block
    rig.render(8000);

    const auto& clean = rig.left(zv::cleanBus);
    EXPECT_EQ(clean[299], 0.5f);
    EXPECT_NEAR(clean[300], 0.5f * (1.0f - 1.0f / silenceSamples), 1e-6f);
    EXPECT_NEAR(clean[300 + silenceSamples / 2 - 1], 0.25f, 1e-5f);
    EXPECT_EQ(peak(clean, 300 + silenceSamples, rig.rendered()), 0.0f);

    const auto& lofi = rig.left(zv::lofiBus);
    EXPECT_EQ(lofi[399], 0.0f);
    EXPECT_NEAR(lofi[1000], 0.25f, 1e-6f);
    EXPECT_EQ(rig.activeVoices(0), 0);
    EXPECT_EQ(rig.activeVoices(1), 1);
}

// A note release lands on its sample and touches only that note's voices.
TEST(ReleaseEvents, NoteReleaseLandsOnItsSampleForItsNoteOnly)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    auto& e = rig.engine();
    for (int note : {keysNote, keysNote + 1})
    {
        auto t = played(rig, 0, 10);
        t.note = note;
        rig.queue(t);
    }
    rig.queue(played(rig, 0, 10)); // a pad strike carries no note
    e.queueNoteRelease(200, keysNote);
    rig.render(blockSize);

    ASSERT_EQ(releasing(e), 1);
    for (const auto& v : e.voices)
        if (v.active && v.releasing)
        {
            EXPECT_EQ(v.note, keysNote);
            EXPECT_NEAR(v.releaseLevel, 1.0f - (blockSize - 200) / 1440.0f, 1e-4f);
        }
}

// A queue full of scheduled starts cannot take a release; it acts at once.
TEST(ReleaseEvents, FullQueueReleasesAtOnce)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    auto& e = rig.engine();
    auto t = played(rig, 0, 0);
    t.note = keysNote;
    rig.queue(t);
    rig.queue(played(rig, 0, 0));
    rig.render(blockSize);
    while (e.queueTrigger(scheduled(rig, 0, 100000)))
    {
    }
    ASSERT_EQ(e.queue.size(), zv::TriggerQueue::capacity);

    e.queueNoteRelease(e.clock + 100, keysNote);
    EXPECT_EQ(releasing(e), 1);

    e.queueSilence(e.clock + 100);
    EXPECT_EQ(releasing(e), 2);
    EXPECT_TRUE(e.queue.empty()) << "no scheduled start is left to play";
}
