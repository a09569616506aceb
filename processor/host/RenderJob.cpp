#include "processor/host/RenderJob.h"
#include "processor/host/OfflineHost.h"
#include "processor/samples/LoadRequest.h"
#include "processor/state/PatternText.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <chrono>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double tailSeconds = 2.0;
constexpr double defaultSeconds = 4.0;
constexpr double fourBars = 16.0; // quarter notes

bool parseNumber(const juce::String& text, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || !t.containsOnly("0123456789.-+eE"))
        return false;
    out = t.getDoubleValue();
    return std::isfinite(out);
}

bool parseInt(const juce::String& text, int& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || !t.containsOnly("0123456789-+"))
        return false;
    out = t.getIntValue();
    return true;
}

// "N=VALUE" with a 1-based pad number.
bool parsePadAssignment(const juce::String& text, int& pad, juce::String& value)
{
    const int eq = text.indexOfChar('=');
    if (eq <= 0 || !parseInt(text.substring(0, eq), pad) || pad < 1 || pad > 16)
        return false;
    value = text.substring(eq + 1);
    --pad;
    return value.isNotEmpty();
}

// A pattern named by its letter (A-H) or its number (1-8); -1 when it is neither.
int parsePatternName(const juce::String& text)
{
    const auto t = text.trim().toUpperCase();
    if (t.length() == 1 && t[0] >= 'A' && t[0] <= 'H')
        return static_cast<int>(t[0] - 'A');
    int n = 0;
    return parseInt(t, n) && n >= 1 && n <= 8 ? n - 1 : -1;
}

bool parseHit(const juce::String& text, RenderOptions::Hit& hit)
{
    juce::StringArray parts;
    parts.addTokens(text, ":", "");
    int pad = 0;
    double velocity = 1.0;
    if (parts.size() < 2 || parts.size() > 3 || !parseNumber(parts[0], hit.seconds) || hit.seconds < 0.0 ||
        !parseInt(parts[1], pad) || pad < 1 || pad > 16 ||
        (parts.size() == 3 && (!parseNumber(parts[2], velocity) || velocity <= 0.0 || velocity > 1.0)))
        return false;
    hit.pad = pad - 1;
    hit.velocity = static_cast<float>(velocity);
    return true;
}

// Reads a standard MIDI file into one buffer stamped in samples, following its tempo map.
bool readMidiFile(const juce::File& file, double sampleRate, juce::MidiBuffer& out, double& lastSeconds)
{
    juce::FileInputStream in(file);
    juce::MidiFile midi;
    if (!in.openedOk() || !midi.readFrom(in) || midi.getTimeFormat() <= 0)
        return false;
    midi.convertTimestampTicksToSeconds();
    lastSeconds = 0.0;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* e : *midi.getTrack(t))
        {
            const auto& m = e->message;
            if (m.isMetaEvent() || m.isSysEx())
                continue;
            const double seconds = m.getTimeStamp();
            lastSeconds = std::max(lastSeconds, seconds);
            out.addEvent(m, static_cast<int>(std::llround(seconds * sampleRate)));
        }
    return true;
}

bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), rate, static_cast<unsigned>(audio.getNumChannels()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    return writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}
} // namespace

juce::String renderUsage()
{
    return "Usage: zarvo-render --out FILE.wav [options]\n"
           "Renders QX-The Zarvo headlessly and writes a stereo WAV file.\n"
           "\n"
           "  --out FILE           output WAV file (required)\n"
           "  --pad N=PATH         load a file or a folder (its first 128 audio files) onto pad N (1-16)\n"
           "  --layer2 N=PATH      load a file or folder as pad N's second layer\n"
           "  --all-takes          a single Drumforge-named file brings its velocity layers and round robins\n"
           "  --kit N              start from factory kit N (1-11); alone, renders its pattern A for four bars\n"
           "  --kit-file FILE      load a user kit (.qxzarvo)\n"
           "  --state FILE         restore a saved state blob\n"
           "  --break FILE         load a break loop beside the pads\n"
           "  --chop 16|8          slice the break onto pads 1-16 (or 1-8) with a pattern that plays it\n"
           "  --save-kit FILE      after the render, save the kit to FILE\n"
           "  --save-state FILE    after the render, save the state blob to FILE\n"
           "  --param ID=VALUE     set a parameter by ID in its own units (dB, Hz, ms, index, 0/1)\n"
           "  --midi FILE          play a standard MIDI file (its own tempo map); notes 36-51 strike pads\n"
           "  --hit SEC:PAD[:VEL]  strike pad PAD (1-16) at SEC seconds with velocity VEL (0-1], repeatable\n"
           "  --play               run the free transport, so the sequencer plays its pattern\n"
           "  --host-bpm BPM       act as a host whose transport plays at BPM\n"
           "  --host-start Q       the host transport starts at Q quarter notes (default 0)\n"
           "  --host-stopped       the host transport is there but stands still\n"
           "  --pattern P          play pattern P (A-H or 1-8)\n"
           "  --pattern-line P=LINE  fill pattern P from a saved line \"length|mutes|row.step.hex ...\"\n"
           "  --seconds S          length of the render (default: the MIDI and hits plus 2 s, or 4 s)\n"
           "  --rate HZ            sample rate (default 48000)\n"
           "  --block N            block size in samples (default 256)\n"
           "  --bits N             16, 24 or 32 (default 24)\n"
           "  --help               this text\n";
}

