/*
 * Turns the hits of a pattern pass into drum notes, the notes into a two-track MIDI file, and that
 * file into bytes on disk. Times stay in quarter-note beats until toTick rounds them to ticks, so
 * comparisons after that point are between whole numbers.
 */
#include "processor/interchange/midi/SmfWriter.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double microsecondsPerMinute = 60.0e6;
constexpr int fourFour = 4;
constexpr int trackNameMeta = 3;

// Negative beats land on tick 0, the rest round to the nearest tick: 0.25 beats give 240.
int toTick(double beats)
{
    return static_cast<int>(std::lround(std::max(0.0, beats) * smfTicksPerQuarter));
}
} // namespace

juce::MidiFile drumMidiFile(std::vector<DrumNote> notes, double bpm, double endBeats,
                            const juce::String& trackName)
{
    // Time order is what lets the backward walk below find the next start of a key.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const DrumNote& a, const DrumNote& b) { return a.beats < b.beats; });

    struct Event
    {
        int tick;
        bool on;
        int note;
        int velocity;
    };
    std::vector<Event> events;
    events.reserve(notes.size() * 2);
    int endTick = toTick(endBeats);
    // The next note-on of each key, walking back from the end.
    constexpr int numKeys = 128;
    std::vector<int> nextOn(notes.size());
    std::array<int, numKeys> laterOn{};
    laterOn.fill(-1);
    // Each note first reads the later start stored for its key, then stores its own; -1 means no
    // later note of that key.
    for (std::size_t i = notes.size(); i-- > 0;)
    {
        const auto key = static_cast<std::size_t>(std::clamp(notes[i].note, 0, numKeys - 1));
        nextOn[i] = laterOn[key];
        laterOn[key] = toTick(notes[i].beats);
    }
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        const auto& n = notes[i];
        const int on = toTick(n.beats);
        int off = std::max(on + 1, toTick(n.beats + n.lengthBeats));
        // The next start of the key caps the end, but a note keeps at least one tick. With starts
        // at ticks 0 and 120 and a length of 240, the first note ends at 120; the sort below puts
        // that note-off first, so it cannot silence the new note.
        if (nextOn[i] >= 0)
            off = std::max(on + 1, std::min(off, nextOn[i]));
        events.push_back({on, true, n.note, std::clamp(n.velocity, 1, 127)});
        events.push_back({off, false, n.note, 0});
        endTick = std::max(endTick, off);
    }
    // Note-offs before note-ons of the same tick.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b)
                     { return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on); });

    juce::MidiMessageSequence conductor;
    // A zero, negative or non-finite tempo falls back to 120, which is written as 500000
    // microseconds per quarter.
    const double tempo = bpm > 0.0 && std::isfinite(bpm) ? bpm : 120.0;
    conductor.addEvent(
        juce::MidiMessage::tempoMetaEvent(static_cast<int>(std::lround(microsecondsPerMinute / tempo))), 0.0);
    conductor.addEvent(juce::MidiMessage::timeSignatureMetaEvent(fourFour, fourFour), 0.0);
    conductor.addEvent(juce::MidiMessage::endOfTrack(), endTick);

    juce::MidiMessageSequence drums;
    drums.addEvent(juce::MidiMessage::textMetaEvent(trackNameMeta, trackName), 0.0);
    for (const auto& e : events)
        drums.addEvent(
            e.on ? juce::MidiMessage::noteOn(smfDrumChannel, e.note, static_cast<juce::uint8>(e.velocity))
                 : juce::MidiMessage::noteOff(smfDrumChannel, e.note),
            e.tick);
    drums.addEvent(juce::MidiMessage::endOfTrack(), endTick);

    juce::MidiFile file;
    file.setTicksPerQuarterNote(smfTicksPerQuarter);
    file.addTrack(conductor);
    file.addTrack(drums);
    return file;
}

std::vector<DrumNote> passNotes(const PatternPass& pass, const std::array<double, 16>& soundBeats)
{
    constexpr int firstPadNote = 36;
    std::vector<DrumNote> notes;
    notes.reserve(pass.hits.size());
    for (const auto& hit : pass.hits)
    {
        double length = pass.stepBeats;
        const double sound = soundBeats[static_cast<std::size_t>(std::clamp(hit.pad, 0, 15))];
        if (sound > 0.0)
            length = std::min(length, sound);
        // A hit at beat 3.9 of a 4-beat loop gets at most 0.1 beats.
        length = std::min(length, pass.loopBeats - hit.beats);
        notes.push_back({hit.beats, firstPadNote + hit.pad, hit.velocity, length});
    }
    return notes;
}

bool saveMidiFile(const juce::MidiFile& file, const juce::File& destination)
{
    // The file is built in memory first, so a failed conversion leaves the destination untouched.
    juce::MemoryOutputStream bytes;
    if (!file.writeTo(bytes, 1))
        return false;
    return destination.replaceWithData(bytes.getData(), bytes.getDataSize());
}

} // namespace zarvo
