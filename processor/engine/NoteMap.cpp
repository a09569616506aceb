/*
 * Sorts a note-on into one of three separate note ranges; a note in the gaps between them, such as
 * 32, keeps the default ignore.
 */
#include "processor/engine/NoteMap.h"
#include <algorithm>

namespace zarvo
{

namespace
{
constexpr int firstPatternNote = 24, lastPatternNote = 31;
constexpr int firstPadNote = 36, lastPadNote = 51;
constexpr int firstKeysNote = 60, lastKeysNote = 96;
} // namespace

NoteAction mapNote(int note, int keysPad) noexcept
{
    NoteAction a;
    if (note >= firstPatternNote && note <= lastPatternNote)
    {
        a.kind = NoteAction::selectPattern;
        a.index = note - firstPatternNote;
    }
    else if (note >= firstPadNote && note <= lastPadNote)
    {
        a.kind = NoteAction::strikePad;
        a.index = note - firstPadNote;
    }
    else if (note >= firstKeysNote && note <= lastKeysNote)
    {
        a.kind = NoteAction::chromatic;
        // Clamping after the step to 0-based keeps the index valid: 0 gives 0 and 20 gives 15.
        a.index = std::clamp(keysPad - 1, 0, 15);
        a.pitch = note - firstKeysNote;
    }
    return a;
}

} // namespace zarvo
