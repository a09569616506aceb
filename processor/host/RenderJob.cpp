/*
 * Renders a set of options to a WAV file, with stems, MIDI, kit and state files on request, and
 * reports level, speed and warnings. runRender chooses between one pass and two, and each pass is
 * a renderOnce with its own OfflineHost. A pass checks outputs and parameters, gathers events,
 * loads the sounds, applies the settings, works out the length and then streams block after block
 * to disk. Settings follow loading so that they win over what a kit or state brings, and the tempo
 * is read after both. A failure comes back as a report with one line of reason.
 */
#include "processor/host/RenderJob.h"
#include "processor/host/MidiFileEvents.h"
#include "processor/host/OfflineHost.h"
#include "processor/host/OutputTarget.h"
#include "processor/host/RenderSources.h"
#include "processor/host/StemFiles.h"
#include "processor/host/WavStreamWriter.h"
#include "processor/interchange/midi/PlayedNotes.h"
#include "processor/state/Divisions.h"
#include "processor/state/PatternText.h"
#include <chrono>
#include <cmath>
#include <optional>

namespace zarvo
{

namespace
{
// Added after the last event, or after the default bars, so that sounds struck there have time to
// decay.
constexpr double tailSeconds = 2.0;
constexpr double defaultSeconds = 4.0;
constexpr double beatsPerBar = 4.0;
constexpr double defaultBars = 4.0;
// Posted calls (the retirement timer) run between blocks this often; a
// look at the queue costs one poll and never sleeps.
constexpr int blocksPerMessageCheck = 16;
constexpr double secondsPerMinute = 60.0;

// A parameter the render sets: known, and inside its range.
juce::String checkParameter(ZarvoProcessor& p, const juce::String& id, float value)
{
    // OfflineHost::setParameter does nothing for an unknown ID, so without this check a misspelt
    // name would go unnoticed.
    auto* param = p.parameters.getParameter(id);
    if (param == nullptr)
        return "unknown parameter ID '" + id + "'";
    const auto& range = param->getNormalisableRange();
    // Both ends count as inside.
    if (value >= range.start && value <= range.end)
        return {};
    const auto label = param->getLabel().trim();
    return "--param " + id + "=" + juce::String(value) + " is out of range: " + id + " takes " +
           juce::String(range.start) + " to " + juce::String(range.end) +
           (label.isEmpty() ? "" : " " + label);
}

// Returns the first problem found, or an empty string. An empty target is an optional output that
// was not asked for, and is skipped.
juce::String checkOutputs(const RenderOptions& o)
{
    for (const auto& target : {o.output, o.saveKitTo, o.saveStateTo, o.exportMidi})
        if (target != juce::File())
            if (const auto why = whyCannotWrite(target); why.isNotEmpty())
                return why;
    // This needs output to be set, because an unset target is an empty File too and would compare
    // equal. parseRenderArgs refuses a command line without --out.
    if (o.output == o.saveKitTo || o.output == o.saveStateTo || o.output == o.exportMidi)
        return "--out and --save-kit/--save-state/--export-midi name the same file";
    if (o.stemsFolder != juce::File())
        if (const auto why = StemFiles::whyCannotUse(o.stemsFolder); why.isNotEmpty())
            return why;
    return {};
}

struct Length
{
    double seconds = 0.0;
    juce::String error;
};

// The first case that applies wins: --seconds, --bars, a pattern alone, then events. At 120 BPM
// four bars last 4 * 4 * 60 / 120 = 8 s, so --bars 4 gives 8 s and a pattern alone gives 10 s with
// its tail. A last hit at 3.5 s gives 5.5 s. The tempo must be above 0.
Length renderLength(const RenderOptions& o, bool patternOnly, bool anyEvents, double lastEvent, double tempo)
{
    Length l;
    if (o.seconds > 0.0)
        l.seconds = o.seconds;
    else if (o.bars > 0)
        l.seconds = o.bars * beatsPerBar * 60.0 / tempo;
    else if (patternOnly)
        l.seconds = defaultBars * beatsPerBar * 60.0 / tempo + tailSeconds;
    else
        l.seconds = anyEvents ? lastEvent + tailSeconds : defaultSeconds;

    // The negated test also catches a NaN. The parser's limit on bars is not enough by itself:
    // 6000 bars last an hour at 400 BPM but four hours at 100 BPM.
    if (!(l.seconds <= maxRenderSeconds))
        l.error =
            "the render would last " + juce::String(l.seconds, 1) + " s" +
            (o.bars > 0 ? " (" + juce::String(o.bars) + " bars at " + juce::String(tempo, 1) + " BPM)" : "") +
            "; the longest is " + juce::String(maxRenderSeconds, 0) +
            " s, give a shorter --seconds or --bars";
    return l;
}

struct Levels
{
    float peak = 0.0f;
    double sumSquares = 0.0;