ParsedArgs parseRenderArgs(const juce::StringArray& args)
{
    ParsedArgs result;
    RenderOptions o;
    auto fail = [&](const juce::String& message) {
        result.error = message;
        return result;
    };

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (a == "--help" || a == "-h")
        {
            result.help = true;
            return result;
        }
        if (a == "--all-takes")
        {
            o.allTakes = true;
            continue;
        }
        if (a == "--host-stopped")
        {
            o.hostStopped = true;
            continue;
        }
        if (a == "--play")
        {
            o.play = true;
            continue;
        }
        if (!a.startsWith("--"))
            return fail("unexpected argument '" + a + "' (see --help)");
        if (i + 1 >= args.size())
            return fail(a + " needs a value (see --help)");
        const auto v = args[++i];

        if (a == "--out")
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile(v);
        else if (a == "--pad" || a == "--layer2")
        {
            int pad = 0;
            juce::String path;
            if (!parsePadAssignment(v, pad, path))
                return fail(a + " wants N=PATH with N from 1 to 16, got '" + v + "'");
            const auto source = juce::File::getCurrentWorkingDirectory().getChildFile(path);
            if (!source.exists())
                return fail("no such file or folder: " + source.getFullPathName());
            o.pads.push_back({pad, a == "--pad" ? 0 : 1, source});
        }
        else if (a == "--param")
        {
            const int eq = v.indexOfChar('=');
            double value = 0.0;
            if (eq <= 0 || !parseNumber(v.substring(eq + 1), value))
                return fail("--param wants ID=VALUE, got '" + v + "'");
            o.params.emplace_back(v.substring(0, eq), static_cast<float>(value));
        }
        else if (a == "--midi")
        {
            o.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile(v);
            if (!o.midiFile.existsAsFile())
                return fail("no such MIDI file: " + o.midiFile.getFullPathName());
        }
        else if (a == "--hit")
        {
            RenderOptions::Hit hit;
            if (!parseHit(v, hit))
                return fail("--hit wants SEC:PAD[:VEL] with PAD 1-16 and VEL in (0, 1], got '" + v + "'");
            o.hits.push_back(hit);
        }
        else if (a == "--kit")
        {
            if (!parseInt(v, o.program) || o.program < 1 || o.program > 11)
                return fail("--kit wants a number from 1 to 11, got '" + v + "'");
            --o.program;
        }
        else if (a == "--kit-file" || a == "--state" || a == "--break")
        {
            const auto f = juce::File::getCurrentWorkingDirectory().getChildFile(v);
            if (!f.existsAsFile())
                return fail("no such file: " + f.getFullPathName());
            (a == "--kit-file" ? o.kitFile : a == "--state" ? o.stateFile : o.breakFile) = f;
        }
        else if (a == "--chop")
        {
            if (!parseInt(v, o.chop) || (o.chop != 16 && o.chop != 8))
                return fail("--chop wants 16 or 8, got '" + v + "'");
        }
        else if (a == "--save-kit" || a == "--save-state")
            (a == "--save-kit" ? o.saveKitTo : o.saveStateTo) = juce::File::getCurrentWorkingDirectory().getChildFile(v);
        else if (a == "--host-bpm")
        {
            if (!parseNumber(v, o.hostBpm) || o.hostBpm < 20.0 || o.hostBpm > 400.0)
                return fail("--host-bpm wants a tempo from 20 to 400, got '" + v + "'");
        }
        else if (a == "--host-start")
        {
            if (!parseNumber(v, o.hostStart) || o.hostStart < 0.0 || o.hostStart > 1.0e6)
                return fail("--host-start wants a position in quarter notes from 0, got '" + v + "'");
        }
        else if (a == "--pattern")
        {
            o.pattern = parsePatternName(v);
            if (o.pattern < 0)
                return fail("--pattern wants A-H or 1-8, got '" + v + "'");
        }
        else if (a == "--pattern-line")
        {
            const int eq = v.indexOfChar('=');
            const int index = eq > 0 ? parsePatternName(v.substring(0, eq)) : -1;
            if (index < 0 || !v.substring(eq + 1).containsChar('|'))
                return fail("--pattern-line wants P=LENGTH|MUTES|STEPS with P in A-H or 1-8, got '" + v + "'");
            o.patternLines.emplace_back(index, v.substring(eq + 1));
        }
        else if (a == "--seconds")
        {
            if (!parseNumber(v, o.seconds) || o.seconds <= 0.0 || o.seconds > 3600.0)
                return fail("--seconds wants a length above 0 and at most 3600, got '" + v + "'");
        }
        else if (a == "--rate")
        {
            if (!parseNumber(v, o.sampleRate) || o.sampleRate < 8000.0 || o.sampleRate > 384000.0)
                return fail("--rate wants a sample rate from 8000 to 384000, got '" + v + "'");
        }
        else if (a == "--block")
        {
            if (!parseInt(v, o.blockSize) || o.blockSize < 1 || o.blockSize > 16384)
                return fail("--block wants a size from 1 to 16384, got '" + v + "'");
        }
        else if (a == "--bits")
        {
            if (!parseInt(v, o.bitsPerSample) || (o.bitsPerSample != 16 && o.bitsPerSample != 24 && o.bitsPerSample != 32))
                return fail("--bits wants 16, 24 or 32, got '" + v + "'");
        }
        else
            return fail("unknown option " + a + " (see --help)");
    }

    if (o.output == juce::File())
        return fail("--out FILE is required (see --help)");
    if (o.chop > 0 && o.breakFile == juce::File() && o.stateFile == juce::File() && o.kitFile == juce::File() &&
        o.program != 10)
        return fail("--chop needs a break: give --break FILE");
    result.options = std::move(o);
    return result;
}

