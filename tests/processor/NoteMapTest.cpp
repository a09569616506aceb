/*
 * Checks mapNote against a table holding the notes on both sides of the range edges, such as 24
 * and 31 for patterns, 36 and 51 for pads, and 60 and 96 for chromatic play.
 */
#include "processor/engine/NoteMap.h"
#include <gtest/gtest.h>

using zarvo::NoteAction;

TEST(NoteMap, EveryRangeAndItsEdges)
{
    struct Case
    {
        int note, keysPad;
        NoteAction::Kind kind;
        int index, pitch;
    };
    // A chromatic pitch counts semitones from note 60 and the index is the keys pad less one, so
    // note 72 with keys pad 5 gives index 4 and pitch 12.
    const Case cases[] = {
        {23, 16, NoteAction::ignore, 0, 0},
        {24, 16, NoteAction::selectPattern, 0, 0},
        {25, 16, NoteAction::selectPattern, 1, 0},
        {31, 16, NoteAction::selectPattern, 7, 0},
        {32, 16, NoteAction::ignore, 0, 0},
        {35, 16, NoteAction::ignore, 0, 0},
        {36, 16, NoteAction::strikePad, 0, 0},
        {51, 16, NoteAction::strikePad, 15, 0},
        {52, 16, NoteAction::ignore, 0, 0},
        {59, 16, NoteAction::ignore, 0, 0},
        {60, 1, NoteAction::chromatic, 0, 0},
        {60, 16, NoteAction::chromatic, 15, 0},
        {72, 5, NoteAction::chromatic, 4, 12},
        {96, 16, NoteAction::chromatic, 15, 36},
        {97, 16, NoteAction::ignore, 0, 0},
        {127, 16, NoteAction::ignore, 0, 0},
        {60, 0, NoteAction::chromatic, 0, 0},   // keys pad clamped into 1..16
        {60, 40, NoteAction::chromatic, 15, 0},
    };
    for (const auto& c : cases)
    {
        const auto a = zarvo::mapNote(c.note, c.keysPad);
        SCOPED_TRACE(testing::Message() << "note " << c.note << " keysPad " << c.keysPad);
        EXPECT_EQ(a.kind, c.kind);
        // Ignored notes are compared by kind only; the zeros in their rows promise nothing.
        if (c.kind != NoteAction::ignore)
        {
            EXPECT_EQ(a.index, c.index);
            EXPECT_EQ(a.pitch, c.pitch);
        }
    }
}
