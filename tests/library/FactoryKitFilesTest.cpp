/*
 * Checks the table of factory kits against a hand-written table of roles and against the list of
 * built-in sounds. The helpers work out a pad's role in two ways, as a kit load does and as the
 * installed set does, and both must agree with the table. Other tests fix which pads may have
 * families, second layers or a break, and what an index outside the table returns. The last ones
 * compare kits and sounds in both directions, so neither a missing file nor an unused sound goes
 * unnoticed.
 */
#include "processor/library/FactoryKitFiles.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/library/BuiltInSounds.h"
#include "processor/samples/RoleFromName.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace
{
using zarvo::Role;
constexpr Role K = Role::Kick, S = Role::Snare, R = Role::Rim, C = Role::Clap, HC = Role::HatClosed,
               HO = Role::HatOpen, CY = Role::Cymbal, T = Role::Tom, P = Role::Perc, B = Role::Bass,
               FX = Role::Fx;

// The roles each kit's patterns are generated for.
const std::array<std::array<Role, zarvo::factoryKitPadCount>, zarvo::factoryKitCount> kitRoles{{
    {K, K, S, R, HC, HO, S, HC, T, T, CY, T, FX, C, P, B},
    {K, K, S, C, HC, HO, P, FX, P, P, P, T, S, C, HC, B},
    {K, K, S, C, HC, HO, P, FX, P, P, P, T, S, K, HC, B},
    {K, K, S, S, HC, HO, P, P, T, FX, CY, HC, FX, S, P, B},
    {K, K, S, C, HC, HC, P, P, P, P, T, HC, P, R, P, B},
    {K, K, S, S, HC, HO, S, HC, T, T, CY, CY, T, S, T, B},
    {K, S, S, S, HC, HO, S, HC, T, T, CY, CY, CY, S, T, B},
    {K, K, S, C, HC, HO, S, HC, T, FX, CY, FX, FX, HC, P, B},
    {K, K, S, R, HC, HC, S, HC, T, T, CY, T, T, R, HC, B},
    {K, K, S, C, HC, HO, HC, HC, T, T, CY, CY, P, S, HC, B},
    {K, K, S, R, HO, HO, S, HC, T, T, CY, CY, FX, S, P, B},
}};

// "Zarvo Trap/Kick Hard.wav" gives "Kick Hard". JUCE returns the whole text when the separator is
// not found, so an empty path stays empty.
juce::String nameOf(const juce::String& relativePath)
{
    return relativePath.fromLastOccurrenceOf("/", false, false).upToLastOccurrenceOf(".", false, false);
}

juce::String folderOf(const juce::String& relativePath)
{
    return relativePath.upToLastOccurrenceOf("/", false, false);
}

// A Drumforge name: three or more dash tokens, a one-character layer token, a numeric last one.
bool isDrumforgeName(const juce::String& name)
{
    juce::StringArray tokens;
    tokens.addTokens(name, "-", "");
    const int n = tokens.size();
    return n >= 3 && tokens[n - 2].length() == 1 && tokens[n - 1].containsOnly("0123456789");
}

// The family a Drumforge file belongs to: its folder and every token before the layer letter.
juce::String familyOf(const juce::String& relativePath)
{
    // "Kit/Snare-Hard-A-1.wav" becomes "Kit/Snare-Hard": the cut at the last dash removes the
    // number, and dropping two characters removes the letter with its dash. This works only for
    // one-letter layers, so check the name with isDrumforgeName first.
    const auto name = nameOf(relativePath);
    return folderOf(relativePath) + "/" + name.upToLastOccurrenceOf("-", false, false).dropLastCharacters(2);
}

// The role a kit load gives a pad: from the file name, then from the path for percussion.
Role kitLoadRole(const zarvo::FactoryKitPad& pad)
{
    // A pad may have no file at all. An empty string stands in for it, so the text calls below
    // need no null checks.
    const juce::String file = pad.file != nullptr ? pad.file : "";
    auto role = zarvo::roleFromName(nameOf(file), pad.is808);
    // Only percussion gets the second look, and it covers the whole path, so a folder name can
    // decide the role. Kick is tested first and wins if both words occur.
    if (file.isNotEmpty() && role == Role::Perc)
    {
        const auto lower = file.toLowerCase();
        if (lower.contains("kick"))
            role = Role::Kick;
        else if (lower.contains("snare"))
            role = Role::Snare;
    }
    // Without a file, only the 808 flag can give a pad a role.
    if (file.isEmpty() && !pad.is808)
        role = Role::None;
    return role;
}

// The role the pad shows once its set is installed: a family set is named after the folder and
// the name before its first dash; percussion then looks at the whole path.
Role installedRole(const zarvo::FactoryKitPad& pad)
{
    const juce::String file = pad.file != nullptr ? pad.file : "";
    auto name = nameOf(file);
    // For "Kit/Snare-Hard-A-1.wav" the set is called "Kit Snare", so the folder name takes part in
    // finding the role, and the words after the first dash do not.
    if (pad.family)
        name = folderOf(file).fromLastOccurrenceOf("/", false, false) + " " +
               name.upToFirstOccurrenceOf("-", false, false);
    auto role = zarvo::roleFromName(name, pad.is808);
    // Unlike kitLoadRole, this also looks again at a name that gave no role at all.
    if ((role == Role::Perc || role == Role::None) && file.isNotEmpty())
    {
        // The added prefix puts a slash before the first folder, so "Hats/x.wav" becomes
        // "/library/hats/x.wav" and can match "/hats/". The drum words come before the folder
        // tests, so a snare kept in an fx folder remains a snare.
        const auto lower = ("/library/" + file).toLowerCase();
        if (lower.contains("kick"))
            role = Role::Kick;
        else if (lower.contains("snare"))
            role = Role::Snare;
        else if (lower.contains("/hats/"))
            role = Role::HatClosed;
        else if (lower.contains("/fx/"))
            role = Role::Fx;
    }
    return role;
}
} // namespace

