#pragma once
#include "processor/samples/Role.h"

// The pattern generator's built-in grooves: per genre, an ordered list of rows,
// each naming how its pad is found among the pad roles and the 32-step line it
// plays. Template symbols are explained beside writeTrack (PatternGenerator.h).

namespace zarvo
{

inline constexpr int numGenres = 7;
inline constexpr int fallbackGenre = 6; // any unknown genre index plays BREAKBEAT

// How a template row finds its pad. "S" is the snare pad (first Snare, else
// first Clap, else first Rim); "C" is the clap pad (first Clap, else S).
enum class PadPick
{
    first,            // lowest pad with the role
    second,           // next pad after the first with the same role
    snare,            // S
    clap,             // C
    firstElseSnare,   // first pad with the role, else S
    firstUnlessSnare, // first pad with the role, when there is one and it is not S
    snareBesideClap   // S, when a Clap pad exists and S is another pad
};

struct PitchMark
{
    int step = 0;
    int semitones = 0;
};

struct TrackTemplate
{
    PadPick pick = PadPick::first;
    Role role = Role::None;
    const char* steps = "";
    // Played instead of steps when no pad has the Snare role (null: always steps).
    const char* stepsWithoutSnare = nullptr;
    // Pitch changes applied to the written row afterwards, on steps that are on.
    int numPitchMarks = 0;
    PitchMark pitchMarks[2]{};
};

struct GenreTemplate
{
    const char* name;
    const TrackTemplate* tracks;
    int numTracks;
};

// The genre's template; an index outside 0..5 gives BREAKBEAT.
const GenreTemplate& genreTemplate(int genre) noexcept;
// "BOOM BAP", "TRAP", ... as listed on the LOOP page.
const char* genreName(int genre) noexcept;

} // namespace zarvo
