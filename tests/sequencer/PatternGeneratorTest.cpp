/*
 * Compares the pattern generator's output with rows spelled out as one character per step.
 * symbolWord gives the word each character must produce and rowText goes the other way, so a
 * failure prints as a readable line. The generatePattern tests build a kit of pad roles, run the
 * generator and check the pattern with expectRows, or compare two runs word by word. The
 * writeTrack tests work on one row and also watch the random generator's state. The rows given to
 * expectRows all come from variation 0, which takes the seed out of the result.
 */
#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/GenreTemplates.h"
#include "processor/sequencer/StepWord.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using zarvo::Role;
using Roles = std::array<Role, 16>;

namespace
{
// The step each template symbol stands for, written out independently of the generator.
std::uint32_t symbolWord(char c)
{
    // makeStep takes velocity, probability in percent, ratchet hits, reverse, pitch and micro
    // shift, in that order. So '?' is velocity 84 at 50%, and '3' is velocity 84 split into three
    // hits. Characters without a case, '.' among them, give 0, the empty step.
    switch (c)
    {
    case 'x':
        return zarvo::makeStep(100);
    case 'X':
        return zarvo::makeStep(124);
    case 'o':
        return zarvo::makeStep(52);
    case 'g':
        return zarvo::makeStep(44, 60);
    case '?':
        return zarvo::makeStep(84, 50);
    case 'r':
        return zarvo::makeStep(96, 100, 1, true);
    case '2':
        return zarvo::makeStep(88, 100, 2);
    case '3':
        return zarvo::makeStep(84, 100, 3);
    case '4':
        return zarvo::makeStep(80, 100, 4);
    default:
        return 0;
    }
}

// A row as template symbols, '#' for a word no symbol gives; for readable failures.
std::string rowText(const zv::Pattern& p, int row, int steps = 32)
{
    std::string s;
    for (int i = 0; i < steps; ++i)
    {
        const std::uint32_t w = p.word(row, i);
        char c = '#';
        // The ten words differ from one another, so at most one candidate matches and the loop
        // needs no early exit. A pitched bass note matches none and stays '#'.
        for (char candidate : std::string("xXogr?234."))
            if (symbolWord(candidate) == w)
                c = candidate;
        s += c;
    }
    return s;
}

std::unique_ptr<zv::Pattern> generated(int genre, const Roles& roles, unsigned seed = 1,
                                       float variation = 0.0f)
{
    // With the default variation of 0 the result is the plain template, whatever the seed.
    auto p = std::make_unique<zv::Pattern>();
    zarvo::generatePattern(*p, genre, roles, seed, variation);
    return p;
}

Roles allNone()
{
    Roles r;
    // The declaration leaves the array uninitialised; the fill is what makes the pads that
    // withRoles is not given read as None.
    r.fill(Role::None);
    return r;
}

Roles withRoles(std::initializer_list<std::pair<int, Role>> pads)
{
    Roles r = allNone();
    for (const auto& [pad, role] : pads)
        r[static_cast<std::size_t>(pad)] = role;
    return r;
}

// Every role once, then a second Kick, Perc, HatClosed and Snare.
const Roles fullKit = {Role::Kick,   Role::Snare,     Role::Rim,   Role::Clap, Role::HatClosed, Role::HatOpen,
                       Role::Cymbal, Role::Tom,       Role::Perc,  Role::Bass, Role::Fx,        Role::Kick,
                       Role::Perc,   Role::HatClosed, Role::Snare, Role::None};

using Rows = std::map<int, std::string>;

void expectRows(const zv::Pattern& p, const Rows& rows)
{
    EXPECT_EQ(p.length.load(), 32);
    // Rows left out of the map must be blank, so a table lists just the rows a genre writes and a
    // stray write to another pad still fails. Steps 32 to 63 lie past the length and must hold 0,
    // not merely stay silent.
    for (int r = 0; r < 16; ++r)
    {
        const auto it = rows.find(r);
        const std::string expected = it != rows.end() ? it->second : std::string(32, '.');
        EXPECT_EQ(rowText(p, r), expected) << "row " << r;
        for (int s = 32; s < 64; ++s)
            ASSERT_EQ(p.word(r, s), 0u) << "row " << r << " step " << s;
    }
}

const char* const trapBass = "x.........x.....x.....x...x.....";
const char* const duskaBass = "x.......x.....x.x.......x.......";
} // namespace

