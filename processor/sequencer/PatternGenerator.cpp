/*
 * Turns a genre's text rows into step words on the pads whose roles fit. generatePattern empties
 * the pattern, finds a pad for each row, has writeTrack translate the symbols and then applies the
 * pitch marks. One random generator runs through all rows in order, so the same seed, genre, roles
 * and variation give the same steps. Adding, dropping or reordering a draw changes what existing
 * seeds produce.
 */
#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/GenreTemplates.h"
#include "processor/sequencer/StepWord.h"
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace zarvo
{

namespace
{
struct Symbol
{
    char c;
    int velocity;
    int probability;
    int hits;
    bool reverse;
};

// The rest is not listed here because variedWord must treat it apart from unknown characters: a
// rest costs a draw, an unknown character does not.
constexpr Symbol symbols[] = {
    {'x', 100, 100, 1, false}, {'X', 124, 100, 1, false}, {'o', 52, 100, 1, false},
    {'g', 44, 60, 1, false},   {'?', 84, 50, 1, false},   {'r', 96, 100, 1, true},
    {'2', 88, 100, 2, false},  {'3', 84, 100, 3, false},  {'4', 80, 100, 4, false},
};
constexpr char restSymbol = '.';

// A rest that variation turns into a ghost note.
constexpr int restGhostVelocity = 46, restGhostProbability = 70;
// Scaled by the variation: at 0.5 a rest has a 3% chance of becoming a ghost.
constexpr double restGhostChance = 0.06;
// A hit whose velocity variation nudges.
constexpr double nudgeChance = 0.25;
constexpr double nudgeRange = 22.0;
constexpr int minNudgedVelocity = 20;

const Symbol* findSymbol(char c)
{
    for (const auto& s : symbols)
        if (s.c == c)
            return &s;
    return nullptr;
}

// Velocity is passed separately so that a nudged hit keeps the symbol's probability, ratchet and
// reverse.
std::uint32_t symbolWord(const Symbol& s, int velocity)
{
    return makeStep(velocity, s.probability, s.hits, s.reverse);
}

// Uses one draw for a rest, one for a hit left alone and two for a nudged hit. The stored
// probability is a second chance, rolled by the sequencer at playback.
std::uint32_t variedWord(char c, pm::Rng& rng, double variation)
{
    if (c == restSymbol)
    {
        if (restGhostChance * variation > static_cast<double>(rng.uniform()))
            return makeStep(restGhostVelocity, restGhostProbability);
        return 0;
    }
    const Symbol* s = findSymbol(c);
    if (s == nullptr)
        return 0; // unknown symbols draw nothing
    int velocity = s->velocity;
    if (nudgeChance * variation > static_cast<double>(rng.uniform()))
    {
        const double u = static_cast<double>(rng.uniform());
        // The cast drops the fraction. With u = 0.75 the nudge is +11, so "x" goes from 100 to
        // 111, while "X" would reach 135 and is held at 127.
        velocity = std::clamp(velocity + static_cast<int>((2.0 * u - 1.0) * nudgeRange), minNudgedVelocity,
                              stepField::maxVelocity);
    }
    return symbolWord(*s, velocity);
}

// Pad lookup by role: the lowest pad with a role, and the one after it.
class PadFinder
{
public:
    // Keeps a reference, so the role array must outlive the finder.
    explicit PadFinder(const std::array<Role, 16>& r) : roles(r) {}

    int first(Role role) const { return after(-1, role); }
    int second(Role role) const
    {
        const int f = first(role);
        return f < 0 ? -1 : after(f, role);
    }

private:
    int after(int pad, Role role) const
    {
        for (int i = pad + 1; i < static_cast<int>(roles.size()); ++i)
            if (roles[static_cast<std::size_t>(i)] == role)
                return i;
        return -1;
    }

    const std::array<Role, 16>& roles;
};

// Pad 0 is a real pad and -1 means none, hence the test for >= 0.
int firstOf(int a, int b)
{
    return a >= 0 ? a : b;
}

// Returns -1 when the row has no pad to play on, and the caller then skips it.
int pickPad(const TrackTemplate& track, const PadFinder& pads)
{
    const int snare =
        firstOf(pads.first(Role::Snare), firstOf(pads.first(Role::Clap), pads.first(Role::Rim)));
    const int clap = firstOf(pads.first(Role::Clap), snare);
    switch (track.pick)
    {
    case PadPick::first:
        return pads.first(track.role);
    case PadPick::second:
        return pads.second(track.role);
    case PadPick::snare:
        return snare;
    case PadPick::clap:
        return clap;
    case PadPick::firstElseSnare:
        return firstOf(pads.first(track.role), snare);
    case PadPick::firstUnlessSnare:
    {
        const int pad = pads.first(track.role);
        // With no Snare pad and the first Clap on pad 3, both values are 3 and the row is dropped
        // instead of overwriting the snare row.
        return pad != snare ? pad : -1;
    }
    case PadPick::snareBesideClap:
    {
        const int firstClap = pads.first(Role::Clap);
        return firstClap >= 0 && snare != firstClap ? snare : -1;
    }
    }
    return -1;
}
} // namespace

std::uint32_t templateWord(char symbol)
{
    const Symbol* s = findSymbol(symbol);
    return s != nullptr ? symbolWord(*s, s->velocity) : 0;
}

void writeTrack(zv::Pattern& p, int row, const char* templ, pm::Rng& rng, float variation)
{
    if (row < 0 || row >= zv::Pattern::numRows)
        return;
    // A null or empty template gives n = 0, which clears the row's first 32 steps and avoids a
    // modulo by zero below.
    const std::size_t n = templ != nullptr ? std::strlen(templ) : 0;
    for (int i = 0; i < generatedLength; ++i)
    {
        std::uint32_t w = 0;
        if (n > 0)
        {
            // A 16-character line repeats: step 20 reads character 4.
            const char c = templ[static_cast<std::size_t>(i) % n];
            w = variation > 0.0f ? variedWord(c, rng, static_cast<double>(variation)) : templateWord(c);
        }
        p.setWord(row, i, w);
    }
}

void generatePattern(zv::Pattern& p, int genre, const std::array<Role, 16>& roles, unsigned seed,
                     float variation)
{
    pm::Rng rng(seed);
    p.length.store(generatedLength, std::memory_order_release);
    // Rows only write the pads they find, so the old steps of other pads, and steps 32 to 63, must
    // be emptied here.
    for (int r = 0; r < zv::Pattern::numRows; ++r)
        for (int s = 0; s < zv::Pattern::maxSteps; ++s)
            p.setWord(r, s, 0);

    const PadFinder pads(roles);
    // Looks for the Snare role itself; a Clap or Rim standing in as the snare pad does not count.
    const bool hasSnare = pads.first(Role::Snare) >= 0;
    const GenreTemplate& g = genreTemplate(genre);
    for (int t = 0; t < g.numTracks; ++t)
    {
        const TrackTemplate& track = g.tracks[t];
        const int pad = pickPad(track, pads);
        if (pad < 0)
            continue;
        const bool useAlternative = track.stepsWithoutSnare != nullptr && !hasSnare;
        writeTrack(p, pad, useAlternative ? track.stepsWithoutSnare : track.steps, rng, variation);

        // Pitch comes after writeTrack, which replaces whole words and would erase it. The
        // stepIsOn test keeps a rest at exactly 0, since withPitch would turn it into a silent but
        // nonzero word.
        for (int m = 0; m < track.numPitchMarks; ++m)
        {
            const PitchMark& mark = track.pitchMarks[m];
            const std::uint32_t w = p.word(pad, mark.step);
            if (stepIsOn(w))
                p.setWord(pad, mark.step, withPitch(w, mark.semitones));
        }
    }
}

void copyPattern(const zv::Pattern& from, zv::Pattern& to)
{
    if (&from == &to)
        return;
    for (int r = 0; r < zv::Pattern::numRows; ++r)
    {
        for (int s = 0; s < zv::Pattern::maxSteps; ++s)
            to.setWord(r, s, from.word(r, s));
        to.setRowMuted(r, from.isRowMuted(r));
    }
    // The length goes last with release order, so a reader that acquires this new value also sees
    // the steps and mutes copied before it.
    to.length.store(from.length.load(std::memory_order_acquire), std::memory_order_release);
}

} // namespace zarvo
