#include "processor/host/MidiFileEvents.h"
#include <algorithm>
#include <cmath>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace zarvo
{

namespace
{
constexpr double defaultSecondsPerQuarter = 0.5; // 120 BPM until the file says otherwise

// From the start of one tempo to the next: where it starts in ticks and in
// seconds, and how long one tick lasts while it holds.
struct TempoSpan
{
    double tick = 0.0;
    double seconds = 0.0;
    double secondsPerTick = 0.0;
};

std::vector<TempoSpan> tempoSpans(const juce::MidiFile& midi, double ticksPerQuarter)
{
    std::vector<std::pair<double, double>> changes; // tick, seconds per quarter
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* e : *midi.getTrack(t))
            if (e->message.isTempoMetaEvent())
                changes.emplace_back(e->message.getTimeStamp(), e->message.getTempoSecondsPerQuarterNote());
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<TempoSpan> spans{{0.0, 0.0, defaultSecondsPerQuarter / ticksPerQuarter}};
    for (const auto& [tick, secondsPerQuarter] : changes)
    {
        const auto& last = spans.back();
        const double at = std::max(tick, last.tick);
        spans.push_back(
            {at, last.seconds + (at - last.tick) * last.secondsPerTick, secondsPerQuarter / ticksPerQuarter});
    }
    return spans;
}

// A track's events come in tick order, so the span cursor only moves forward.
void addTrack(const juce::MidiMessageSequence& track, const std::vector<TempoSpan>& spans, double sampleRate,
              MidiEventList& out, double& lastSeconds)
{
    std::size_t span = 0;
    for (const auto* e : track)
    {
        const auto& m = e->message;
        if (m.isMetaEvent() || m.isSysEx())
            continue;
        const double tick = std::max(0.0, m.getTimeStamp());
        while (span + 1 < spans.size() && spans[span + 1].tick <= tick)
            ++span;
        const auto& s = spans[span];
        const double seconds = s.seconds + (tick - s.tick) * s.secondsPerTick;
        lastSeconds = std::max(lastSeconds, seconds);
        out.add(m, static_cast<std::int64_t>(std::llround(seconds * sampleRate)));
    }
}

} // namespace

MidiFileRead readMidiFile(const juce::File& file, double sampleRate, MidiEventList& out)
{
    MidiFileRead result;
    juce::FileInputStream in(file);
    if (!in.openedOk())
    {
        result.error = "cannot open MIDI file " + file.getFullPathName();
        return result;
    }
    juce::MidiFile midi;
    if (!midi.readFrom(in, false))
    {
        result.error = "not a standard MIDI file: " + file.getFullPathName();
        return result;
    }

    const int format = midi.getTimeFormat();
    std::vector<TempoSpan> spans;
    if (format > 0)
        spans = tempoSpans(midi, format);
    else
    {
        // SMPTE time: the high byte is minus the frame rate (29 stands for
        // 29.97 drop-frame), the low byte the ticks in one frame.
        const int framesPerSecond = -static_cast<int>(static_cast<std::int8_t>((format >> 8) & 0xff));
        const int ticksPerFrame = format & 0xff;
        if (framesPerSecond <= 0 || ticksPerFrame <= 0)
        {
            result.error = "MIDI file with no usable time division: " + file.getFullPathName();
            return result;
        }
        // Tempo changes do not apply: one span covers the whole file.
        const double fps = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
        spans.push_back({0.0, 0.0, 1.0 / (fps * ticksPerFrame)});
    }
    for (int t = 0; t < midi.getNumTracks(); ++t)
        addTrack(*midi.getTrack(t), spans, sampleRate, out, result.lastSeconds);
    out.sort();
    result.ok = true;
    return result;
}

} // namespace zarvo
