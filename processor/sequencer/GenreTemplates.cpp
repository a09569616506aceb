/*
 * Holds the built-in grooves as constant tables and hands them out by genre number. Each groove is
 * an array of rows, which genre() bundles with a name and a row count for the genres array.
 * generatePattern walks the rows from top to bottom, and a row that finds a pad replaces steps 0
 * to 31 of it, so the order matters when two rows land on one pad. The tables last as long as the
 * program, so the references and pointers given out stay valid.
 */
#include "processor/sequencer/GenreTemplates.h"
#include <cstddef>

namespace zarvo
{

namespace
{
using P = PadPick;
using R = Role;

// With neither a Snare nor a Clap pad, the snare row and the Rim row both land on the first Rim
// pad. The Rim row comes later and wins, so its second line carries the backbeat on steps 4, 12,
// 20 and 28 that would otherwise be lost.
const TrackTemplate boomBap[] = {
    {P::first, R::Kick, "x......x..x.....x.....?...x..o.."},
    {P::snare, R::Snare, "....x.......x.......x.......x..o"},
    {P::first, R::HatClosed, "x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.ox"},
    {P::first, R::HatOpen, "..............x...............x."},
    {P::first, R::Rim, "...........g.................g..", "....x.......x.......x.......x..."},
    {P::first, R::Perc, "......?.........?.......?......."},
};

// Without a Snare pad the snare row already plays on the first Clap pad, and the Clap row is
// skipped. The pitch marks count steps from 0 and must sit on hits: the bass plays on 22 and 26.
const TrackTemplate trap[] = {
    {P::first, R::Kick, "x.........x..?..x.....x...x....."},
    {P::snare, R::Snare, "........x...............x......."},
    {P::firstUnlessSnare, R::Clap, "........x...............x......."},
    {P::first, R::HatClosed, "x.x.x.x.x.x.3.x.x.x.x.x.4.x.2.x."},
    {P::first, R::HatOpen, "......x...............x........."},
    {P::first, R::Bass, "x.........x.....x.....x...x.....", nullptr, 2, {{22, 5}, {26, -2}}},
    {P::first, R::Perc, "...........?...............?...."},
};

// Without a Clap pad the clap row moves to the snare pad. The reversed Snare row is then skipped,
// as it would wipe out that backbeat.
const TrackTemplate duska[] = {
    {P::first, R::Kick, "x.......x.......x.......x..?...."},
    {P::clap, R::Clap, "....x.......x.......x.......x..."},
    {P::snareBesideClap, R::Snare, "...........r...............r...."},
    {P::first, R::HatClosed, "..o...o...o...o...o...o...o.?.o."},
    {P::first, R::Bass, "x.......x.....x.x.......x.......", nullptr, 2, {{14, 3}, {16, -2}}},
    {P::first, R::Perc, "......g.........g.......?......."},
    {P::first, R::Fx, "................r..............."},
    {P::second, R::Kick, "..............?...............x."},
};

const TrackTemplate frosta[] = {
    {P::first, R::Kick, "x..?..x...?.x.....x..x...?..x..."},
    {P::snare, R::Snare, "....x..o.?..X......2..?.x....r.."},
    {P::first, R::HatClosed, "o?o.3?.o?.o2?.o.?o..4.o?.o.?o.3."},
    {P::first, R::Perc, ".?..o..?.g..?..o..?..g.?...o..?."},
    {P::second, R::Perc, "...?......?......?.......?...?.."},
    {P::first, R::Tom, "...........?.......3.........?.."},
    {P::first, R::Fx, "r...............r..............."},
    {P::second, R::HatClosed, "?.?.?.?.?.?.?.?.?.?.?.?.?.?.?.?."},
    {P::first, R::Bass, "x.....x.........x..x......x....."},
};

const TrackTemplate lofi[] = {
    {P::first, R::Kick, "x.....?...x.......x.....x.?....."},
    {P::firstElseSnare, R::Rim, "....x.......x.......x.......x..."},
    {P::first, R::HatClosed, "x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o."},
    {P::first, R::Perc, "..........?...............?....."},
    {P::first, R::Cymbal, "x..............................."},
};

const TrackTemplate house[] = {
    {P::first, R::Kick, "x...x...x...x...x...x...x...x..."},
    {P::clap, R::Clap, "....x.......x.......x.......x..."},
    {P::first, R::HatOpen, "..x...x...x...x...x...x...x...x."},
    {P::first, R::HatClosed, "x.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xx"},
    {P::first, R::Perc, "...?.....?.....?...?.....?......"},
    {P::first, R::Cymbal, "x..............................."},
};

const TrackTemplate breakbeat[] = {
    {P::first, R::Kick, "x.x.......xx......x.......x.?..."},
    {P::snare, R::Snare, "....x..o.o..x..o....x..o.o..x..o"},
    {P::first, R::HatClosed, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x."},
    {P::first, R::Cymbal, "x...............x..............."},
    {P::second, R::Snare, "...............?...............?"},
    {P::first, R::Tom, "..........................?.?..."},
};

// N is deduced from the array, so the row count follows when rows are added or removed.
template <std::size_t N>
constexpr GenreTemplate genre(const char* name, const TrackTemplate (&tracks)[N])
{
    return {name, tracks, static_cast<int>(N)};
}

// The position is the genre number, so BREAKBEAT must stay at fallbackGenre.
const GenreTemplate genres[numGenres] = {
    genre("BOOM BAP", boomBap), genre("TRAP", trap),   genre("DUSKA", duska),         genre("FROSTA", frosta),
    genre("LO-FI", lofi),       genre("HOUSE", house), genre("BREAKBEAT", breakbeat),
};
} // namespace

const GenreTemplate& genreTemplate(int genre) noexcept
{
    // Index 6 also takes the fallback branch and reaches the same entry as -1 or 40.
    const bool known = genre >= 0 && genre < fallbackGenre;
    return genres[known ? genre : fallbackGenre];
}

const char* genreName(int genre) noexcept
{
    return genreTemplate(genre).name;
}

} // namespace zarvo