TEST(WriteTrack, SymbolsBecomeTheirStepsAndShortTemplatesRepeat)
{
    // The row starts full of a non-zero word, so the steps that '.' and 'z' must blank are seen to
    // be overwritten, and untouched steps can be told from cleared ones.
    auto p = std::make_unique<zv::Pattern>();
    for (int s = 0; s < 64; ++s)
        p->setWord(3, s, 0x1234u);
    pm::Rng rng(5);
    const auto before = rng.state;
    zarvo::writeTrack(*p, 3, "xXog?r234.z", rng, 0.0f);
    EXPECT_EQ(rng.state, before) << "no variation, no draws";
    const std::string templ = "xXog?r234.z";
    // The template has 11 characters, so step 11 starts again with 'x' and step 31 takes index 31
    // % 11 = 9, the '.'. The unlisted 'z' takes its turn like the others and writes an empty step.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(p->word(3, i), symbolWord(templ[static_cast<std::size_t>(i) % templ.size()]))
            << "step " << i;
    for (int s = 32; s < 64; ++s)
        ASSERT_EQ(p->word(3, s), 0x1234u) << "steps past 31 are left alone";
    EXPECT_EQ(zarvo::templateWord('X'), symbolWord('X'));
}

TEST(WriteTrack, VariationDrawsOncePerListedSymbolAndStaysWithinItsLimits)
{
    // Unknown characters draw nothing even with variation.
    {
        auto p = std::make_unique<zv::Pattern>();
        pm::Rng rng(9);
        const auto before = rng.state;
        zarvo::writeTrack(*p, 0, "ab-", rng, 1.0f);
        EXPECT_EQ(rng.state, before);
        EXPECT_EQ(rowText(*p, 0), std::string(32, '.'));
    }
    // With variation 0 the table's chances never fire, but every symbol still draws once.
    {
        auto p = std::make_unique<zv::Pattern>();
        pm::Rng rng(9), reference(9);
        // The variation is tiny but not 0, because exactly 0 makes no draws at all. Rests draw
        // too, so the generator must end where 32 plain next() calls leave the reference.
        zarvo::writeTrack(*p, 0, "x.", rng, 1e-9f);
        for (int i = 0; i < 32; ++i)
            reference.next();
        EXPECT_EQ(rng.state, reference.state);
        EXPECT_EQ(rowText(*p, 0), "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.");
    }
    // Full variation: rests are empty or a 46 / 70% ghost; hits keep all but
    // velocity, which moves by at most 21 and stays within 20..127.
    const std::string templ = "xXog?r234.";
    int ghosts = 0, nudged = 0;
    for (unsigned seed = 0; seed < 200; ++seed)
    {
        auto p = std::make_unique<zv::Pattern>();
        pm::Rng rng(seed);
        zarvo::writeTrack(*p, 0, templ.c_str(), rng, 1.0f);
        for (int i = 0; i < 32; ++i)
        {
            // Over 32 steps the ten characters put '.' at 9, 19 and 29, so one seed gives 3 rests
            // and 29 hits.
            const char c = templ[static_cast<std::size_t>(i) % templ.size()];
            const std::uint32_t w = p->word(0, i);
            if (c == '.')
            {
                ASSERT_TRUE(w == 0 || w == zarvo::makeStep(46, 70)) << std::hex << w;
                ghosts += w != 0;
                continue;
            }
            const std::uint32_t table = symbolWord(c);
            // Forcing both velocities to 1 takes that field out of the comparison, so a difference
            // in any other field fails.
            ASSERT_EQ(zarvo::withVelocity(w, 1), zarvo::withVelocity(table, 1)) << "only velocity may change";
            const int v = zarvo::stepVelocity(w), tv = zarvo::stepVelocity(table);
            ASSERT_LE(std::abs(v - tv), 21);
            ASSERT_GE(v, 20);
            nudged += v != tv;
        }
    }
    // 600 rests at 6% and 5800 hits at 25% (less the few zero nudges).
    EXPECT_GT(ghosts, 15);
    // 6% of 600 is 36 ghosts and 25% of 5800 is 1450 nudges; the bounds leave room on both sides.
    // The seeds are fixed, so the counts do not vary from run to run.
    EXPECT_LT(ghosts, 70);
    EXPECT_GT(nudged, 1200);
    EXPECT_LT(nudged, 1700);
}

