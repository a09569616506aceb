/*
 * Converts between plain note lists, juce::MidiFile and raw bytes, so that tests can build a drum
 * file, write it, read it again and compare the notes. A pattern is flattened into a list of words
 * for the same kind of comparison.
 */
#include "tests/interchange/midi/MidiFixtures.h"
#include <algorithm>

namespace midi_fixtures
{

juce::MemoryBlock bytesOf(const juce::MidiFile& file, int type)
{
    juce::MemoryOutputStream out;
    file.writeTo(out, type);
    return out.getMemoryBlock();
}

bool readBack(const juce::MemoryBlock& bytes, juce::MidiFile& file, int& type)
{
    // The stream reads the block's memory without copying it, so the block has to outlive the
    // stream, as it does here.
    juce::MemoryInputStream in(bytes, false);
    // The true asks JUCE to add note-offs for notes that lack one; type receives the file's MIDI
    // type.
    return file.readFrom(in, true, &type);
}

std::vector<FileNote> noteOns(const juce::MidiFile& file)
{
    std::vector<FileNote> out;
    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* e : *file.getTrack(t))
            if (e->message.isNoteOn())
                out.push_back({juce::roundToInt(e->message.getTimeStamp()), e->message.getNoteNumber(),
                               e->message.getVelocity(), e->message.getChannel()});
    // Notes equal in tick and note number keep the order of their tracks, so the list is the same
    // on every run.
    std::stable_sort(out.begin(), out.end(),
                     [](const FileNote& a, const FileNote& b)
                     { return a.tick != b.tick ? a.tick < b.tick : a.note < b.note; });
    return out;
}

juce::MidiFile drumFile(const std::vector<FileNote>& notes, int ppq, int length, int endTick)
{
    juce::MidiMessageSequence track;
    for (const auto& n : notes)
    {
        // The cast picks the overload that takes a velocity of 0 to 127 instead of the one that
        // takes a float from 0 to 1.
        track.addEvent(juce::MidiMessage::noteOn(n.channel, n.note, static_cast<juce::uint8>(n.velocity)),
                       n.tick);
        track.addEvent(juce::MidiMessage::noteOff(n.channel, n.note), n.tick + length);
    }
    // A negative endTick adds no end marker here; one placed after the last note gives the file a
    // length beyond its notes.
    if (endTick >= 0)
        track.addEvent(juce::MidiMessage::endOfTrack(), endTick);
    juce::MidiFile file;
    file.setTicksPerQuarterNote(ppq);
    file.addTrack(track);
    return file;
}

std::vector<std::uint32_t> wordsOf(const zv::Pattern& p)
{
    // The word of a row and step sits at row * maxSteps + step, which leads from a differing index
    // back to its place.
    std::vector<std::uint32_t> out;
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int step = 0; step < zv::Pattern::maxSteps; ++step)
            out.push_back(p.word(row, step));
    out.push_back(static_cast<std::uint32_t>(p.length.load()));
    return out;
}

} // namespace midi_fixtures
