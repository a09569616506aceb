/*
 * Checks the eleven factory kits as data and as programs: what choosing one changes in the
 * processor, what it leaves alone, and what the status line says when sounds are missing. Most
 * tests build an offline host, call setCurrentProgram and read the parameters, patterns and status
 * straight afterwards, without waiting for samples to load. The role test needs no processor,
 * since it works on the preset table and the file names in it. Patterns hold atomics, so the
 * helpers read them out value by value before comparing.
 */
#include "processor/host/OfflineHost.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/samples/RoleFromName.h"
#include "processor/state/FactoryPresets.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

namespace
{
// Flattens a pattern into plain numbers, row by row with the length last, so that two moments of
// the same pattern can be compared with ==. Row mutes are not part of it.
std::vector<std::uint32_t> words(const zv::Pattern& p)
{
    std::vector<std::uint32_t> out;
    for (const auto& row : p.steps)
        for (const auto& w : row)
            out.push_back(w.load());
    out.push_back(static_cast<std::uint32_t>(p.length.load()));
    return out;
}

// The raw value is in the parameter's own units, not normalised, so a tempo reads as 140. The id
// must exist: JUCE returns null for an unknown one and this dereferences it.
float value(ZarvoProcessor& p, const char* id)
{
    return p.parameters.getRawParameterValue(id)->load();
}

// Looks at the whole row, including steps beyond the pattern's current length, so leftovers hidden
// behind a short length count too.
bool rowEmpty(const zv::Pattern& p, int row)
{
    for (const auto& w : p.steps[static_cast<size_t>(row)])
        if (w.load() != 0)
            return false;
    return true;
}
} // namespace

TEST(FactoryKits, OutOfRangeProgramsChangeNothing)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    // A value off its default, so that a reset to defaults by a refused program would show.
    host.setParameter("swing", 0.5f);
    const int counter = p.statusCounter.load();
    // With eleven kits the valid programs are 0 to 10, so 11 is the first one past the end.
    p.setCurrentProgram(11);
    p.setCurrentProgram(-1);
    EXPECT_FLOAT_EQ(value(p, "swing"), 0.5f);
    EXPECT_EQ(p.statusCounter.load(), counter);
    EXPECT_EQ(p.getProgramName(11), "");
    EXPECT_EQ(p.getProgramName(0), "ZARVO - Boom Bap");
}

TEST(FactoryKits, TrapKitSetsItsValuesAndPatterns)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    // Pattern, MIDI map and kit name are set beforehand so that the switch has something to reset
    // or to keep. Without this, the checks below could pass on a processor that did nothing.
    host.setParameter("pattern", 5.0f);
    p.ccMap[33] = 7;
    p.kitName = "Mine";
    p.setCurrentProgram(7);
    // Parameter ids count pads from 1, so p16 is the pad at row 15.
    EXPECT_FLOAT_EQ(value(p, "p16_src"), 1.0f);
    EXPECT_FLOAT_EQ(value(p, "freeBpm"), 140.0f);
    EXPECT_FLOAT_EQ(value(p, "pattern"), 0.0f);
    EXPECT_FLOAT_EQ(value(p, "p16_glide"), 90.0f);
    EXPECT_FLOAT_EQ(value(p, "swing"), 0.0f) << "everything else back to its default";
    EXPECT_EQ(p.currentProgram.load(), 7);
    EXPECT_TRUE(p.kitName.isEmpty());
    // The program lives in two places, the atomic and the state tree that gets saved, and both
    // must agree.
    EXPECT_EQ(static_cast<int>(p.parameters.state.getProperty("program")), 7);
    EXPECT_EQ(p.ccMap[33].load(), 7) << "a kit never touches MIDI learn";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.engine.patterns[static_cast<size_t>(i)].length.load(), 32) << i;
    // The kit fills the first four patterns; the other four come back empty at 16 steps, so
    // nothing of an earlier kit stays behind.
    for (int i = 4; i < 8; ++i)
    {
        EXPECT_EQ(p.engine.patterns[static_cast<size_t>(i)].length.load(), 16) << i;
        for (int r = 0; r < 16; ++r)
            EXPECT_TRUE(rowEmpty(p.engine.patterns[static_cast<size_t>(i)], r));
    }
    EXPECT_TRUE(p.getStatus().startsWith("TRAP - Zarvo 808"));
}

TEST(FactoryKits, SameKitTwiceGivesTheSamePatternsAndDKeepsTheBackbone)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.setCurrentProgram(0);
    std::vector<std::vector<std::uint32_t>> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(words(p.engine.patterns[static_cast<size_t>(i)]));
    // Another kit goes in between, so the second load of kit 0 has to rebuild its patterns over
    // different contents instead of finding them already there.
    p.setCurrentProgram(3);
    p.setCurrentProgram(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(words(p.engine.patterns[static_cast<size_t>(i)]), first[static_cast<size_t>(i)]) << i;

    // Pattern D of kit 0 keeps only pads 1, 2, 3, 7, 14 and 16.
    const auto& d = p.engine.patterns[3];
    for (int row = 0; row < 16; ++row)
    {
        // Rows count from 0 and pads from 1: pad 14 is row 13.
        const bool kept = row == 0 || row == 1 || row == 2 || row == 6 || row == 13 || row == 15;
        if (!kept)
            EXPECT_TRUE(rowEmpty(d, row)) << row;
        else
            for (int s = 0; s < 64; ++s)
                ASSERT_EQ(d.steps[static_cast<size_t>(row)][static_cast<size_t>(s)].load(),
                          p.engine.patterns[0].steps[static_cast<size_t>(row)][static_cast<size_t>(s)].load());
    }
}