TEST(FactoryKitFiles, NamesGiveEveryKitItsRoles)
{
    for (int kit = 0; kit < zarvo::factoryKitCount; ++kit)
        for (int p = 0; p < zarvo::factoryKitPadCount; ++p)
        {
            const auto& pad = zarvo::factoryKitPads(kit)[static_cast<size_t>(p)];
            // One expected role serves both checks: a pad whose role changed between loading and
            // installation would no longer suit the pattern made for it.
            const auto expected = kitRoles[static_cast<size_t>(kit)][static_cast<size_t>(p)];
            EXPECT_EQ(kitLoadRole(pad), expected) << "kit " << kit << " pad " << p + 1 << ": " << pad.file;
            EXPECT_EQ(installedRole(pad), expected) << "kit " << kit << " pad " << p + 1 << " once installed";
        }
}

TEST(FactoryKitFiles, OnlyTheDrumforgeKitsUseFamiliesAndSecondLayers)
{
    for (int kit = 0; kit < zarvo::factoryKitCount; ++kit)
    {
        const bool drumforge = kit == 5 || kit == 6;
        for (int p = 0; p < zarvo::factoryKitPadCount; ++p)
        {
            const auto& pad = zarvo::factoryKitPads(kit)[static_cast<size_t>(p)];
            // The last pad of each kit is the 808 bass, which has the flag and no file. In the
            // Drumforge kits the first four pads use families, and of these the first and third
            // also have a second layer.
            const bool last = p == zarvo::factoryKitPadCount - 1;
            SCOPED_TRACE(testing::Message() << "kit " << kit << " pad " << p + 1);
            EXPECT_EQ(pad.file == nullptr, last);
            EXPECT_EQ(pad.is808, last);
            EXPECT_EQ(pad.family, drumforge && p < 4);
            EXPECT_EQ(pad.layer2 != nullptr, drumforge && (p == 0 || p == 2));
            if (pad.family)
            {
                EXPECT_TRUE(isDrumforgeName(nameOf(pad.file))) << pad.file;
            }
            if (pad.layer2 != nullptr)
            {
                // The shape of the name is checked before familyOf is used, which cuts a fixed
                // number of characters.
                EXPECT_TRUE(isDrumforgeName(nameOf(pad.layer2))) << pad.layer2;
                EXPECT_NE(familyOf(pad.layer2), familyOf(pad.file)) << "a second layer is another family";
                EXPECT_EQ(zarvo::roleFromName(nameOf(pad.layer2), false),
                          zarvo::roleFromName(nameOf(pad.file), false))
                    << "of the same drum";
            }
        }
    }
}