    // Measures the first two channels, so pad buses behind the main pair do not count. A mono
    // buffer has its one channel read twice, which fits the RMS divisor of two channels.
    // Non-finite samples are left out, since a single NaN would spoil the sum for good.
    void add(const juce::AudioBuffer<float>& b, int n)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            const float* x = b.getReadPointer(std::min(ch, b.getNumChannels() - 1));
            for (int i = 0; i < n; ++i)
                if (std::isfinite(x[i]))
                {
                    sumSquares += static_cast<double>(x[i]) * x[i];
                    peak = std::max(peak, std::abs(x[i]));
                }
        }
    }
};

juce::String saveAfterRender(ZarvoProcessor& p, const RenderOptions& o)
{
    if (o.saveKitTo != juce::File() &&
        !p.writeKitFile(o.saveKitTo, o.saveKitTo.getFileNameWithoutExtension()))
        return "cannot write kit " + o.saveKitTo.getFullPathName();
    if (o.saveStateTo != juce::File())
    {
        juce::MemoryBlock blob;
        p.getStateInformation(blob);
        if (!o.saveStateTo.replaceWithData(blob.getData(), blob.getSize()))
            return "cannot write state " + o.saveStateTo.getFullPathName();
    }
    return {};
}

RenderReport renderOnce(const RenderOptions& o, const std::function<void(double)>& progress)
{
    RenderReport report;
    auto fail = [&report](const juce::String& why)
    {
        report.ok = false;
        report.error = why;
        return report;
    };

    // Every output is checked, and the audio file opened, before any work.
    if (const auto why = checkOutputs(o); why.isNotEmpty())
        return fail(why);
    WavStreamWriter wav(o.output, o.sampleRate, 2, o.bitsPerSample);
    if (!wav.isOpen())
        return fail(wav.error());

    const bool withStems = o.stemsFolder != juce::File();
    // With stems this asks for 2 + 2 * 16 = 34 channels, the count at which OfflineHost switches
    // on every pad bus.
    OfflineHost host(o.sampleRate, o.blockSize, withStems ? 2 + 2 * zv::numPads : 2);
    auto& p = host.processor();
    // Checked before the slow loading, so a bad parameter fails early. The values are set after
    // loadSources.
    for (const auto& [id, value] : o.params)
        if (const auto why = checkParameter(p, id, value); why.isNotEmpty())
            return fail(why);

    MidiEventList events;
    double lastEvent = 0.0;
    if (o.midiFile != juce::File())
    {
        const auto read = readMidiFile(o.midiFile, o.sampleRate, events);
        if (!read.ok)
            return fail(read.error);
        lastEvent = read.lastSeconds;
    }
    for (const auto& hit : o.hits)
    {
        // Pad 0 is note 36, the lowest of the notes that strike pads. A hit at 0.5 s lands on
        // sample 24000 at 48000 Hz.
        events.add(juce::MidiMessage::noteOn(1, 36 + hit.pad, hit.velocity),
                   static_cast<std::int64_t>(std::llround(hit.seconds * o.sampleRate)));
        lastEvent = std::max(lastEvent, hit.seconds);
    }
    // The hits were added behind the file's events, so time order has to be restored before the
    // block loop takes events out.
    events.sort();

    const auto sources = loadSources(host, o);
    if (!sources.ok)
        return fail(sources.error);
    report.warnings = sources.warnings;
    report.padsLoaded = sources.padsLoaded;

    for (const auto& [id, value] : o.params)
        host.setParameter(id, value);
    for (const auto& [index, line] : o.patternLines)
        patternFromLine(p.engine.patterns[static_cast<std::size_t>(index)], line);
    // Comes before --pattern-midi, which fills the current pattern.
    if (o.pattern >= 0)
        host.setParameter("pattern", static_cast<float>(o.pattern));
    if (o.patternMidi != juce::File() && !p.importMidiPattern(o.patternMidi))
        return fail("--pattern-midi " + o.patternMidi.getFullPathName() + ": " + p.getStatus());

    // After the kit, state and pads: they bring their own routing.
    std::optional<StemFiles> stems;
    if (withStems)
    {
        if (!o.stemsKeepMainRouting)
            p.setEveryPadOutput(ZarvoProcessor::ownPadOutput);
        // One bit per pad that has its own output, which is numbered pad + 1. Pads 1 and 3 alone
        // give binary 101.
        std::uint32_t routed = 0;
        for (int pad = 0; pad < zv::numPads; ++pad)
            if (p.padOutput(pad) == pad + 1)
                routed |= 1u << pad;
        stems.emplace(o.stemsFolder, o.sampleRate, o.bitsPerSample);
        if (!stems->open(p, routed))
            return fail(stems->error());
    }

    if (o.play)
        p.freeRun = true;
    if (o.hostBpm > 0.0)
    {
        // Tempo and position are set even with --host-stopped; the play head then stays at its
        // start, because OfflineHost moves it only while playing.
        host.playHead().bpm = o.hostBpm;
        host.playHead().ppq = o.hostStart;
        host.playHead().playing = !o.hostStopped;
    }

    // A kit, a state or a chopped break with nothing to play plays its pattern
    // on the free transport: four bars and a tail unless told how long.
    const bool patternOnly = events.empty() && !o.play && o.hostBpm <= 0.0 &&
                             (o.program >= 0 || o.kitFile != juce::File() || o.importKit != juce::File() ||
                              o.stateFile != juce::File() || o.chop > 0 || !o.patternLines.empty() ||
                              o.patternMidi != juce::File());
    if (patternOnly)
        p.freeRun = true;
    // Read after the sources and parameters are in place, since --param freeBpm changes it. The
    // floor of 1 keeps it usable as a divisor.
    const double tempo =
        o.hostBpm > 0.0
            ? o.hostBpm
            : std::max(1.0, static_cast<double>(p.parameters.getRawParameterValue("freeBpm")->load()));
    const auto length = renderLength(o, patternOnly, !events.empty(), lastEvent, tempo);
    if (length.error.isNotEmpty())
        return fail(length.error);

    // Rounded to whole samples: 10 s at 48000 Hz is 480000 samples, or 1875 blocks of 256.
    const auto total = static_cast<std::int64_t>(std::llround(length.seconds * o.sampleRate));
    juce::MidiBuffer blockMidi;
    blockMidi.ensureSize(4096);
    Levels levels;
    double processingSeconds = 0.0;
    auto lastReport = std::chrono::steady_clock::now();
    std::int64_t blocks = 0;
    // What the render plays, taken out of the engine's ring after every block.
    const bool exportMidi = o.exportMidi != juce::File();
    PlayedNotes played;
    std::vector<DrumNote> playedNotes;
    // The clock reading before the first block, passed to each drain as the start of the render.
    const std::int64_t origin = p.engine.clock;
    const double noteBeats = stepDivisionBeats(p.patternPlay().stepDivision);
    if (exportMidi)
        p.engine.startListener = &played;

    for (std::int64_t done = 0; done < total;)
    {
        // The last block is cut to what is left: 4 s at 44100 Hz is 689 blocks of 256 and one of
        // 16.
        const int n = static_cast<int>(std::min<std::int64_t>(o.blockSize, total - done));
        events.copyBlock(done, n, blockMidi);
        const auto start = std::chrono::steady_clock::now();
        // b refers to the host's own buffer, which the next step overwrites, so levels, mix and
        // stems must take their samples within this turn.
        const auto& b = host.step(blockMidi, n);
        // Times the step alone, leaving out file writing, so the reported speed is that of the
        // processor and not of the disk.
        processingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        levels.add(b, n);
        if (exportMidi)
            played.drain(playedNotes, origin, o.sampleRate, tempo, noteBeats);
        if (!wav.write(b, n))
            return fail(wav.error());
        if (stems && !stems->write(p, b, n))
            return fail(stems->error());
        done += n;
        // The timer's work (freeing retired sets) happens between blocks, as in a host.
        if (++blocks % blocksPerMessageCheck == 0)
            OfflineHost::dispatchPendingMessages();
        // Reports the fraction done at most about four times a second, however small the blocks
        // are.
        if (progress && std::chrono::steady_clock::now() - lastReport > std::chrono::milliseconds(250))
        {
            lastReport = std::chrono::steady_clock::now();
            progress(static_cast<double>(done) / static_cast<double>(total));
        }
    }

    p.engine.startListener = nullptr;
    if (!wav.finish())
        return fail(wav.error());
    // The third argument is the length in quarter notes: 480000 samples at 48000 Hz and 120 BPM
    // make 20.
    if (exportMidi &&
        !saveMidiFile(drumMidiFile(std::move(playedNotes), tempo,
                                   static_cast<double>(total) / o.sampleRate * tempo / secondsPerMinute,
                                   "QX-The Zarvo"),
                      o.exportMidi))
        return fail("cannot write the MIDI file " + o.exportMidi.getFullPathName());
    if (stems)
    {
        report.stems = stems->finish();
        // An empty list means that finishing the stems failed.
        if (report.stems.isEmpty())
            return fail(stems->error());
    }
    if (const auto why = saveAfterRender(p, o); why.isNotEmpty())
        return fail(why);

    report.nonFiniteSamples = wav.nonFiniteSamples() + (stems ? stems->nonFiniteSamples() : 0);
    if (report.nonFiniteSamples > 0)
        report.warnings.add(juce::String(report.nonFiniteSamples) +
                            " samples were not finite and were written as silence");
    report.ok = true;
    report.seconds = length.seconds;
    report.peak = levels.peak;
    // Skipped non-finite samples still count in the divisor, so they weigh as silence. The lower
    // bound of 1 avoids dividing by zero when the render has no samples.
    report.rms =
        static_cast<float>(std::sqrt(levels.sumSquares / std::max(1.0, 2.0 * static_cast<double>(total))));
    // 10 s of audio processed in 0.5 s gives 20.
    report.realtimeFactor = processingSeconds > 0.0 ? length.seconds / processingSeconds : 0.0;
    return report;
}
} // namespace

