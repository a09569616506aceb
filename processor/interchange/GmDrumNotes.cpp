/*
 * Sorts drum sounds into parts from two kinds of input, General MIDI percussion notes and
 * free-text names, and then gives each part a pad role and a rank. Both inputs end in the same
 * DrumPart, so the role and the rank do not depend on where the part came from. The functions keep
 * no state. Name matching depends on the order of its tests, from the telling words down to the
 * general guess of roleFromName.
 */
#include "processor/interchange/GmDrumNotes.h"
#include "processor/samples/RoleFromName.h"
#include <initializer_list>

namespace zarvo
{

DrumPart drumPartForNote(int note) noexcept
{
    switch (note)
    {
    case 35:
    case 36:
        return DrumPart::Kick;
    case 37:
        return DrumPart::Rim;
    case 38:
    case 40:
        return DrumPart::Snare;
    case 39:
        return DrumPart::Clap;
    case 42:
        return DrumPart::HatClosed;
    case 44:
        return DrumPart::HatPedal;
    case 46:
        return DrumPart::HatOpen;
    case 41:
    case 43:
        return DrumPart::TomLow;
    case 45:
    case 47:
        return DrumPart::TomMid;
    case 48:
    case 50:
        return DrumPart::TomHigh;
    case 49:
    case 52:
    case 55:
    case 57:
        return DrumPart::Crash;
    case 51:
    case 53:
    case 59:
        return DrumPart::Ride;
    default:
        break;
    }
    // General MIDI percussion runs from 35 to 81. A note in that range without a case of its own,
    // such as 54, is Perc; 34 and 82 are None.
    return note >= 35 && note <= 81 ? DrumPart::Perc : DrumPart::None;
}

// Roles are coarser than parts: the pedal hat joins the closed hat, the three toms become one, and
// crash and ride share Cymbal. A part cannot be recovered from its role.
Role roleForDrumPart(DrumPart part) noexcept
{
    switch (part)
    {
    case DrumPart::Kick:
        return Role::Kick;
    case DrumPart::Snare:
        return Role::Snare;
    case DrumPart::Rim:
        return Role::Rim;
    case DrumPart::Clap:
        return Role::Clap;
    case DrumPart::HatClosed:
    case DrumPart::HatPedal:
        return Role::HatClosed;
    case DrumPart::HatOpen:
        return Role::HatOpen;
    case DrumPart::TomLow:
    case DrumPart::TomMid:
    case DrumPart::TomHigh:
        return Role::Tom;
    case DrumPart::Crash:
    case DrumPart::Ride:
        return Role::Cymbal;
    case DrumPart::Perc:
        return Role::Perc;
    case DrumPart::None:
        break;
    }
    return Role::None;
}

// Every part has its own number, so two different parts never tie. None gets 13, after all the
// real ones.
int drumPartPriority(DrumPart part) noexcept
{
    switch (part)
    {
    case DrumPart::Kick:
        return 0;
    case DrumPart::Snare:
        return 1;
    case DrumPart::HatClosed:
        return 2;
    case DrumPart::HatOpen:
        return 3;
    case DrumPart::HatPedal:
        return 4;
    case DrumPart::TomHigh:
        return 5;
    case DrumPart::TomMid:
        return 6;
    case DrumPart::TomLow:
        return 7;
    case DrumPart::Crash:
        return 8;
    case DrumPart::Ride:
        return 9;
    case DrumPart::Rim:
        return 10;
    case DrumPart::Clap:
        return 11;
    case DrumPart::Perc:
        return 12;
    case DrumPart::None:
        break;
    }
    return 13;
}

namespace
{
// Matches anywhere in the text, so "rim" is found in "rimshot". The match is case-sensitive;
// callers pass lower-case text.
bool hasAny(const juce::String& text, std::initializer_list<const char*> words)
{
    for (const auto* w : words)
        if (text.contains(w))
            return true;
    return false;
}

// Whole words of a name, so "hh" in "Hh Open" counts but not inside a longer word.
bool hasWord(const juce::StringArray& words, std::initializer_list<const char*> wanted)
{
    for (const auto* w : wanted)
        if (words.contains(w))
            return true;
    return false;
}
} // namespace

DrumPart drumPartForName(const juce::String& name)
{
    const auto n = name.toLowerCase();
    if (n.trim().isEmpty())
        return DrumPart::None;
    juce::StringArray words;
    // Digits separate words too, so "HH2 Open" yields "hh" and "open". The numbers survive only in
    // n, which is why the tom tests look for them there.
    words.addTokens(n, " _-.()0123456789", "");
    words.removeEmptyStrings();

    // The short forms must stand as whole words. A hat with neither a pedal nor an open word is
    // taken as closed.
    const bool hat = hasAny(n, {"hat", "hihat"}) || hasWord(words, {"hh", "hhat"});
    if (hat && hasAny(n, {"pedal", "foot"}))
        return DrumPart::HatPedal;
    if (hat && hasAny(n, {"open"}))
        return DrumPart::HatOpen;
    if (hat)
        return DrumPart::HatClosed;
    // Comes before the crash test, whose "cymbal" would otherwise claim "Ride Cymbal".
    if (hasAny(n, {"ride"}))
        return DrumPart::Ride;
    if (hasAny(n, {"crash", "china", "splash", "cymbal"}))
        return DrumPart::Crash;
    if (hasAny(n, {"tom"}))
    {
        // "Floor Tom" and "Tom 3" are low, "Rack Tom" and "Tom 1" high, and "Tom 2" falls through
        // to the middle. Low is tested first and wins when a name fits both.
        if (hasWord(words, {"floor", "low", "lo"}) || hasAny(n, {"3", "4"}))
            return DrumPart::TomLow;
        if (hasWord(words, {"high", "hi", "rack"}) || hasAny(n, {"1"}))
            return DrumPart::TomHigh;
        return DrumPart::TomMid;
    }
    if (hasAny(n, {"bass drum", "bassdrum"}))
        return DrumPart::Kick;
    if (hasAny(n, {"side stick", "sidestick", "stick", "rim"}))
        return DrumPart::Rim;

    // Names that reach this point had no hat, ride, crash or tom word. The role cannot tell a
    // crash from a ride or one tom from another, so Cymbal becomes Crash and Tom the middle tom.
    switch (roleFromName(name, false))
    {
    case Role::Kick:
    case Role::Bass: // a drum kit's "bass" is its bass drum
        return DrumPart::Kick;
    case Role::Snare:
        return DrumPart::Snare;
    case Role::Rim:
        return DrumPart::Rim;
    case Role::Clap:
        return DrumPart::Clap;
    case Role::HatClosed:
        return DrumPart::HatClosed;
    case Role::HatOpen:
        return DrumPart::HatOpen;
    case Role::Cymbal:
        return DrumPart::Crash;
    case Role::Tom:
        return DrumPart::TomMid;
    case Role::Perc:
    // Effects count as percussion, which leaves None for names that no test and no role could
    // place.
    case Role::Fx:
        return DrumPart::Perc;
    case Role::None:
        break;
    }
    return DrumPart::None;
}

} // namespace zarvo
