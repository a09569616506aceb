/*
 * Turns a note number into a pad index, by fixed range first and then by drum role.
 */
#include "processor/interchange/midi/PadNoteMap.h"
#include "processor/interchange/GmDrumNotes.h"

namespace zarvo
{

PadNoteMap::PadNoteMap(const std::array<Role, numPads>& padRoles) : roles(padRoles) {}

int PadNoteMap::padForNote(int note) const noexcept
{
    if (note >= firstPadNote && note < firstPadNote + numPads)
        return note - firstPadNote;
    const Role role = roleForDrumPart(drumPartForNote(note));
    // Without this return, None would match the first pad that has no role.
    if (role == Role::None)
        return -1;
    for (int pad = 0; pad < numPads; ++pad)
        if (roles[static_cast<std::size_t>(pad)] == role)
            return pad;
    return -1;
}

} // namespace zarvo
