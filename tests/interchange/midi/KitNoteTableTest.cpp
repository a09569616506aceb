#include "processor/host/OfflineHost.h"
#include "processor/interchange/midi/PadNoteMap.h"
#include "processor/state/FactoryPresets.h"
#include <gtest/gtest.h>

// Where a General MIDI drum file's notes land in each factory kit: 36-51 on
// pads 1-16, and the notes outside that range on the first pad of their role.
TEST(KitNoteTable, EveryFactoryKitTakesTheDrumMapOnItsPads)
{
    struct Row
    {
        const char* kit;
        int kick, cymbal, perc; // 1-based pads for note 35, the crashes and rides 52-59, the rest; 0 none
    };
    const Row table[] = {
        {"ZARVO - Boom Bap", 1, 11, 15},     {"DUSKA - Bad Guy", 1, 0, 7},
        {"DUSKA - Bury", 1, 0, 7},           {"FROSTA - Veltrane", 1, 11, 7},
        {"FROSTA - Noctavel", 1, 0, 7},      {"DRUMFORGE - Wood Room", 1, 11, 0},
        {"DRUMFORGE - Vibe Room", 1, 11, 0}, {"TRAP - Zarvo 808", 1, 11, 15},
        {"LO-FI - Dusty", 1, 11, 0},         {"HOUSE - Zarvo Floor", 1, 11, 13},
        {"BREAK - Chop", 1, 11, 15},
    };
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    ASSERT_EQ(p.getNumPrograms(), static_cast<int>(std::size(table)));
    for (int program = 0; program < p.getNumPrograms(); ++program)
    {
        const auto& row = table[program];
        p.setCurrentProgram(program);
        SCOPED_TRACE(p.getProgramName(program));
        EXPECT_EQ(p.getProgramName(program), row.kit);
        const auto map = p.padNoteMap();
        for (int note = 36; note <= 51; ++note)
            EXPECT_EQ(map.padForNote(note), note - 36);
        EXPECT_EQ(map.padForNote(35), row.kick - 1);
        for (int note : {52, 53, 55, 57, 59})
            EXPECT_EQ(map.padForNote(note), row.cymbal - 1) << note;
        for (int note : {54, 56, 58, 60, 70, 81})
            EXPECT_EQ(map.padForNote(note), row.perc - 1) << note;
        for (int note : {0, 34, 82, 127})
            EXPECT_EQ(map.padForNote(note), -1) << note;
    }
}
