// A reversed sound swells into its line and stops on it, whether its sample is
// longer or shorter than the lead it was given.
#include "engine/EngineRig.h"
#include "processor/sequencer/Sequencer.h"
#include "processor/sequencer/StepWord.h"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
constexpr float silence = 1e-6f;
constexpr int quarterNote = 24000; // samples at 120 BPM and 48 kHz
constexpr int quarterDivision = 10;
} // namespace

// The lead is the time the sound had to travel; a sample that does not last
// that long (at its rate, pitch and start point) starts later by the difference.
TEST(ReverseLead, ReversedTriggerEndsOnItsLineWhateverTheSampleLength)
{
    struct Case
    {
        const char* what;
        int frames;
        double sampleRate;
        int pitch;
        float start;
        int sounding; // samples the sound lasts
    };
    const Case cases[] = {
        {"a 0.2 s click", 9600, rate, 0, 0.0f, 9600},
        {"longer than the lead", 60000, rate, 0, 0.0f, quarterNote},
        {"an octave up", 30000, rate, 12, 0.0f, 15000},
        {"at twice the rate", 9600, 2.0 * rate, 0, 0.0f, 4800},
        {"from half way in", 20000, rate, 0, 0.5f, 10000},
    };
    constexpr std::int64_t at = 1000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, c.frames, c.sampleRate)}}));
        rig.pad(0).start = c.start;
        auto t = rig.trigger(0, at, 1.0f, c.pitch);
        t.reverse = true;
        t.reverseLength = quarterNote;
        rig.queue(t);
        rig.render(at + quarterNote + 2000);

        const auto& out = rig.left(zv::cleanBus);
        const int line = static_cast<int>(at) + quarterNote;
        EXPECT_NEAR(lastAbove(out, silence), line - 1, 2) << "ends on its line";
        EXPECT_NEAR(firstAbove(out, silence), line - c.sounding, 2) << "starts as late as it can";
        EXPECT_EQ(rig.activeVoices(), 0);
    }
}

// The step sequencer's reversed steps: a 0.2 s click with a 1/4 lead before
// step 4 (beat 1) is heard only in the 0.2 s before the step.
TEST(ReverseLead, ShortSampleOnAReversedStepEndsOnTheStep)
{
    EngineRig rig;
    auto& e = rig.engine();
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 9600)}}));
    e.params.sequencerMode = 1;
    e.params.reverseDivision = quarterDivision;
    e.patterns[0].setWord(0, 4, zarvo::makeStep(127, 100, 1, true));
    e.tempo = 120.0;
    e.beatsPerSample = 2.0 / rate;
    for (int done = 0; done < 2 * quarterNote; done += blockSize)
    {
        e.blockStartPosition = done * e.beatsPerSample;
        zarvo::scheduleSteps(e, e.blockStartPosition, blockSize);
        rig.render(blockSize);
    }
    const auto& out = rig.left(zv::cleanBus);
    EXPECT_NEAR(lastAbove(out, silence), quarterNote - 1, 2);
    EXPECT_NEAR(firstAbove(out, silence), quarterNote - 9600, 2);
}

// A sample shorter than its lead that is played while the pad's sound is
// swapped: the late start falls back to the new sound, never to the old one.
TEST(ReverseLead, LateStartAfterASwapPlaysTheNewSound)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 4800)}}));
    auto t = rig.trigger(0, 100);
    t.reverse = true;
    t.reverseLength = quarterNote;
    rig.queue(t);
    rig.render(blockSize);
    rig.publish(0, 0, layeredSet({{constantSample(0.25f, 4800)}}));
    rig.render(quarterNote + 1000);

    const auto& out = rig.left(zv::cleanBus);
    const int line = 100 + quarterNote;
    EXPECT_NEAR(lastAbove(out, silence), line - 1, 2);
    EXPECT_NEAR(peak(out, line - 2400, line - 100), 0.25f, 1e-6f);
}

// A reversed repeat is one grid step long. When the hit comes less than a
// step before the first line the repeat cannot reach that line; it swells
// into the next one instead. The first repeat of a hit on a line can.
TEST(ReverseLead, ReversedRepeatGoesToTheNextLineItCanReach)
{
    struct Case
    {
        double hitBeat;
        double line; // the beat it ends on
    };
    const Case cases[] = {{1.9, 3.0}, {1.0, 2.0}, {1.5, 3.0}, {1.999, 3.0}, {1.0001, 3.0}};
    constexpr std::int64_t hitSample = 300;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hitBeat);
        EngineRig rig;
        auto& e = rig.engine();
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 60000)}}));
        e.adoptPublished();
        rig.pad(0).gen = 1.0f;
        e.params.repeatOn = true;
        e.params.repeatChance = 1.0f;
        e.params.repeatCount = 1;
        e.params.repeatDecay = 1.0f;
        e.params.repeatDivision = quarterDivision;
        e.params.repeatReverseChance = 1.0f;
        e.beatsPerSample = 2.0 / rate;
        e.blockStartPosition = c.hitBeat - hitSample * e.beatsPerSample;
        e.startPad(rig.trigger(0, hitSample));

        ASSERT_EQ(e.queue.size(), 1);
        const zv::Trigger& r = e.queue.front();
        ASSERT_TRUE(r.reverse);
        EXPECT_GE(r.time, hitSample) << "never before the hit that asked for it";
        const auto lineSample = hitSample + std::llround((c.line - c.hitBeat) * quarterNote);
        EXPECT_NEAR(static_cast<double>(r.time) + r.reverseLength, static_cast<double>(lineSample), 1.0);
    }
}
