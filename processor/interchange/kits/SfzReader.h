#pragma once
#include "processor/interchange/kits/ImportedKit.h"

namespace zarvo
{

// Most regions one SFZ import reads; the rest is ignored.
inline constexpr int maxSfzRegions = 20000;

// An SFZ drum mapping: regions grouped by their key into instruments, by
// velocity range into layers and by sequence or random range into round
// robins. Opcodes of <control>, <global>, <master> and <group> pass down to
// their regions. volume, pan, tune/transpose (and a key played away from its
// pitch_keycenter), offset and group/off_by carry over; any other opcode is
// counted in unknownOpcodes. Samples resolve against default_path inside the
// file's folder.
ImportedKit readSfzKit(const juce::File& sfz);

// An SFZ note: a number or a name such as "c4" (60), "f#2", "eb3"; -1 if neither.
int sfzNote(const juce::String& text);

} // namespace zarvo