TEST(FactoryKits, KitFileNamesGiveTheirRoles)
{
    using R = zarvo::Role;
    // One line per kit in program order, one column per pad. A kit added, moved or given another
    // file needs its line changed here as well.
    const R expected[11][16] = {
        {R::Kick, R::Kick, R::Snare, R::Rim, R::HatClosed, R::HatOpen, R::Snare, R::HatClosed, R::Tom, R::Tom, R::Cymbal, R::Tom, R::Fx, R::Clap, R::Perc, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Clap, R::HatClosed, R::HatOpen, R::Perc, R::Fx, R::Perc, R::Perc, R::Perc, R::Tom, R::Snare, R::Clap, R::HatClosed, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Clap, R::HatClosed, R::HatOpen, R::Perc, R::Fx, R::Perc, R::Perc, R::Perc, R::Tom, R::Snare, R::Kick, R::HatClosed, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Snare, R::HatClosed, R::HatOpen, R::Perc, R::Perc, R::Tom, R::Fx, R::Cymbal, R::HatClosed, R::Fx, R::Snare, R::Perc, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Clap, R::HatClosed, R::HatClosed, R::Perc, R::Perc, R::Perc, R::Perc, R::Tom, R::HatClosed, R::Perc, R::Rim, R::Perc, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Snare, R::HatClosed, R::HatOpen, R::Snare, R::HatClosed, R::Tom, R::Tom, R::Cymbal, R::Cymbal, R::Tom, R::Snare, R::Tom, R::Bass},
        {R::Kick, R::Snare, R::Snare, R::Snare, R::HatClosed, R::HatOpen, R::Snare, R::HatClosed, R::Tom, R::Tom, R::Cymbal, R::Cymbal, R::Cymbal, R::Snare, R::Tom, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Clap, R::HatClosed, R::HatOpen, R::Snare, R::HatClosed, R::Tom, R::Fx, R::Cymbal, R::Fx, R::Fx, R::HatClosed, R::Perc, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Rim, R::HatClosed, R::HatClosed, R::Snare, R::HatClosed, R::Tom, R::Tom, R::Cymbal, R::Tom, R::Tom, R::Rim, R::HatClosed, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Clap, R::HatClosed, R::HatOpen, R::HatClosed, R::HatClosed, R::Tom, R::Tom, R::Cymbal, R::Cymbal, R::Perc, R::Snare, R::HatClosed, R::Bass},
        {R::Kick, R::Kick, R::Snare, R::Rim, R::HatOpen, R::HatOpen, R::Snare, R::HatClosed, R::Tom, R::Tom, R::Cymbal, R::Cymbal, R::Fx, R::Snare, R::Perc, R::Bass},
    };
    const auto& kits = zarvo::factoryPresets();
    ASSERT_EQ(kits.size(), 11u);
    for (size_t k = 0; k < kits.size(); ++k)
    {
        // The loop below indexes 16 pads, so a shorter list must stop the test here.
        ASSERT_EQ(kits[k].pads.size(), 16u) << k;
        for (size_t i = 0; i < 16; ++i)
        {
            const auto& pad = kits[k].pads[i];
            const auto name = pad.file ? juce::File::createFileWithoutCheckingPath(*pad.file).getFileNameWithoutExtension()
                                       : juce::String();
            // A pad without a file passes an empty name, so its role has to come from the is808
            // flag.
            auto role = zarvo::roleFromName(name, pad.is808);
            // Perc can be a name that gave no better hint. The whole path is then searched,
            // folders included, so a file with a neutral name inside a kick folder still counts as
            // a kick. Kick is looked for first and wins if both words occur.
            if (pad.file && role == R::Perc)
            {
                if (pad.file->toLowerCase().contains("kick"))
                    role = R::Kick;
                else if (pad.file->toLowerCase().contains("snare"))
                    role = R::Snare;
            }
            EXPECT_EQ(role, expected[k][i]) << "kit " << k << " pad " << i + 1 << " " << name;
        }
        EXPECT_EQ(kits[k].breakFile.has_value(), k == 10) << k;
    }
}

TEST(FactoryKits, MissingFilesAreCountedWhenNeitherLibraryHasThem)
{
    sampletest::TempFolder dir;
    // A folder that exists but holds nothing, so the chosen library is valid and still supplies no
    // file.
    const auto emptyLibrary = dir.file("Empty");
    emptyLibrary.createDirectory();

    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.libraryFolder = emptyLibrary.getFullPathName();

    // The program's own sounds count as present even before the loader has
    // written them...
    p.setCurrentProgram(10);
    EXPECT_EQ(p.getStatus(), "BREAK - Chop");

    // ...but not where they can never be: an application folder that cannot be made.
    const auto saved = juce::SystemStats::getEnvironmentVariable("ZARVO_APP_FOLDER", {});
    // A regular file stands where a parent folder would be needed, so creating the application
    // folder beneath it must fail. This does not depend on permissions, which would not stop a
    // test run as root.
    dir.file("plain-file").replaceWithText("x");
    setenv("ZARVO_APP_FOLDER", dir.file("plain-file").getChildFile("app").getFullPathName().toRawUTF8(), 1);
    p.setCurrentProgram(10);
    // The variable belongs to the whole process, so it goes back before the check and later tests
    // do not inherit the unusable folder.
    setenv("ZARVO_APP_FOLDER", saved.toRawUTF8(), 1);
    EXPECT_EQ(p.getStatus(), juce::String::fromUTF8("BREAK - Chop \xc2\xb7 16 campioni non trovati: scegli la "
                                                    "cartella della libreria (LIBRERIA)"));
}
