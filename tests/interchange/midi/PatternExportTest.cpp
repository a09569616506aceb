/*
 * Compares the notes of an exported drum MIDI file with the hits the sequencer schedules for the
 * same pattern. One path turns the pattern into a pass, the pass into notes and the notes into a
 * file that is read back from its bytes. The other copies the pattern into an Engine, runs the
 * scheduler block by block and drains its queue. Both give FileNote lists in ticks of 960 to the
 * quarter note, which are then matched hit by hit. The remaining tests check small hand-made
 * patterns against ticks that can be worked out on paper.
 */
#include "processor/engine/Engine.h"
#include "processor/engine/Transport.h"
#include "processor/interchange/midi/PatternPass.h"
#include "processor/interchange/midi/SmfWriter.h"
#include "processor/sequencer/Rng.h"
#include "processor/sequencer/Sequencer.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/Divisions.h"
#include "tests/interchange/midi/MidiFixtures.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using midi_fixtures::FileNote;

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr int block = 512;

// Settings given to both paths. The divisions are indices that stepDivisionBeats turns into beats:
// index 0 is a 1/16 step, 240 ticks. The two helpers take the loop length from the pattern, not
// from here.
struct Look
{
    int stepDivision;
    float swing;
    int length;
    float humanize = 0.0f;
    int reverseDivision = 7; // 1/8
};

// A pattern of random steps: velocities, micro shifts, ratchets and reversed
// steps on every row but a muted one.
void fillRandom(zv::Pattern& pattern, int length, std::uint32_t seed, int probability = 100)
{
    // The draws don't depend on the probability argument, so two calls with one seed give the same
    // steps and differ just in their chance. The last test relies on this.
    pm::Rng rng(seed);
    pattern.clear();
    pattern.length.store(length);
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int j = 0; j < length; ++j)
        {
            // Sets about three steps in ten; the others use up this one draw and stay empty.
            if (rng.uniform() > 0.3f)
                continue;
            const int velocity = 1 + static_cast<int>(rng.next() % 127);
            // The remainder is 0 to 100, so the shift covers -50 to 50, half a step either way.
            const int micro = static_cast<int>(rng.next() % 101) - 50;
            const int hits = 1 + static_cast<int>(rng.next() % 4);
            const bool reverse = rng.uniform() < 0.15f;
            pattern.setWord(row, j, zarvo::makeStep(velocity, probability, hits, reverse, 0, micro));
        }
    // The row keeps its steps, so a path that ignored the mute would yield extra notes and the
    // counts would differ.
    pattern.setRowMuted(5, true);
}

// What the sequencer schedules over one loop of pattern 0 in a 48 kHz render
// at 120 BPM in blocks of 512, as note-ons in 960 ppq ticks.
std::vector<FileNote> scheduled(const zv::Pattern& pattern, const Look& look, int blockSize = block)
{
    auto engine = std::make_unique<zv::Engine>();
    engine->sampleRate = rate;
    engine->tempo = bpm;
    // At 120 BPM and 48 kHz this is 1/24000, so a quarter note lasts 24000 samples and a 1/16 step
    // 6000.
    engine->beatsPerSample = bpm / 60.0 / rate;
    engine->params.sequencerMode = zarvo::seqWithHost;
    engine->params.stepDivision = look.stepDivision;
    engine->params.swing = look.swing;
    engine->params.humanize = look.humanize;
    engine->params.reverseDivision = look.reverseDivision;
    auto& p = engine->patterns[0];
    p.length.store(pattern.length.load());
    for (int row = 0; row < zv::Pattern::numRows; ++row)
    {
        p.setRowMuted(row, pattern.isRowMuted(row));
        for (int j = 0; j < zv::Pattern::maxSteps; ++j)
            p.setWord(row, j, pattern.word(row, j));
    }
    const double loopBeats = zarvo::stepDivisionBeats(look.stepDivision) * pattern.length.load();
    // Samples in one loop: 16 steps of 1/16 are 4 beats, or 96000 samples.
    const auto total = static_cast<int>(std::llround(loopBeats / engine->beatsPerSample));

    std::vector<FileNote> out;
    for (int done = 0; done < total; done += blockSize)
    {
        // The last block is shortened to stop exactly at the loop's end. For 96000 samples, 187
        // full blocks leave one of 256.
        const int n = std::min(blockSize, total - done);
        zarvo::scheduleSteps(*engine, engine->beatsPerSample * done, n);
        // A hit scheduled ahead waits in the queue until the block that holds its time. Whatever
        // falls at or after the loop's end is never collected, so the list holds a single pass.
        while (!engine->queue.empty() && engine->queue.front().time < engine->clock + n)
        {
            const auto t = engine->queue.pop();
            // Samples become beats, then ticks: 6000 samples are 0.25 beats, or 240 ticks. The
            // velocity is kept at 1 or more because a MIDI note-on with velocity 0 means note-off.
            out.push_back({juce::roundToInt(static_cast<double>(t.time) * engine->beatsPerSample * 960.0),
                           36 + t.pad, juce::jlimit(1, 127, juce::roundToInt(t.velocity * 127.0f)), 10});
        }
        // Moves on after the drain, because the drain takes clock + n as the end of the current
        // block.
        engine->clock += n;
    }
    // Hits on different pads can share a tick, so the note number decides their order and the
    // lists can be compared index by index.
    std::stable_sort(out.begin(), out.end(),
                     [](const FileNote& a, const FileNote& b)
                     { return a.tick != b.tick ? a.tick < b.tick : a.note < b.note; });
    return out;
}

