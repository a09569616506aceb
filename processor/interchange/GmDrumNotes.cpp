#include "processor/interchange/GmDrumNotes.h"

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
    return note >= 35 && note <= 81 ? DrumPart::Perc : DrumPart::None;
}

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

} // namespace zarvo
