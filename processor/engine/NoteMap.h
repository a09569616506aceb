#pragma once

namespace zarvo
{

// What a MIDI note-on does.
struct NoteAction
{
    enum Kind
    {
        ignore,
        selectPattern, // notes 24-31: patterns A-H
        strikePad,     // notes 36-51: pads 1-16
        chromatic      // notes 60-96: the keys pad, transposed
    };

    Kind kind = ignore;
    int index = 0;  // pattern or pad, 0-based
    int pitch = 0;  // semitones, chromatic notes only
};

// keysPad is the 1-based pad that plays chromatically.
NoteAction mapNote(int note, int keysPad) noexcept;

} // namespace zarvo
