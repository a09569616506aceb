#pragma once
#include "processor/samples/Role.h"
#include <array>

namespace zarvo
{

// Which pad a note of a MIDI file plays in the current kit: notes 36-51 are
// pads 1-16; any other General MIDI drum note goes to the first pad whose
// role fits the note's drum part (the rest of the drum map to percussion);
// -1 when the kit has no such pad or the note is no drum note.
class PadNoteMap
{
public:
    static constexpr int numPads = 16;
    static constexpr int firstPadNote = 36;

    explicit PadNoteMap(const std::array<Role, numPads>& padRoles);

    int padForNote(int note) const noexcept;

private:
    std::array<Role, numPads> roles;
};

} // namespace zarvo
