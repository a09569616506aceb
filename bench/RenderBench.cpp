/*
 * Measures two offline jobs on files made for the occasion in a temporary folder, which is deleted
 * after the timed loop. One parses a long MIDI file and walks its events in 256-sample blocks, as
 * a renderer would; the other runs a complete render to a WAV file. Writing the input files
 * happens before the loop and is not timed.
 */
#include "BenchSupport.h"
#include "processor/host/MidiFileEvents.h"
#include "processor/host/RenderJob.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <sys/resource.h>

// The headless renderer: reading a long MIDI file, and a whole render
// streamed to disk (with the process's peak resident memory beside it).
namespace
{
constexpr double rate = 48000.0;

juce::File benchFolder()
{
    // The clock in the name keeps the folders of separate runs apart.
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                      .getChildFile("zarvo-render-bench-" + juce::String(juce::Time::currentTimeMillis()));
    folder.createDirectory();
    return folder;
}

// Notes 36-51 in turn, one every sixteenth at 120 BPM, each with its note-off.
juce::File longMidiFile(const juce::File& folder, int notes)
{
    juce::MidiMessageSequence track;
    for (int i = 0; i < notes; ++i)
    {
        auto on = juce::MidiMessage::noteOn(10, 36 + i % 16, 0.8f);
        // Times are ticks: at 480 per quarter a sixteenth is 120, so note 3 sounds from 360 to
        // 420. No tempo event is written, so MIDI's default of 120 BPM applies and 75,000 notes
        // last 9,375 seconds.
        on.setTimeStamp(i * 120.0);
        auto off = juce::MidiMessage::noteOff(10, 36 + i % 16);
        off.setTimeStamp(i * 120.0 + 60.0);
        track.addEvent(on);
        track.addEvent(off);
    }
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(480);
    midi.addTrack(track);
    const auto file = folder.getChildFile("notes.mid");
    // The stream's destructor flushes and closes the file on return, before the caller reads it.
    juce::FileOutputStream out(file);
    midi.writeTo(out, 1);
    return file;
}

void BM_ReadMidiFile(benchmark::State& state)
{
    const auto folder = benchFolder();
    const auto file = longMidiFile(folder, static_cast<int>(state.range(0)));
    juce::MidiBuffer block;
    for (auto _ : state)
    {
        zarvo::MidiEventList events;
        const auto read = zarvo::readMidiFile(file, rate, events);
        // The end is inclusive, so an event right on a block start is still fetched: with a last
        // position of 512, blocks begin at 0, 256 and 512.
        for (std::int64_t at = 0; at <= events.lastPosition(); at += 256)
            events.copyBlock(at, 256, block);
        benchmark::DoNotOptimize(read.lastSeconds);
    }
    state.counters["notes"] = static_cast<double>(state.range(0));
    folder.deleteRecursively();
}
BENCHMARK(BM_ReadMidiFile)->Arg(75000)->Unit(benchmark::kMillisecond);

// A click on pad 1 struck every quarter note for the given seconds, written to a 24-bit WAV.
void BM_RenderToWav(benchmark::State& state)
{
    const auto folder = benchFolder();
    const auto click = folder.getChildFile("click.wav");
    {
        juce::AudioBuffer<float> b(1, 4800);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample(0, i, 0.5f * std::exp(-0.001f * static_cast<float>(i)));
        juce::WavAudioFormat wav;
        // The writer takes over the released stream. Its destructor at the end of this scope
        // completes the WAV header, which must happen before the render opens the click.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(click.createOutputStream().release(), rate, 1, 24, {}, 0));
        writer->writeFromAudioSampleBuffer(b, 0, b.getNumSamples());
    }
    const auto seconds = static_cast<double>(state.range(0));
    zarvo::RenderOptions o;
    o.output = folder.getChildFile("out.wav");
    o.seconds = seconds;
    o.pads.push_back({0, 0, click});
    // Half a second is a quarter note at 120 BPM: 60 seconds give 120 hits, the last at 59.5.
    for (double t = 0.0; t < seconds; t += 0.5)
        o.hits.push_back({t, 0, 0.8f});
    for (auto _ : state)
    {
        const auto report = zarvo::runRender(o);
        if (!report.ok)
            state.SkipWithError(report.error.toRawUTF8());
    }
    bench::reportRealtime(state, seconds * rate, rate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The peak belongs to the whole process and never falls, so it also covers benchmarks that ran
    // earlier.
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    folder.deleteRecursively();
}
BENCHMARK(BM_RenderToWav)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
