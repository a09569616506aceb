/*
 * Runs a processor block by block and checks the MIDI it sends: which notes leave, at which
 * sample, how loud and on which channel. The rig sets up a short pattern and turns each block's
 * events into times counted from its first block. The tests cover sequencer hits, pad hits, break
 * slices, the saved switch and the absence of allocations when the queue is full.
 */
#include "processor/host/OfflineHost.h"
#include "processor/sequencer/StepWord.h"
#include "support/AllocationCounter.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

namespace
{
constexpr int block = 256;
// 48000 * 60 / 120 = 24000 samples per beat, a quarter of which is 6000.
constexpr int sixteenth = 6000; // samples per 1/16 step at 120 BPM and 48 kHz

struct Sent
{
    std::int64_t time; // samples since the first block
    bool on;
    int note, velocity, channel;
};

// A processor whose free transport plays pattern A at 120 BPM.
struct MidiOutRig
{
    zarvo::OfflineHost host{48000.0, block};
    // Refers into host, so host has to be declared before it.
    ZarvoProcessor& p = host.processor();
    juce::AudioBuffer<float> buffer{2, block};
    juce::MidiBuffer midi;
    std::int64_t clock = 0;

    MidiOutRig()
    {
        // Room reserved up front keeps the buffer from growing inside the blocks whose allocations
        // are counted.
        midi.ensureSize(8192);
        host.setParameter("seqMode", 2.0f);
        host.setParameter("freeBpm", 120.0f);
        // Three steps: row 0 on step 0, row 3 twice within step 2, and row 5 on step 4 but 10 %
        // late. Rows and steps count from 0, and row r goes out as note 36 + r.
        p.engine.patterns[0].setWord(0, 0, zarvo::makeStep(100));
        p.engine.patterns[0].setWord(3, 2, zarvo::makeStep(64, 100, 2));
        p.engine.patterns[0].setWord(5, 4, zarvo::makeStep(90, 100, 1, false, 0, 10));
    }

    // Runs blocks with the given input in each and returns what came out.
    std::vector<Sent> run(int blocks, const std::function<void(juce::MidiBuffer&, int)>& input = {})
    {
        std::vector<Sent> out;
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            if (input)
                input(midi, b);
            // The same buffer carries the input in and the output back, so it is cleared and
            // refilled before every block.
            p.processBlock(buffer, midi);
            for (const auto m : midi)
            {
                const auto msg = m.getMessage();
                out.push_back({clock + m.samplePosition, msg.isNoteOn(), msg.getNoteNumber(),
                               msg.getVelocity(), msg.getChannel()});
            }
            // The clock runs on across calls, so the times of a second run continue those of the
            // first.
            clock += block;
        }
        return out;
    }
};
} // namespace

TEST(MidiOut, OffByDefaultAndNeverEchoesInput)
{
    MidiOutRig rig;
    EXPECT_TRUE(rig.p.producesMidi());
    rig.p.freeRun = true;
    // The pattern plays only notes 36, 39 and 41, so a 40 in the output could come only from this
    // input.
    auto input = [](juce::MidiBuffer& m, int b)
    { m.addEvent(juce::MidiMessage::noteOn(10, 40, 0.5f), b % 7); };
    EXPECT_TRUE(rig.run(100, input).empty()) << "nothing goes out while MIDI OUT is off";
    rig.p.midiOut.enabled = true;
    for (const auto& s : rig.run(100, input))
        EXPECT_NE(s.note, 40) << "a note that came in is not sent back";
}

TEST(MidiOut, SequencerHitsGoOutOnTheirSampleOnChannelTenWithAStepLongNote)
{
    MidiOutRig rig;
    rig.p.midiOut.enabled = true;
    rig.p.freeRun = true;
    // 96000 samples / 256 = 375 blocks exactly, so the next downbeat at 96000 falls just outside
    // and the first hit is not counted twice.
    const auto sent = rig.run(16 * sixteenth / block); // one bar, up to the next downbeat
    std::vector<Sent> ons, offs;
    for (const auto& s : sent)
    {
        EXPECT_EQ(s.channel, 10);
        (s.on ? ons : offs).push_back(s);
    }
    ASSERT_EQ(ons.size(), 4u);
    // Pad 1 on the downbeat, pad 4 twice in step 3 (the second hit softer), pad 6 at step 5 + 10 %.
    EXPECT_EQ(ons[0].time, 0);
    EXPECT_EQ(ons[0].note, 36);
    EXPECT_EQ(ons[0].velocity, 100);
    EXPECT_EQ(ons[1].time, 2 * sixteenth);
    EXPECT_EQ(ons[1].note, 39);
    // The step's two hits split it in half: 12000 + 3000 = 15000.
    EXPECT_EQ(ons[2].time, 2 * sixteenth + sixteenth / 2);
    EXPECT_EQ(ons[2].velocity, 51);
    // 24000 plus a tenth of a step: 24600.
    EXPECT_EQ(ons[3].time, 4 * sixteenth + sixteenth / 10);
    EXPECT_EQ(ons[3].note, 41);
    // Every note ends once: a step later, or where the same note starts again.
    ASSERT_EQ(offs.size(), 4u);
    EXPECT_EQ(offs[0].time, sixteenth);
    // The first hit's note would last until 18000, but the same note starts again at 15000 and has
    // to be ended there.
    EXPECT_EQ(offs[1].time, ons[2].time);
    EXPECT_EQ(offs[2].time, ons[2].time + sixteenth);
    EXPECT_EQ(offs[3].time, ons[3].time + sixteenth);
}

