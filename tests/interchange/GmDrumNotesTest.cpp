/*
 * Checks the lookups that turn a MIDI note or an instrument name into a DrumPart, and a part into
 * a Role. The tables go through drumPartForNote, roleForDrumPart and drumPartForName, while a
 * separate test fixes the relative order given by drumPartPriority. Parts are finer than roles, so
 * several parts may share one role.
 */
#include "processor/interchange/GmDrumNotes.h"
#include <gtest/gtest.h>

namespace
{
using zarvo::DrumPart;
using zarvo::Role;

TEST(GmDrumNotes, NotesOfTheDrumMapReachTheirPartAndRole)
{
    struct Case
    {
        int note;
        DrumPart part;
        Role role;
    };
    // Notes 35 and 81 are the outermost ones expected to map, and 34 and 82 lie just outside and
    // give None. Crash and Ride both become Cymbal, and the pedal hat at 44 takes the HatClosed
    // role.
    const Case cases[] = {
        {35, DrumPart::Kick, Role::Kick},
        {36, DrumPart::Kick, Role::Kick},
        {37, DrumPart::Rim, Role::Rim},
        {38, DrumPart::Snare, Role::Snare},
        {39, DrumPart::Clap, Role::Clap},
        {40, DrumPart::Snare, Role::Snare},
        {41, DrumPart::TomLow, Role::Tom},
        {42, DrumPart::HatClosed, Role::HatClosed},
        {44, DrumPart::HatPedal, Role::HatClosed},
        {46, DrumPart::HatOpen, Role::HatOpen},
        {48, DrumPart::TomHigh, Role::Tom},
        {49, DrumPart::Crash, Role::Cymbal},
        {50, DrumPart::TomHigh, Role::Tom},
        {51, DrumPart::Ride, Role::Cymbal},
        {54, DrumPart::Perc, Role::Perc},
        {57, DrumPart::Crash, Role::Cymbal},
        {59, DrumPart::Ride, Role::Cymbal},
        {81, DrumPart::Perc, Role::Perc},
        {34, DrumPart::None, Role::None},
        {82, DrumPart::None, Role::None},
        {-1, DrumPart::None, Role::None},
        {127, DrumPart::None, Role::None},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(zarvo::drumPartForNote(c.note), c.part) << c.note;
        // The role is derived from the part just looked up, so a wrong part can make both checks
        // fail for the same note.
        EXPECT_EQ(zarvo::roleForDrumPart(zarvo::drumPartForNote(c.note)), c.role) << c.note;
    }
}

TEST(GmDrumNotes, KickAndSnareComeBeforeHatsAndHatsBeforeTheRest)
{
    // A smaller number means an earlier place. Only these pairs are fixed; the order of closed
    // against open hats, for example, is left free.
    EXPECT_LT(zarvo::drumPartPriority(DrumPart::Kick), zarvo::drumPartPriority(DrumPart::Snare));
    EXPECT_LT(zarvo::drumPartPriority(DrumPart::Snare), zarvo::drumPartPriority(DrumPart::HatClosed));
    EXPECT_LT(zarvo::drumPartPriority(DrumPart::HatOpen), zarvo::drumPartPriority(DrumPart::TomLow));
    EXPECT_LT(zarvo::drumPartPriority(DrumPart::Ride), zarvo::drumPartPriority(DrumPart::Perc));
    EXPECT_LT(zarvo::drumPartPriority(DrumPart::Perc), zarvo::drumPartPriority(DrumPart::None));
}
} // namespace

TEST(GmDrumNotes, NamesOfDrumKitInstrumentsReachTheirPart)
{
    // Several names contain two clues, and the more specific one has to win: "Snare Rimshot" is
    // Rim, not Snare, and "Ride Bell" is Ride. Word order must not matter, as "HH Open" and "Open
    // Hat" show, and a bare "Tom" falls to the middle one.
    const struct
    {
        const char* name;
        DrumPart part;
    } cases[] = {
        {"Kick", DrumPart::Kick},
        {"Bass Drum", DrumPart::Kick},
        {"BD 01", DrumPart::Kick},
        {"Snare", DrumPart::Snare},
        {"Snare Rimshot", DrumPart::Rim},
        {"Stick", DrumPart::Rim},
        {"Hat Closed", DrumPart::HatClosed},
        {"HH Open", DrumPart::HatOpen},
        {"Open Hat", DrumPart::HatOpen},
        {"Hihat Pedal", DrumPart::HatPedal},
        {"Hat Foot", DrumPart::HatPedal},
        {"Ride Bell", DrumPart::Ride},
        {"Crash 2", DrumPart::Crash},
        {"Splash", DrumPart::Crash},
        {"Floor Tom", DrumPart::TomLow},
        {"Tom Hi", DrumPart::TomHigh},
        {"Tom", DrumPart::TomMid},
        {"Clap", DrumPart::Clap},
        {"Cowbell", DrumPart::Perc},
        {"", DrumPart::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zarvo::drumPartForName(c.name), c.part) << c.name;
}
