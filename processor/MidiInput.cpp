#include "processor/PluginProcessor.h"
#include "processor/engine/NoteMap.h"
#include <algorithm>

namespace
{
constexpr int allSoundOff = 120, allNotesOff = 123;
constexpr double bendCentre = 8192.0;
} // namespace

void ZarvoProcessor::handleMidi(const juce::MidiBuffer& midi, int numSamples) noexcept
{
    // Raw bytes, so that no message (a long SysEx say) is ever copied to the heap.
    for (const auto meta : midi)
    {
        if (meta.numBytes < 1)
            continue;
        const auto* d = meta.data;
        const int status = d[0] & 0xf0;
        const int data1 = meta.numBytes > 1 ? d[1] & 0x7f : 0;
        const int data2 = meta.numBytes > 2 ? d[2] & 0x7f : 0;
        const int offset = std::clamp(meta.samplePosition, 0, std::max(numSamples - 1, 0));

        if (status == 0x90 && meta.numBytes >= 3 && data2 > 0)
            handleNoteOn(data1, static_cast<float>(data2) / 127.0f, offset);
        else if ((status == 0x80 || status == 0x90) && meta.numBytes >= 3)
            handleNoteOff(data1, offset);
        else if (status == 0xb0 && meta.numBytes >= 3)
            handleController(data1, data2, offset);
        else if (status == 0xe0 && meta.numBytes >= 3)
            engine.params.pitchBend = static_cast<float>((data2 * 128 + data1 - bendCentre) / bendCentre) *
                                      zarvo::read(globalParams.bendRange);
    }
}

void ZarvoProcessor::handleNoteOn(int note, float velocity, int offset) noexcept
{
    const auto action = zarvo::mapNote(note, engine.params.chromaticPad + 1);
    zv::Trigger t;
    t.time = engine.clock + offset;
    t.velocity = velocity;
    t.pad = action.index;
    t.live = true;

    switch (action.kind)
    {
    case zarvo::NoteAction::selectPattern:
    {
        // The engine reads the new pattern from the next block on.
        auto* p = globalParams.patternParam;
        p->setValueNotifyingHost(p->convertTo0to1(static_cast<float>(action.index)));
        break;
    }
    case zarvo::NoteAction::strikePad:
        engine.queueTrigger(t);
        lastMidiPad.store(action.index, std::memory_order_relaxed);
        break;
    case zarvo::NoteAction::chromatic:
        t.pitch = action.pitch;
        t.note = note;
        engine.queueTrigger(t);
        break;
    case zarvo::NoteAction::ignore:
        break;
    }
}

// Releases wait in the trigger queue with the note-ons, so each lands on its
// own sample and in its place among the notes of the block.
void ZarvoProcessor::handleNoteOff(int note, int offset) noexcept
{
    engine.queueNoteRelease(engine.clock + offset, note);
}

void ZarvoProcessor::handleController(int controller, int value, int offset) noexcept
{
    if (controller == allSoundOff || controller == allNotesOff)
        engine.queueSilence(engine.clock + offset);
    else
        learnAndDrive(controller, value);
}
