/*
 * Turns constant tables into the list of built-in kits. One index k ties together a row of basic
 * settings, a text list of parameter values, and the pad files and break file that the kit file
 * functions return for k. The first call of factoryPresets parses the texts and copies the strings
 * into Preset objects; later calls hand back the same list. Parameter IDs are not compared with
 * the parameter tree here, so a misspelt ID ends up in the preset as written.
 */
#include "processor/state/FactoryPresets.h"
#include "processor/library/FactoryKitFiles.h"

namespace zarvo
{

namespace
{
// "id value, id value, ..." into pairs.
std::vector<std::pair<juce::String, float>> parseParamList(const char* text)
{
    // Pairs keep the order of the text, and an ID listed twice stays twice, so applying them in
    // order ends on the later value.
    std::vector<std::pair<juce::String, float>> out;
    juce::StringArray entries;
    entries.addTokens(text, ",", "");
    for (const auto& e : entries)
    {
        // Splitting at commas leaves the blank after a comma on the next entry. Without the trim,
        // that blank would be found as the separator at position 0 and the entry dropped.
        const auto entry = e.trim();
        // "p5_level -6" has its first blank at index 8, which gives the ID "p5_level" and the
        // value -6.0f.
        const int space = entry.indexOfChar(' ');
        // An entry without a blank gives -1 and is skipped without a report, as an empty one would
        // be.
        if (space > 0)
            out.emplace_back(entry.substring(0, space), entry.substring(space + 1).getFloatValue());
    }
    return out;
}

juce::String textOrEmpty(const char* s)
{
    return s != nullptr ? juce::String(s) : juce::String();
}
} // namespace

// The list is const and lives until static objects are destroyed at program exit, so callers may
// keep references into it. The first call allocates and parses all kits, which makes it far slower
// than the later ones.
const std::vector<Preset>& factoryPresets()
{
    // A function-local static is initialised once even if several threads arrive together; the
    // others wait until the lambda has returned.
    static const std::vector<Preset> kits = [] {
        // Holds plain pointers and numbers so that the table can be constexpr; the strings are
        // made when a Preset is filled.
        struct Row
        {
            const char* name;
            int genre;
            float variation;
            float tempo;
        };
        // A row's position is the kit's number k, which also selects its parameter list, pads and
        // break. Inserting or moving a row needs the same change in all of them.
        static constexpr Row rows[] = {
            {"ZARVO - Boom Bap", 0, 0.25f, 90.0f},      {"DUSKA - Bad Guy", 2, 0.15f, 135.0f},
            {"DUSKA - Bury", 2, 0.3f, 120.0f},          {"FROSTA - Veltrane", 3, 0.3f, 100.0f},
            {"FROSTA - Noctavel", 3, 0.2f, 84.0f},      {"DRUMFORGE - Wood Room", 6, 0.2f, 100.0f},
            {"DRUMFORGE - Vibe Room", 0, 0.2f, 88.0f},  {"TRAP - Zarvo 808", 1, 0.2f, 140.0f},
            {"LO-FI - Dusty", 4, 0.3f, 82.0f},          {"HOUSE - Zarvo Floor", 5, 0.15f, 122.0f},
            {"BREAK - Chop", 0, 0.1f, 96.0f}};
        // Each kit's parameter values in plain units, in the order they are applied.
        static constexpr const char* paramLists[] = {
            "p5_choke 1, p6_choke 1, p5_level -6, p6_level -8, p8_level -9, p3_rvb 0.12, p16_tune -3, "
            "p16_decay 1.2, p16_level -6, swing 0.35, compOn 1, compAmt 0.35, lfOn 1, lfWarm 0.35, "
            "lfDrive 0.25, lfMix 0.6",
            "p1_level -4, p1_cut 3500, p2_level -5, p3_rev 0, p3_rvb 0.35, p3_level -6, p4_rvb 0.22, "
            "p4_level -3, p5_decay 0.08, p5_level -10, p5_hp 300, p8_level -12, p8_gran 0.4, p8_rvb 0.4, "
            "p16_tune -5, p16_glide 140, p16_decay 1.6, p16_penv 4, p16_ptime 40, p16_dist 0.45, "
            "p16_level -3, p16_start 0.3, p4_gen 0.6, genOn 1, genDiv 7, genRev 0.5, genProb 0.35, "
            "genCount 2, distModel 3, distDrive 0.6, distTone 0.4, distOut -4, lfOn 1, lfWarm 0.6, "
            "lfHi 9000, lfBits 0.12, lfDrive 0.3, lfMix 0.8, compOn 1, compModel 1, compAmt 0.45, "
            "compSpeed 0.25, revSize 0.35, revSus 0.4, revDamp 0.7, revLevel -4, keysPad 16",
            "p1_level -2, p1_cut 1800, p3_rvb 0.5, p3_tune -2, p4_rvb 0.3, p4_gen 0.8, p5_decay 0.06, "
            "p5_level -12, p7_gran 0.7, p8_gran 0.9, p8_rev 1, p8_level -10, p10_gran 0.8, "
            "p10_level -14, p16_tune -7, p16_glide 220, p16_decay 2.5, p16_dist 0.7, p16_penv 7, "
            "p16_ptime 70, p16_level -4, genOn 1, genDiv 9, genRev 0.7, genScale 3, genProb 0.5, "
            "grSize 140, grSpray 0.35, grStretch 0.4, grRev 0.5, distModel 8, distDrive 0.55, "
            "distTone 0.6, distOut -6, lfOn 1, lfRate 0.35, lfBits 0.3, lfWarm 0.7, lfHi 6500, "
            "lfWow 0.2, lfMix 0.85, compOn 1, compModel 1, compAmt 0.5, revSize 0.7, revSus 0.65, "
            "revLevel -3, revDiv 10",
            "p1_dist 0.6, p2_dist 0.4, p3_dist 0.55, p4_dist 0.5, p5_decay 0.05, p5_gen 0.7, "
            "p7_gran 0.5, p8_rvb 0.5, p10_level -14, p13_gran 1, p13_level -12, p13_rvb 0.6, "
            "p12_decay 0.035, p12_level -9, p16_tune -9, p16_decay 0.9, p16_dist 0.8, p16_level -6, "
            "distModel 4, distDrive 0.65, distTone 0.55, distOut -6, glOn 1, glProb 0.25, glDiv 7, "
            "glStutter 0.6, genOn 1, genDiv 4, genScale 2, genRev 0.3, grSize 45, grDensity 40, "
            "grPitch 7, grSpray 0.5, compOn 1, compModel 1, compAmt 0.55, revSize 0.8, revSus 0.6, "
            "revLevel -8",
            "p1_level -4, p5_decay 0.03, p5_level -8, p6_decay 0.05, p6_level -9, p5_gen 0.8, "
            "p12_decay 0.025, p7_gran 0.6, p7_rvb 0.6, p8_gran 0.8, p8_rvb 0.6, p9_gran 0.7, p13_gran 1, "
            "p13_rev 1, p14_decay 0.04, p16_tune -12, p16_decay 0.7, p16_level -5, p16_glide 60, "
            "genOn 1, genDiv 3, genCount 4, genScale 1, genRev 0.35, genDecay 0.55, grSize 30, "
            "grDensity 55, grPitch 12, grSpray 0.6, grStretch 0.25, glOn 1, glProb 0.15, glDiv 4, "
            "glLen 1, glStutter 0.8, lfOn 1, lfCrackle 0.35, lfWarm 0.4, lfVinyl 0.3, lfMix 0.7, "
            "revSize 0.9, revSus 0.75, revDamp 0.35, revLevel -5, dlyLevel -10",
            "p1_layer2 0.5, p3_layer2 0.55, p5_choke 1, p6_choke 1, p5_level -7, p6_level -9, "
            "p2_level -6, p4_level -5, p16_level -60, compOn 1, compModel 0, compAmt 0.3, revSize 0.4, "
            "revLevel -12",
            "p1_layer2 0.45, p3_layer2 0.6, p5_choke 1, p6_choke 1, p5_level -8, p6_level -9, "
            "p2_level -5, p2_dist 0.3, p16_level -60, distModel 1, distDrive 0.4, compOn 1, compModel 1, "
            "compAmt 0.4",
            "p5_choke 1, p6_choke 1, p5_level -7, p6_level -9, p5_decay 0.12, p16_tune -4, p16_glide 90, "
            "p16_decay 2, p16_dist 0.35, p16_penv 3, p16_level -2, p16_start 0.4, p1_choke 2, "
            "p16_choke 2, distModel 2, distDrive 0.5, compOn 1, compModel 1, compAmt 0.4",
            "p5_level -6, p6_level -8, p16_tune -2, p16_level -9, swing 0.45, humanize 0.3, lfOn 1, "
            "lfRate 0.3, lfBits 0.25, lfWarm 0.65, lfWow 0.3, lfFlutter 0.25, lfHiss 0.25, "
            "lfCrackle 0.45, lfVinyl 0.4, lfHi 8000, lfLo 60, lfMix 1, compOn 1, compAmt 0.4",
            "p5_choke 1, p6_choke 1, p5_level -8, p6_level -8, p6_dly 0.15, p4_rvb 0.2, p16_tune 0, "
            "p16_level -10, compOn 1, compModel 1, compAmt 0.35",
            "brkMode 1, brkLevel -3, brkRand 0.1, brkRev 0.05, brkStutter 0.1, p1_level -6, p3_level -8, "
            "p16_level -60, lfOn 1, lfWarm 0.5, lfDrive 0.4, lfMix 0.6, compOn 1, compAmt 0.45",
        };
        // Stops the build when a row has no list or a list has no row. It compares counts alone:
        // two swapped lists would still compile and give both kits the wrong values.
        static_assert(std::size(rows) == std::size(paramLists));

        std::vector<Preset> out;
        for (int k = 0; k < static_cast<int>(std::size(rows)); ++k)
        {
            // For k = 1 this is "DUSKA - Bad Guy" with genre 2, variation 0.15 and tempo 135, and
            // its first parameter is p1_level at -4.
            const auto& r = rows[k];
            // A new object for each kit, so no pads or break file carry over from the one before.
            Preset p;
            p.name = r.name;
            p.genre = r.genre;
            p.variation = r.variation;
            p.tempo = r.tempo;
            p.params = parseParamList(paramLists[k]);
            for (const auto& pad : factoryKitPads(k))
            {
                KitPad kp;
                // A null file leaves the optional unset, which a reader can tell apart from a name
                // that is set but empty.
                if (pad.file != nullptr)
                    kp.file = textOrEmpty(pad.file);
                kp.family = pad.family;
                kp.is808 = pad.is808;
                if (pad.layer2 != nullptr)
                    kp.layer2 = textOrEmpty(pad.layer2);
                // Pads are appended in table order, so an index into p.pads is the pad's position
                // in the kit table.
                p.pads.push_back(kp);
            }
            // A null result leaves breakFile unset, which marks a kit without a break.
            if (const auto* brk = factoryKitBreak(k))
                p.breakFile = juce::String(brk);
            out.push_back(std::move(p));
        }
        return out;
    }();
    return kits;
}

} // namespace zarvo