RenderReport runRender(const RenderOptions& o, const std::function<void(double)>& progress)
{
    RenderReport report;
    OfflineHost host(o.sampleRate, o.blockSize);
    auto& p = host.processor();

    // Lets the loader finish every pad layer and the break.
    auto waitForLoader = [&]() {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + o.loadTimeoutSeconds * 1000.0;
        auto busy = [&] {
            if (p.breakLoading)
                return true;
            for (const auto& slot : p.padSlots)
                if (slot.loading[0] || slot.loading[1])
                    return true;
            return false;
        };
        while (busy() && juce::Time::getMillisecondCounterHiRes() < deadline)
            OfflineHost::pumpMessages(10);
        OfflineHost::pumpMessages(10);
        return !busy();
    };

    if (o.program >= 0)
        p.setCurrentProgram(o.program);
    if (o.stateFile != juce::File())
    {
        juce::MemoryBlock blob;
        if (!o.stateFile.loadFileAsData(blob) || blob.getSize() <= 8)
        {
            report.error = "cannot read state file " + o.stateFile.getFullPathName();
            return report;
        }
        p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    }
    if (o.kitFile != juce::File() && !p.loadKitFile(o.kitFile))
    {
        report.error = "not a kit file: " + o.kitFile.getFullPathName();
        return report;
    }
    if (o.breakFile != juce::File())
        p.loadBreak(o.breakFile);

    for (const auto& load : o.pads)
    {
        const auto request = requestFor(load.source, o.allTakes);
        if (request.files.isEmpty())
        {
            report.error = "no audio files in " + load.source.getFullPathName();
            return report;
        }
        p.loadPad(load.pad, load.layer, request.files);
    }
    for (const auto& [id, value] : o.params)
    {
        if (p.parameters.getParameter(id) == nullptr)
        {
            report.error = "unknown parameter ID '" + id + "'";
            return report;
        }
        host.setParameter(id, value);
    }

    juce::MidiBuffer events;
    double lastEvent = 0.0;
    if (o.midiFile != juce::File() && !readMidiFile(o.midiFile, o.sampleRate, events, lastEvent))
    {
        report.error = "cannot read MIDI file " + o.midiFile.getFullPathName();
        return report;
    }
    for (const auto& hit : o.hits)
    {
        events.addEvent(juce::MidiMessage::noteOn(1, 36 + hit.pad, hit.velocity),
                        static_cast<int>(std::llround(hit.seconds * o.sampleRate)));
        lastEvent = std::max(lastEvent, hit.seconds);
    }

    if (o.chop > 0)
    {
        if (!waitForLoader() || p.breakSample == nullptr)
        {
            report.error = "the break could not be loaded, nothing to chop";
            return report;
        }
        p.chopBreakToPads(o.chop);
    }
    if (!waitForLoader())
    {
        report.error = "the loader did not finish in time";
        return report;
    }
    for (const auto& slot : p.padSlots)
        report.padsLoaded += slot.sets[0] != nullptr ? 1 : 0;

    for (const auto& [index, line] : o.patternLines)
        patternFromLine(p.engine.patterns[static_cast<std::size_t>(index)], line);
    if (o.pattern >= 0)
        host.setParameter("pattern", static_cast<float>(o.pattern));

    if (o.play)
        p.freeRun = true;
    if (o.hostBpm > 0.0)
    {
        host.playHead().bpm = o.hostBpm;
        host.playHead().ppq = o.hostStart;
        host.playHead().playing = !o.hostStopped;
    }

    // A kit, a state or a chopped break with nothing to play plays its pattern
    // for four bars on the free transport.
    const bool patternOnly = events.isEmpty() && !o.play && o.hostBpm <= 0.0 &&
                             (o.program >= 0 || o.kitFile != juce::File() || o.stateFile != juce::File() || o.chop > 0 ||
                              !o.patternLines.empty());
    const double freeTempo = p.parameters.getRawParameterValue("freeBpm")->load();
    if (patternOnly)
        p.freeRun = true;
    const double seconds = o.seconds > 0.0   ? o.seconds
                           : patternOnly     ? fourBars * 60.0 / std::max(freeTempo, 1.0) + tailSeconds
                           : events.isEmpty() ? defaultSeconds
                                              : lastEvent + tailSeconds;
    const auto total = static_cast<int>(std::llround(seconds * o.sampleRate));
    juce::AudioBuffer<float> out(2, total);
    juce::MidiBuffer blockMidi;
    double processingSeconds = 0.0;
    double sumSquares = 0.0;
    auto lastReport = std::chrono::steady_clock::now();

    for (int done = 0; done < total;)
    {
        const int n = std::min(o.blockSize, total - done);
        blockMidi.clear();
        blockMidi.addEvents(events, done, n, -done);
        const auto start = std::chrono::steady_clock::now();
        const auto& b = host.step(blockMidi, n);
        processingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int ch = 0; ch < 2; ++ch)
        {
            out.copyFrom(ch, done, b, std::min(ch, b.getNumChannels() - 1), 0, n);
            for (int i = 0; i < n; ++i)
            {
                const float x = b.getSample(std::min(ch, b.getNumChannels() - 1), i);
                sumSquares += static_cast<double>(x) * x;
                report.peak = std::max(report.peak, std::abs(x));
            }
        }
        done += n;
        // The timer's work (freeing retired sets) happens between blocks, as in a host.
        if ((done / n) % 64 == 0)
            OfflineHost::pumpMessages(0);
        if (progress && std::chrono::steady_clock::now() - lastReport > std::chrono::milliseconds(250))
        {
            lastReport = std::chrono::steady_clock::now();
            progress(static_cast<double>(done) / total);
        }
    }

    if (!writeWav(o.output, out, o.sampleRate, o.bitsPerSample))
    {
        report.error = "cannot write " + o.output.getFullPathName();
        return report;
    }
    if (o.saveKitTo != juce::File() && !p.writeKitFile(o.saveKitTo, o.saveKitTo.getFileNameWithoutExtension()))
    {
        report.error = "cannot write kit " + o.saveKitTo.getFullPathName();
        return report;
    }
    if (o.saveStateTo != juce::File())
    {
        juce::MemoryBlock blob;
        p.getStateInformation(blob);
        if (!o.saveStateTo.replaceWithData(blob.getData(), blob.getSize()))
        {
            report.error = "cannot write state " + o.saveStateTo.getFullPathName();
            return report;
        }
    }
    report.ok = true;
    report.seconds = seconds;
    report.rms = static_cast<float>(std::sqrt(sumSquares / std::max(1.0, 2.0 * total)));
    report.realtimeFactor = processingSeconds > 0.0 ? seconds / processingSeconds : 0.0;
    return report;
}

} // namespace zarvo