// Goes through real file bytes, so the tests see what a reader of the file would see. If drawn is
// given, it receives the pass's flag for whether random draws took part.
juce::MidiFile exported(const zv::Pattern& pattern, const Look& look, bool* drawn = nullptr)
{
    // PatternPlay takes reverseDivision before humanize, the reverse of their order in Look.
    const zarvo::PatternPlay play{look.stepDivision, look.swing, look.reverseDivision, look.humanize};
    const auto pass = zarvo::firstPass(pattern, play);
    if (drawn != nullptr)
        *drawn = pass.drawn;
    const auto file = zarvo::drumMidiFile(zarvo::passNotes(pass, {}), bpm, pass.loopBeats, "Kit - A");
    juce::MidiFile back;
    int type = 0;
    // EXPECT, because the ASSERT macros return without a value and can't be used in a function
    // that returns one.
    EXPECT_TRUE(midi_fixtures::readBack(midi_fixtures::bytesOf(file), back, type));
    EXPECT_EQ(type, 1);
    return back;
}

// The sizes are checked first, since the loop indexes both lists by the length of one. Ticks may
// differ by one because the two paths round on their own.
void expectSameHits(const std::vector<FileNote>& file, const std::vector<FileNote>& played)
{
    ASSERT_EQ(file.size(), played.size());
    for (std::size_t i = 0; i < file.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(file[i].tick, played[i].tick, 1);
        EXPECT_EQ(file[i].note, played[i].note);
        EXPECT_EQ(file[i].velocity, played[i].velocity);
        EXPECT_EQ(file[i].channel, 10);
    }
}
} // namespace

TEST(PatternExport, EveryHitLandsWhereTheSequencerPlaysIt)
{
    // Every step division, with and without swing, lengths 1-64.
    const Look looks[] = {
        {0, 0.0f, 16}, {0, 0.6f, 16}, {1, 0.3f, 32}, {2, 0.0f, 7},  {3, 1.0f, 24},
        {4, 0.5f, 12}, {0, 0.2f, 1},  {1, 0.0f, 64}, {2, 0.8f, 64}, {3, 0.0f, 33},
    };
    std::uint32_t seed = 7;
    for (const auto& look : looks)
    {
        SCOPED_TRACE(testing::Message() << "division " << look.stepDivision << " swing " << look.swing
                                        << " length " << look.length);
        auto pattern = std::make_unique<zv::Pattern>();
        fillRandom(*pattern, look.length, ++seed);
        // Starts as true so that the check below fails unless the export really reports false.
        // With full chance and no humanize there is nothing to draw.
        bool drawn = true;
        const auto file = exported(*pattern, look, &drawn);
        EXPECT_FALSE(drawn);
        expectSameHits(midi_fixtures::noteOns(file), scheduled(*pattern, look));
    }
}

TEST(PatternExport, ReversedFirstStepComesAtTheLoopsEndWhereItIsHeard)
{
    auto pattern = std::make_unique<zv::Pattern>();
    // With its lead of 480 ticks this step would have to start before tick 0, so it wraps to the
    // end of the loop and comes last in the file. The length isn't set here: the expected ticks
    // rest on a new pattern having 16 steps.
    pattern->setWord(0, 0, zarvo::makeStep(90, 100, 1, true));
    pattern->setWord(1, 4, zarvo::makeStep(80, 100, 3));
    const Look look{0, 0.0f, 16};
    const auto notes = midi_fixtures::noteOns(exported(*pattern, look));
    ASSERT_EQ(notes.size(), 4u);
    // Ratchet hits of step 4 at a third of a step apart; later hits play at 0.8.
    EXPECT_EQ(notes[0].tick, 4 * 240);
    EXPECT_EQ(notes[1].tick, 4 * 240 + 80);
    EXPECT_EQ(notes[1].velocity, 64);
    // The 1/8 reverse lead puts the reversed downbeat half a beat before the loop's end.
    EXPECT_EQ(notes.back().tick, 16 * 240 - 480);
    EXPECT_EQ(notes.back().note, 36);
}

