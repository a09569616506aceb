// Note-offs and the two panic controllers as a host sends them: each acts on
// its own sample, and a panic leaves nothing behind that could start later.
#include "processor/host/OfflineHost.h"
#include "processor/sequencer/StepWord.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>
#include <memory>

using testing_support::sineSet;

namespace
{
constexpr double rate = 48000.0;
constexpr int allSoundOff = 120;
constexpr int allNotesOff = 123;
constexpr int keysNote = 60; // the chromatic pad untransposed

int activeVoices(const ZarvoProcessor& p, int pad = -1)
{
    int n = 0;
    for (const auto& v : p.engine.voices)
        n += v.active && (pad < 0 || v.pad == pad);
    return n;
}

int pendingStarts(const ZarvoProcessor& p)
{
    int n = 0;
    for (int i = 0; i < p.engine.queue.size(); ++i)
        n += p.engine.queue[i].kind == zv::TriggerKind::start;
    return n;
}

const zv::Voice* voiceWithNote(const ZarvoProcessor& p, int note, bool releasing)
{
    for (const auto& v : p.engine.voices)
        if (v.active && v.note == note && v.releasing == releasing)
            return &v;
    return nullptr;
}

// 256-sample blocks, a long steady sound on pad 1, which the keys play.
std::unique_ptr<zarvo::OfflineHost> keysHost()
{
    auto host = std::make_unique<zarvo::OfflineHost>(rate, 256);
    host->setParameter("keysPad", 1.0f);
    host->processor().installSet(0, 0, sineSet(200.0, 0.5, 2.0));
    return host;
}

juce::MidiMessage releaseMessage(int kind)
{
    return kind == 0 ? juce::MidiMessage::noteOff(1, keysNote)
                     : juce::MidiMessage::controllerEvent(2, kind, 0);
}
} // namespace

// With 256-sample blocks a release sent at sample k of a block has run for
// 256 - k samples by the block's end: 30 ms for a note-off, 10 ms for a panic.
TEST(MidiReleases, StartOnTheEventsOwnSample)
{
    struct Case
    {
        int kind; // 0 note-off, else the controller
        double seconds;
    };
    const Case kinds[] = {{0, 0.030}, {allSoundOff, 0.010}, {allNotesOff, 0.010}};
    for (const auto& c : kinds)
        for (int offset : {0, 1, 64, 192, 255})
        {
            SCOPED_TRACE(testing::Message() << "message " << c.kind << " at " << offset);
            auto host = keysHost();
            auto& p = host->processor();
            juce::MidiBuffer on;
            on.addEvent(juce::MidiMessage::noteOn(1, keysNote, 1.0f), 0);
            host->step(on);
            juce::MidiBuffer off;
            off.addEvent(releaseMessage(c.kind), offset);
            host->step(off);

            const auto* v = voiceWithNote(p, keysNote, true);
            ASSERT_NE(v, nullptr);
            const double step = 1.0 / (rate * c.seconds);
            EXPECT_NEAR(v->releaseLevel, 1.0 - (256 - offset) * step, 1e-4);
        }
}

// A note that starts and stops inside one block is released at its note-off,
// not left ringing because its voice did not exist yet at the block start; a
// note-off followed by a new note-on of the same note on one sample releases
// only the old voice.
TEST(MidiReleases, FollowTheNotesOfTheirOwnBlockInOrder)
{
    auto host = keysHost();
    auto& p = host->processor();
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, keysNote, 1.0f), 40);
    midi.addEvent(juce::MidiMessage::noteOff(1, keysNote), 100);
    host->step(midi);
    const auto* released = voiceWithNote(p, keysNote, true);
    ASSERT_NE(released, nullptr);
    EXPECT_NEAR(released->releaseLevel, 1.0 - 156.0 / 1440.0, 1e-4);
    EXPECT_EQ(voiceWithNote(p, keysNote, false), nullptr);

    juce::MidiBuffer again;
    again.addEvent(juce::MidiMessage::noteOn(1, keysNote + 2, 1.0f), 0);
    again.addEvent(juce::MidiMessage::noteOff(1, keysNote + 2), 50);
    again.addEvent(juce::MidiMessage::noteOn(1, keysNote + 2, 0.8f), 50);
    host->step(again);
    EXPECT_NE(voiceWithNote(p, keysNote + 2, true), nullptr) << "the first note is released";
    EXPECT_NE(voiceWithNote(p, keysNote + 2, false), nullptr) << "the note struck after it sounds on";
}

// Either panic controller, on any channel.
class MidiPanic : public testing::TestWithParam<int>
{
protected:
    juce::MidiBuffer panicAt(int offset) const
    {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1 + GetParam() % 16, GetParam(), 0), offset);
        return midi;
    }
};

// A pad hit with eight timed repeats on a 1/4 grid would go on starting voices
// for four seconds. After the panic nothing starts again, while a note sent
// after the controller in the same block still plays.
TEST_P(MidiPanic, QueuedRepeatsNeverStartAfterIt)
{
    zarvo::OfflineHost host(rate, 256);
    auto& p = host.processor();
    p.installSet(0, 0, sineSet(300.0, 0.5, 0.1));
    p.installSet(1, 0, sineSet(400.0, 0.5, 0.1));
    host.setParameter("genOn", 1.0f);
    host.setParameter("p1_gen", 1.0f);
    host.setParameter("genProb", 1.0f);
    host.setParameter("genCount", 8.0f);
    host.setParameter("genDecay", 0.95f);
    host.setParameter("genDiv", 10.0f); // 1/4
    host.setParameter("genRev", 0.5f);

    juce::MidiBuffer hit;
    hit.addEvent(juce::MidiMessage::noteOn(1, 36, 1.0f), 0);
    host.step(hit);
    for (int i = 0; i < 100; ++i) // past the first repeat, half a second on
        host.step();
    ASSERT_GT(pendingStarts(p), 4) << "later repeats wait in the queue";

    host.step(panicAt(100));
    EXPECT_EQ(pendingStarts(p), 0);

    int startedLater = 0;
    for (int i = 0; i < 5 * 48000 / 256; ++i)
    {
        host.step();
        startedLater += activeVoices(p);
    }
    EXPECT_EQ(startedLater, 0);

    // Input after the controller is new input: it plays, with its own repeats.
    auto both = panicAt(10);
    both.addEvent(juce::MidiMessage::noteOn(1, 37, 1.0f), 10);
    host.step(both);
    EXPECT_EQ(activeVoices(p, 1), 1);
}

// In one long block a ratchet's later hits are already queued when a panic
// arrives between them; none of them may start.
TEST_P(MidiPanic, DropsTheRatchetHitsOfItsBlock)
{
    zarvo::OfflineHost host(rate, 8192);
    auto& p = host.processor();
    p.installSet(0, 0, sineSet(300.0, 0.5, 1.0));
    p.engine.patterns[0].setWord(0, 0, zarvo::makeStep(100, 100, 4)); // hits 1500 samples apart
    host.playHead().playing = true;

    const auto& out = host.step(panicAt(1000));
    EXPECT_EQ(activeVoices(p), 0) << "the first hit faded out, the others never started";
    EXPECT_LT(out.getMagnitude(0, 1600, 8192 - 1600), 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P(Controllers, MidiPanic, testing::Values(allSoundOff, allNotesOff));