// One pass is enough without stems, or when pads keep their routing and the main pair still holds
// the wanted mix.
RenderReport runRender(const RenderOptions& o, const std::function<void(double)>& progress)
{
    if (o.stemsFolder == juce::File() || o.stemsKeepMainRouting)
        return renderOnce(o, progress);

    // With every pad on its own output the main pair holds only the effect returns, so the
    // mix asked for with --out comes from a pass of its own, and the stems from a second.
    auto mixPass = o;
    mixPass.stemsFolder = juce::File();
    auto report = renderOnce(mixPass, progress);
    if (!report.ok)
        return report;

    // renderOnce needs an output file, so the second pass writes its main pair to a temporary one.
    const juce::TemporaryFile unusedMix(".wav");
    auto stemPass = o;
    stemPass.output = unusedMix.getFile();
    // The first pass has already written these files, so the second must not write them again.
    stemPass.saveKitTo = stemPass.saveStateTo = stemPass.exportMidi = juce::File();
    const auto stems = renderOnce(stemPass, {});
    unusedMix.getFile().deleteFile();
    if (!stems.ok)
        return stems;
    // Level, speed and warnings stay those of the first pass, which produced the file at --out.
    report.stems = stems.stems;
    report.nonFiniteSamples += stems.nonFiniteSamples;
    return report;
}

} // namespace zarvo
