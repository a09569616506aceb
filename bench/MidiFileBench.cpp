/*
 * Times MIDI export and import in memory, with no disk involved. The export turns a pattern into
 * one pass of notes, those into a MIDI file and that into bytes, all inside the timed loop. The
 * import builds its file once beforehand and reads the same bytes in every iteration, so only the
 * reading is measured.
 */
#include "BenchSupport.h"
#include "processor/interchange/midi/PatternPass.h"
#include "processor/interchange/midi/SmfReader.h"
#include "processor/interchange/midi/SmfWriter.h"
#include "processor/sequencer/StepWord.h"
#include <memory>

// MIDI files: a full 64-step pattern written as a file, and a 200,000-note
// file read onto the step grid.
namespace
{
void BM_Export64StepPattern(benchmark::State& state)
{
    // Every step of every row, ratchets and micro shifts: the busiest pattern there is.
    auto pattern = std::make_unique<zv::Pattern>();
    pattern->length.store(zv::Pattern::maxSteps);
    // Ratchets cycle through 1 to 4 and shifts through -20 to 20 in tens: row 2, step 4 gets 1 + 6
    // % 4 = 3 and 4 * 10 - 20 = 20.
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int j = 0; j < zv::Pattern::maxSteps; ++j)
            pattern->setWord(row, j,
                             zarvo::makeStep(100, 100, 1 + (row + j) % 4, false, 0, (j % 5) * 10 - 20));
    const zarvo::PatternPlay play{0, 0.3f, 7, 0.0f};
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        const auto pass = zarvo::firstPass(*pattern, play);
        const auto file = zarvo::drumMidiFile(zarvo::passNotes(pass, {}), 120.0, pass.loopBeats, "Bench - A");
        juce::MemoryOutputStream out;
        // The stream is new in each iteration, so bytes ends as the size of one file, not a
        // running total.
        file.writeTo(out, 1);
        bytes = out.getDataSize();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Export64StepPattern)->Unit(benchmark::kMillisecond);

void BM_Import200000Notes(benchmark::State& state)
{
    juce::MidiMessageSequence track;
    for (int i = 0; i < 200000; ++i)
    {
        // Velocity runs from 1 to 127, never 0, which MIDI reads as a note-off. Note i lasts from
        // tick 7i to 7i + 5, so no two overlap: note 1 spans 7 to 12 and note 2 starts at 14.
        track.addEvent(juce::MidiMessage::noteOn(10, 36 + i % 16, static_cast<juce::uint8>(1 + i % 127)),
                       i * 7.0);
        track.addEvent(juce::MidiMessage::noteOff(10, 36 + i % 16), i * 7.0 + 5.0);
    }
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(960);
    midi.addTrack(track);
    juce::MemoryOutputStream out;
    midi.writeTo(out, 1);
    std::array<zarvo::Role, 16> roles{};
    roles.fill(zarvo::Role::Perc);
    const zarvo::PadNoteMap pads(roles);
    for (auto _ : state)
    {
        const auto result = zarvo::readPatternMidi(out.getData(), out.getDataSize(), pads, {});
        benchmark::DoNotOptimize(result.notes);
    }
    state.counters["file_MB"] = static_cast<double>(out.getDataSize()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Import200000Notes)->Unit(benchmark::kMillisecond);
} // namespace