TEST(GeneratePattern, EachGenreWritesItsTemplateOnThePadsOfItsRoles)
{
    struct Case
    {
        int genre;
        const char* name;
        Rows rows;
    };
    // A word with a pitch matches no symbol, so rowText prints '#' at these steps. The amounts are
    // checked in the test on pitch changes.
    const std::string trapBassPitched = []
    {
        std::string s = trapBass;
        s[22] = s[26] = '#';
        return s;
    }();
    const std::string duskaBassPitched = []
    {
        std::string s = duskaBass;
        s[14] = s[16] = '#';
        return s;
    }();
    // Row keys are pad numbers in fullKit: 0 and 11 are the Kicks, 1 and 14 the Snares, 4 and 13
    // the closed hats, 8 and 12 the Percs. BREAKBEAT must stay at index 6, since the check for
    // unknown genres reads cases[6].
    const Case cases[] = {
        {0,
         "BOOM BAP",
         {{0, "x......x..x.....x.....?...x..o.."},
          {1, "....x.......x.......x.......x..o"},
          {4, "x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.ox"},
          {5, "..............x...............x."},
          {2, "...........g.................g.."},
          {8, "......?.........?.......?......."}}},
        {1,
         "TRAP",
         {{0, "x.........x..?..x.....x...x....."},
          {1, "........x...............x......."},
          {3, "........x...............x......."},
          {4, "x.x.x.x.x.x.3.x.x.x.x.x.4.x.2.x."},
          {5, "......x...............x........."},
          {9, trapBassPitched},
          {8, "...........?...............?...."}}},
        {2,
         "DUSKA",
         {{0, "x.......x.......x.......x..?...."},
          {3, "....x.......x.......x.......x..."},
          {1, "...........r...............r...."},
          {4, "..o...o...o...o...o...o...o.?.o."},
          {9, duskaBassPitched},
          {8, "......g.........g.......?......."},
          {10, "................r..............."},
          {11, "..............?...............x."}}},
        {3,
         "FROSTA",
         {{0, "x..?..x...?.x.....x..x...?..x..."},
          {1, "....x..o.?..X......2..?.x....r.."},
          {4, "o?o.3?.o?.o2?.o.?o..4.o?.o.?o.3."},
          {8, ".?..o..?.g..?..o..?..g.?...o..?."},
          {12, "...?......?......?.......?...?.."},
          {7, "...........?.......3.........?.."},
          {10, "r...............r..............."},
          {13, "?.?.?.?.?.?.?.?.?.?.?.?.?.?.?.?."},
          {9, "x.....x.........x..x......x....."}}},
        {4,
         "LO-FI",
         {{0, "x.....?...x.......x.....x.?....."},
          {2, "....x.......x.......x.......x..."},
          {4, "x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o."},
          {8, "..........?...............?....."},
          {6, "x..............................."}}},
        {5,
         "HOUSE",
         {{0, "x...x...x...x...x...x...x...x..."},
          {3, "....x.......x.......x.......x..."},
          {5, "..x...x...x...x...x...x...x...x."},
          {4, "x.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xx"},
          {8, "...?.....?.....?...?.....?......"},
          {6, "x..............................."}}},
        {6,
         "BREAKBEAT",
         {{0, "x.x.......xx......x.......x.?..."},
          {1, "....x..o.o..x..o....x..o.o..x..o"},
          {4, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x."},
          {6, "x...............x..............."},
          {14, "...............?...............?"},
          {7, "..........................?.?..."}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(zarvo::genreName(c.genre), c.name);
        expectRows(*generated(c.genre, fullKit), c.rows);
    }
    // Unknown genres play BREAKBEAT.
    for (int genre : {-1, 7, 42})
    {
        EXPECT_STREQ(zarvo::genreName(genre), "BREAKBEAT");
        expectRows(*generated(genre, fullKit), cases[6].rows);
    }
}

TEST(GeneratePattern, BassLinesOfTrapAndDuskaCarryTheirPitchChanges)
{
    struct Mark
    {
        int genre, step, semitones;
    };
    for (const auto& m : {Mark{1, 22, 5}, Mark{1, 26, -2}, Mark{2, 14, 3}, Mark{2, 16, -2}})
    {
        const auto p = generated(m.genre, fullKit);
        // Pad 9 is the Bass in fullKit. The expected word is a plain hit with only the pitch
        // replaced, so the change must leave velocity, probability and the other fields as the
        // template set them.
        EXPECT_EQ(p->word(9, m.step), zarvo::withPitch(zarvo::makeStep(100), m.semitones));
    }
    // Without a Bass pad TRAP writes no bass row and changes no pitch anywhere.
    Roles noBass = fullKit;
    noBass[9] = Role::None;
    const auto p = generated(1, noBass);
    // Without a bass row the pitch changes meant for steps 22 and 26 could land on another pad, so
    // all rows are searched. Empty steps are passed over, as only a hit has a pitch to play.
    for (int r = 0; r < 16; ++r)
        for (int s = 0; s < 64; ++s)
            if (zarvo::stepIsOn(p->word(r, s)))
            {
                ASSERT_EQ(zarvo::stepPitch(p->word(r, s)), 0) << "row " << r << " step " << s;
            }
    EXPECT_EQ(rowText(*p, 9), std::string(32, '.'));
}

TEST(GeneratePattern, SnareAndClapFallBackToNeighbouringRoles)
{
    const std::string blank(32, '.');
    // This line and the next differ at step 31 alone, where the snare line has an extra soft 'o'.
    // That one step shows which of them a pad received.
    const std::string backbeat = "....x.......x.......x.......x...";
    const std::string boomBapSnare = "....x.......x.......x.......x..o";
    struct Case
    {
        const char* what;
        int genre;
        Roles roles;
        Rows rows;
    };
    // The roles sit on scattered pads, so a row also proves which pad was chosen. In the last case
    // pads 2, 12 and 15 are all Snare: the lower two take the genre's two snare lines and 15 stays
    // blank.
    const Case cases[] = {
        {"every pad None", 0, allNone(), {}},
        {"BOOM BAP without Snare: the Clap takes the snare line, the Rim the backbeat",
         0,
         withRoles({{5, Role::Clap}, {7, Role::Rim}}),
         {{5, boomBapSnare}, {7, backbeat}}},
        {"BOOM BAP with only a Rim: its snare line is replaced by the backbeat",
         0,
         withRoles({{2, Role::Rim}}),
         {{2, backbeat}}},
        {"DUSKA without Clap: the snare carries the backbeat, no reversed line",
         2,
         withRoles({{6, Role::Snare}}),
         {{6, backbeat}}},
        {"DUSKA with only a Clap: backbeat on it, no reversed line",
         2,
         withRoles({{4, Role::Clap}}),
         {{4, backbeat}}},
        {"TRAP with the Clap as S: one row only",
         1,
         withRoles({{3, Role::Clap}}),
         {{3, "........x...............x......."}}},
        {"LO-FI without Rim uses S", 4, withRoles({{9, Role::Clap}, {10, Role::Snare}}), {{10, backbeat}}},
        {"first and second take the lowest pads with the role",
         6,
         withRoles({{2, Role::Snare}, {12, Role::Snare}, {15, Role::Snare}}),
         {{2, "....x..o.o..x..o....x..o.o..x..o"}, {12, "...............?...............?"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = std::make_unique<zv::Pattern>();
        // Row 4 gets a mute and a word at step 40 beforehand. expectRows wants steps 32 to 63
        // empty, so generatePattern must wipe old words beyond the 32 steps it writes, while the
        // mute has to survive.
        p->setRowMuted(4, true);
        p->setWord(4, 40, 0x1234u);
        zarvo::generatePattern(*p, c.genre, c.roles, 77, 0.0f);
        expectRows(*p, c.rows);
        EXPECT_TRUE(p->isRowMuted(4)) << "row mutes are kept";
    }
}

TEST(GeneratePattern, IsDeterministicForASeed)
{
    for (int genre = 0; genre < zarvo::numGenres; ++genre)
    {
        SCOPED_TRACE(genre);
        // Without variation the seed does not matter.
        const auto a = generated(genre, fullKit, 1, 0.0f);
        const auto b = generated(genre, fullKit, 987654, 0.0f);
        // With variation the same seed gives the same pattern and another seed (almost surely) another.
        const auto c = generated(genre, fullKit, 4242, 0.25f);
        const auto d = generated(genre, fullKit, 4242, 0.25f);
        const auto e = generated(genre, fullKit, 4243, 1.0f);
        const auto f = generated(genre, fullKit, 4242, 1.0f);
        bool differs = false;
        for (int r = 0; r < 16; ++r)
            for (int s = 0; s < 64; ++s)
            {
                ASSERT_EQ(a->word(r, s), b->word(r, s));
                ASSERT_EQ(c->word(r, s), d->word(r, s));
                differs = differs || e->word(r, s) != f->word(r, s);
            }
        EXPECT_TRUE(differs);
        EXPECT_EQ(c->length.load(), 32);
    }
}

TEST(GeneratePattern, TemplatesAreThirtyTwoStepsLong)
{
    for (int genre = 0; genre < zarvo::numGenres; ++genre)
    {
        const auto& g = zarvo::genreTemplate(genre);
        for (int t = 0; t < g.numTracks; ++t)
        {
            // writeTrack repeats a short template instead of reporting it: a row typed with 31
            // characters would play its first symbol again on step 31. The length is therefore
            // checked here.
            EXPECT_EQ(std::strlen(g.tracks[t].steps), 32u) << g.name << " row " << t;
            // The second line is optional, and strlen must not be given a null pointer.
            if (g.tracks[t].stepsWithoutSnare != nullptr)
            {
                EXPECT_EQ(std::strlen(g.tracks[t].stepsWithoutSnare), 32u) << g.name << " row " << t;
            }
        }
    }
}

TEST(GeneratePattern, TrapSkipsTheClapRowWhenTheClapIsAlsoTheSnarePad)
{
    // Were the clap row written a second time it would draw again and vary
    // differently from a kit where that pad is a snare.
    const auto clapOnly = generated(1, withRoles({{3, Role::Clap}}), 31, 1.0f);
    const auto snareOnly = generated(1, withRoles({{3, Role::Snare}}), 31, 1.0f);
    // Both kits start from seed 31. The line has 32 listed symbols at one draw each, so a second
    // pass over pad 3 would use 32 further draws and replace the first result with other changes.
    for (int s = 0; s < 32; ++s)
        EXPECT_EQ(clapOnly->word(3, s), snareOnly->word(3, s)) << "step " << s;
}