TEST(FactoryKitFiles, OnlyBreakChopHasABreakAndOtherIndexesHaveNoFiles)
{
    for (int kit = 0; kit < zarvo::factoryKitCount; ++kit)
        EXPECT_EQ(zarvo::factoryKitBreak(kit) != nullptr, kit == 10) << kit;

    for (const int outside : {-1, zarvo::factoryKitCount, 1000})
    {
        EXPECT_EQ(zarvo::factoryKitBreak(outside), nullptr);
        // An index outside the table still gives pads that can be walked, each of them blank, so
        // callers need no range check of their own.
        for (const auto& pad : zarvo::factoryKitPads(outside))
        {
            EXPECT_EQ(pad.file, nullptr);
            EXPECT_EQ(pad.layer2, nullptr);
            EXPECT_FALSE(pad.family || pad.is808);
        }
    }
}

TEST(FactoryKitFiles, EveryKitFileIsBuiltInAndEveryBuiltInSoundBelongsToAKit)
{
    // The first set holds the files that kits name directly. The second holds family keys, because
    // the other letters and round robins of a family are reached through one named member and do
    // not appear in the kit table.
    std::set<juce::String> direct, families;
    for (int kit = 0; kit < zarvo::factoryKitCount; ++kit)
    {
        for (const auto& pad : zarvo::factoryKitPads(kit))
        {
            for (const char* file : {pad.file, pad.layer2})
                if (file != nullptr)
                {
                    EXPECT_TRUE(zarvo::isBuiltInSound(file)) << file;
                    direct.insert(file);
                }
            if (pad.family)
                families.insert(familyOf(pad.file));
            if (pad.layer2 != nullptr)
                families.insert(familyOf(pad.layer2));
        }
        if (const char* breakFile = zarvo::factoryKitBreak(kit))
        {
            EXPECT_TRUE(zarvo::isBuiltInSound(breakFile)) << breakFile;
            direct.insert(breakFile);
        }
    }

    std::set<juce::String> seen;
    for (const auto& sound : zarvo::builtInSounds())
    {
        // Compared in lower case, because two paths that differ only in case would be the same
        // file on a case-insensitive disk. The second part of insert's result is false when the
        // path was already there.
        EXPECT_TRUE(seen.insert(sound.path.toLowerCase()).second) << "twice: " << sound.path;
        const bool member = isDrumforgeName(nameOf(sound.path)) && families.count(familyOf(sound.path)) > 0;
        // The search in direct respects case, so a sound outside the families must be spelled
        // exactly as its kit spells it.
        EXPECT_TRUE(direct.count(sound.path) > 0 || member) << "no kit uses " << sound.path;
        EXPECT_TRUE(sound.path.endsWith(".wav"));
    }
}

TEST(FactoryKitFiles, BuiltInLookupIgnoresCaseAndSlashKind)
{
    // The same sound is found in another case, with a backslash or with a leading slash. A folder
    // alone or an empty path is not a sound.
    EXPECT_TRUE(zarvo::isBuiltInSound("Zarvo Trap/Kick Hard.wav"));
    EXPECT_TRUE(zarvo::isBuiltInSound("zarvo trap/kick hard.WAV"));
    EXPECT_TRUE(zarvo::isBuiltInSound("Zarvo Trap\\Kick Hard.wav"));
    EXPECT_TRUE(zarvo::isBuiltInSound("/Zarvo Trap/Kick Hard.wav"));
    EXPECT_FALSE(zarvo::isBuiltInSound("Zarvo Trap/Kick Soft.wav"));
    EXPECT_FALSE(zarvo::isBuiltInSound("Zarvo Trap"));
    EXPECT_FALSE(zarvo::isBuiltInSound(""));
}