TEST(MidiOut, PadHitsFromTheEditorAreSent)
{
    MidiOutRig rig;
    rig.p.midiOut.enabled = true;
    // Index 7 is the eighth pad, so the note is 36 + 7 = 43; a level of 0.5 becomes 0.5 * 127 =
    // 63.5, rounded to 64.
    rig.p.engine.padHit[7] = 0.5f;
    const auto sent = rig.run(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent[0].on);
    EXPECT_EQ(sent[0].note, 43);
    EXPECT_EQ(sent[0].velocity, 64);
}

TEST(MidiOut, BreakSlicesGoOutAsTheNoteOfTheirPlaceInTheBar)
{
    MidiOutRig rig;
    auto& p = rig.p;
    // Empties the rig's pattern, so that only the break can send notes.
    for (int row = 0; row < 16; ++row)
        for (int j = 0; j < 64; ++j)
            p.engine.patterns[0].setWord(row, j, 0);
    // A two-second break: one bar at 120 BPM, sixteen slices.
    auto sample = std::make_shared<zv::Sample>();
    sample->sampleRate = 48000.0;
    // 96000 samples / 16 slices = 6000, the length of one sixteenth, so each slice starts on a
    // step.
    sample->left.assign(96000, 0.1f);
    sample->right = sample->left;
    // The processor's shared pointer keeps the sample alive; the engine gets only the raw address.
    p.breakSample = sample;
    p.engine.breakSample.store(sample.get());
    rig.host.setParameter("brkMode", 1.0f);
    p.midiOut.enabled = true;
    p.freeRun = true;
    std::vector<Sent> ons;
    // 24000 / 256 rounds down to 93 blocks, or 23808 samples: the fourth slice starts at 18000 and
    // the fifth, at 24000, is not reached.
    for (const auto& s : rig.run(4 * sixteenth / block))
        if (s.on)
            ons.push_back(s);
    ASSERT_EQ(ons.size(), 4u);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(ons[static_cast<std::size_t>(k)].note, 36 + k);
        EXPECT_EQ(ons[static_cast<std::size_t>(k)].time, k * sixteenth);
        EXPECT_EQ(ons[static_cast<std::size_t>(k)].velocity, 127);
    }
}

TEST(MidiOut, TheSwitchIsKeptInTheStateAndAnOlderStateLeavesIt)
{
    zarvo::OfflineHost host(48000.0, block);
    auto& p = host.processor();
    p.midiOut.enabled = true;
    auto extra = p.extraState();
    EXPECT_EQ(static_cast<int>(extra.getProperty("midiOut")), 1);

    zarvo::OfflineHost other(48000.0, block);
    auto& q = other.processor();
    EXPECT_FALSE(q.midiOut.enabled.load());
    q.applyExtraState(extra);
    EXPECT_TRUE(q.midiOut.enabled.load());
    // The switch is already on in q, so a missing property must leave it on and not reset it to
    // the default of off.
    extra.removeProperty("midiOut", nullptr);
    q.applyExtraState(extra);
    EXPECT_TRUE(q.midiOut.enabled.load()) << "a state from before the switch changes nothing";
}

TEST(MidiOut, BlocksNeverAllocateWithTheQueueFull)
{
    MidiOutRig rig;
    auto& p = rig.p;
    for (int pad = 0; pad < zv::numPads; ++pad)
        p.installSet(pad, 0, testing_support::sineSet(100.0 + 30.0 * pad, 0.3f, 0.2));
    // Every step of every row, four hits each, in 1/32 steps: far more than the queue holds.
    rig.host.setParameter("stepDiv", 1.0f);
    for (int row = 0; row < 16; ++row)
        for (int j = 0; j < 16; ++j)
            p.engine.patterns[0].setWord(row, j, zarvo::makeStep(100, 100, 4));
    p.midiOut.enabled = true;
    p.freeRun = true;
    auto input = [&](juce::MidiBuffer& m, int b)
    {
        m.addEvent(juce::MidiMessage::noteOn(10, 36 + b % 16, 0.8f), 0);
        p.engine.padHit[static_cast<std::size_t>(b % 16)] = 0.7f;
    };
    rig.run(20, input); // warm up outside the counted window
    // Notes far ahead fill the MIDI OUT queue; what the blocks play finds it full.
    for (int i = 0; p.midiOut.pending() < zarvo::MidiOutQueue::capacity; ++i)
        p.midiOut.add(std::int64_t{1} << 40 | 4 * i, 36 + i % 16, 0.5f, 1);
    {
        // The blocks are written out here because run collects its results in a vector, whose own
        // allocations would be counted.
        testing_support::CountAllocations count;
        for (int b = 0; b < 300; ++b)
        {
            rig.midi.clear();
            input(rig.midi, b);
            p.processBlock(rig.buffer, rig.midi);
        }
        EXPECT_EQ(count.news(), 0);
        EXPECT_EQ(count.deletes(), 0);
    }
    // Shows that the counted blocks really met a full queue; otherwise the zero counts would say
    // nothing about that case.
    EXPECT_GT(p.midiOut.dropped(), 1000) << "the blocks kept finding the queue full";
    EXPECT_GE(p.midiOut.pending(), zarvo::MidiOutQueue::capacity - 2 * zarvo::MidiOutQueue::numNotes);
}