TEST(PatternExport, FileHasTempoFourFourNamedTrackAndNotesEndingByTheLoop)
{
    auto pattern = std::make_unique<zv::Pattern>();
    pattern->length.store(8);
    // A shift of 40 is 0.4 of a step, or 96 ticks, so the note starts at 1776. A full step would
    // take it to 2016, past the loop's end at 1920.
    pattern->setWord(2, 7, zarvo::makeStep(100, 100, 1, false, 0, 40));
    const zarvo::PatternPlay play{};
    const auto pass = zarvo::firstPass(*pattern, play);
    const auto file = zarvo::drumMidiFile(zarvo::passNotes(pass, {}), 93.0, pass.loopBeats, "Boom - C");
    juce::MidiFile back;
    int type = 0;
    ASSERT_TRUE(midi_fixtures::readBack(midi_fixtures::bytesOf(file), back, type));
    EXPECT_EQ(back.getTimeFormat(), 960);
    // Must hold before track 1, the drum track, is dereferenced below.
    ASSERT_EQ(back.getNumTracks(), 2);

    juce::MidiMessageSequence tempos, signatures;
    back.findAllTempoEvents(tempos);
    back.findAllTimeSigEvents(signatures);
    ASSERT_EQ(tempos.getNumEvents(), 1);
    // MIDI stores the tempo as whole microseconds per quarter note. 93 BPM is 645161.29, so the
    // value read back is very slightly off.
    EXPECT_NEAR(60.0 / tempos.getEventPointer(0)->message.getTempoSecondsPerQuarterNote(), 93.0, 1e-3);
    ASSERT_EQ(signatures.getNumEvents(), 1);
    int num = 0, den = 0;
    signatures.getEventPointer(0)->message.getTimeSignatureInfo(num, den);
    EXPECT_EQ(num, 4);
    EXPECT_EQ(den, 4);

    const auto& drums = *back.getTrack(1);
    ASSERT_GT(drums.getNumEvents(), 0);
    EXPECT_EQ(drums.getEventPointer(0)->message.getTextFromTextMetaEvent(), "Boom - C");
    // The note at 7.4 steps is cut at the loop's end (8 steps), where the track ends.
    int on = -1, off = -1;
    // Keeps the last note-on and note-off seen, which is enough for a single note; -1 would show
    // that one is absent.
    for (const auto* e : drums)
    {
        if (e->message.isNoteOn())
            on = juce::roundToInt(e->message.getTimeStamp());
        if (e->message.isNoteOff())
            off = juce::roundToInt(e->message.getTimeStamp());
    }
    EXPECT_EQ(on, 7 * 240 + 96);
    EXPECT_EQ(off, 8 * 240);
    EXPECT_EQ(juce::roundToInt(drums.getEndTime()), 8 * 240);
}

TEST(PatternExport, NotesLastAStepOrTheirSoundAndNeverOverlapTheNext)
{
    auto pattern = std::make_unique<zv::Pattern>();
    // Two hits, at ticks 0 and 120. The first is cut to 120 ticks by the second, which then lasts
    // a full step of 240.
    pattern->setWord(0, 0, zarvo::makeStep(100, 100, 2));
    pattern->setWord(1, 0, zarvo::makeStep(100));
    const zarvo::PatternPlay play{};
    const auto pass = zarvo::firstPass(*pattern, play);
    // Sound lengths are in beats, so 0.1 gives 96 ticks. A zero leaves the note at one step.
    std::array<double, 16> sound{};
    sound[1] = 0.1; // a short sound on pad 2
    const auto file = zarvo::drumMidiFile(zarvo::passNotes(pass, sound), bpm, pass.loopBeats, "K");
    juce::MidiFile back;
    int type = 0;
    ASSERT_TRUE(midi_fixtures::readBack(midi_fixtures::bytesOf(file), back, type));
    const auto& drums = *back.getTrack(1);
    std::vector<std::pair<int, int>> lengths; // note, length in ticks
    // JUCE links a note-on to its note-off through noteOffObject. A note without one is skipped
    // here and then shows up as a missing entry.
    for (const auto* e : drums)
        if (e->message.isNoteOn() && e->noteOffObject != nullptr)
            lengths.emplace_back(
                e->message.getNoteNumber(),
                juce::roundToInt(e->noteOffObject->message.getTimeStamp() - e->message.getTimeStamp()));
    const std::vector<std::pair<int, int>> expected{{36, 120}, {37, 96}, {36, 240}};
    EXPECT_EQ(lengths, expected);
}

TEST(PatternExport, ChanceAndHumanizeAreTheSequencersFirstPassFromItsSeed)
{
    // Small enough for one render block to hold the whole loop, so the render
    // draws in the same order as the export.
    auto pattern = std::make_unique<zv::Pattern>();
    fillRandom(*pattern, 16, 99, 50);
    const Look look{0, 0.25f, 16, 0.8f};
    bool drawn = false;
    const auto file = exported(*pattern, look, &drawn);
    EXPECT_TRUE(drawn);
    // 6000 samples for each of the 16 steps, the whole loop in one block.
    const auto played = scheduled(*pattern, look, 16 * 6000);
    const auto notes = midi_fixtures::noteOns(file);
    expectSameHits(notes, played);
    // Keeps the comparison from passing on a nearly empty pattern.
    EXPECT_GT(notes.size(), 10u);
    // Some hits were left out by chance, and the velocities moved.
    auto plain = std::make_unique<zv::Pattern>();
    // Same seed, so the same steps as above but with full chance: the count of notes without any
    // left out.
    fillRandom(*plain, 16, 99, 100);
    EXPECT_LT(notes.size(), midi_fixtures::noteOns(exported(*plain, {0, 0.25f, 16})).size());
}
