/*
 * Imports kits into a real processor inside an offline host and reads the outcome from its pads,
 * parameters, status line and kit name. Sample loading finishes after the import call returns, so
 * each successful import or load is followed by a wait before the pads are looked at. One test
 * follows a Hydrogen kit through import, saving and reloading in a second processor; the other
 * feeds sources that cannot be imported and checks that the current kit survives.
 */
#include "KitFixtures.h"
#include "processor/host/OfflineHost.h"
#include "processor/interchange/kits/ImportedKit.h"
#include "support/LoaderWait.h"
#include <gtest/gtest.h>

namespace
{
using kit_fixtures::KitFolder;

// The value is in the parameter's own units, not 0 to 1. JUCE returns null for an unknown id, so
// the id has to exist.
float plain(ZarvoProcessor& p, const juce::String& id)
{
    return p.parameters.getRawParameterValue(id)->load();
}

// Pads count from 0 here but from 1 in parameter ids: pad 0 goes with p1_level. A pad without a
// first set counts as having no layers.
int layersOn(ZarvoProcessor& p, int pad)
{
    const auto& set = p.padSlots[static_cast<std::size_t>(pad)].sets[0];
    return set == nullptr ? 0 : static_cast<int>(set->layers.size());
}

// A Hydrogen kit whose kick has two velocity layers named like round robins
// ("bd_01", "bd_02"), which only the kit's own layering keeps apart.
juce::File hydrogenKit(const KitFolder& folder)
{
    folder.wav("H2/bd_01.wav", 0.2f);
    folder.wav("H2/bd_02.wav", 0.8f);
    folder.wav("H2/sn.wav", 0.5f);
    folder.wav("H2/oh.wav", 0.5f);
    folder.wav("H2/ch.wav", 0.5f);
    // Each layer covers the velocity range lo to hi on Hydrogen's scale of 0 to 1.
    const auto layer = [](const char* f, double lo, double hi)
    {
        return "<layer><filename>" + juce::String(f) + "</filename><min>" + juce::String(lo) + "</min><max>" +
               juce::String(hi) + "</max><gain>1</gain><pitch>0</pitch></layer>";
    };
    // The closed hat's second layer names gone.wav, which is not written above: it is the one
    // missing sample the status has to report. The open hat comes before the closed one, so the
    // pads cannot simply follow the order of the file.
    return folder.text("H2/drumkit.xml",
                       "<drumkit_info><name>Prova H2</name><instrumentList>"
                       "<instrument><name>Kick</name><gain>0.5</gain><pan_L>1</pan_L><pan_R>1</pan_R>" +
                           layer("bd_01.wav", 0, 0.5) + layer("bd_02.wav", 0.5, 1) +
                           "</instrument><instrument><name>Snare</name><pitchOffset>3</pitchOffset>" +
                           layer("sn.wav", 0, 1) +
                           "</instrument><instrument><name>Hat Open</name><muteGroup>1</muteGroup>" +
                           layer("oh.wav", 0, 1) +
                           "</instrument><instrument><name>Hat Closed</name><muteGroup>1</muteGroup>" +
                           layer("ch.wav", 0, 1) + "<layer><filename>gone.wav</filename></layer>" +
                           "</instrument></instrumentList></drumkit_info>");
}
} // namespace

TEST(KitImport, HydrogenKitBecomesPadsWithLayersParametersAndChokesAndSavesAsAUserKit)
{
    KitFolder folder;
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.setPlainValue("p1_cut", 500.0f); // the previous kit's pad settings do not linger
    ASSERT_TRUE(p.importKit(hydrogenKit(folder)));
    ASSERT_TRUE(testing_support::waitForLoads(p));

    EXPECT_TRUE(p.getStatus().contains("Prova H2")) << p.getStatus();
    EXPECT_TRUE(p.getStatus().contains("1 campione mancante")) << p.getStatus();
    // Without the kit's own velocity ranges the two files would look like takes of one layer, and
    // the count would be 1.
    EXPECT_EQ(layersOn(p, 0), 2) << "the kick's two layers stay two STRATI layers";
    EXPECT_EQ(p.padSlots[0].sets[0]->name, "Kick");
    // The kick's gain of 0.5 is 20 * log10(0.5) = -6.02 dB, expected on top of a level of -3 dB:
    // about -9.02 dB.
    EXPECT_NEAR(plain(p, "p1_level"), -3.0f - 6.02f, 0.05f);
    EXPECT_FLOAT_EQ(plain(p, "p1_cut"), 20000.0f);
    EXPECT_FLOAT_EQ(plain(p, "p1_velmode"), 0.0f);
    EXPECT_EQ(layersOn(p, 2), 1);
    // The pitchOffset of 3 on the snare arrives as a tuning of 3 semitones.
    EXPECT_NEAR(plain(p, "p3_tune"), 3.0f, 0.01f);
    EXPECT_EQ(layersOn(p, 4), 1); // closed hat
    EXPECT_EQ(layersOn(p, 5), 1); // open hat
    EXPECT_EQ(plain(p, "p5_choke"), plain(p, "p6_choke"));
    // Equal values alone would also hold if both hats had been left at zero.
    EXPECT_GT(plain(p, "p5_choke"), 0.0f);
    // The kit has a single kick, so the second pad stays empty.
    EXPECT_EQ(layersOn(p, 1), 0);
    EXPECT_EQ(p.kitName, "Prova H2");

    // Saved as a user kit and loaded in a fresh instance, the layering holds.
    const auto kitFile = folder.file("Prova.qxzarvo");
    ASSERT_TRUE(p.writeKitFile(kitFile, "Prova"));
    zarvo::OfflineHost other(48000.0, 256);
    // The second processor has never seen the Hydrogen kit, so its layers and names can only come
    // from the saved file.
    ASSERT_TRUE(other.processor().loadKitFile(kitFile));
    ASSERT_TRUE(testing_support::waitForLoads(other.processor()));
    EXPECT_EQ(layersOn(other.processor(), 0), 2);
    EXPECT_EQ(other.processor().padSlots[0].sets[0]->name, "Kick");

    // Another instrument of the kit onto a pad, and an empty pad.
    p.placeImportedInstrument(1, 1);
    ASSERT_TRUE(testing_support::waitForLoads(p));
    EXPECT_EQ(p.padSlots[1].sets[0]->name, "Snare");
    // An instrument index of -1 empties the pad; nothing has to load, so the check needs no wait.
    p.placeImportedInstrument(1, -1);
    EXPECT_EQ(layersOn(p, 1), 0);
}

TEST(KitImport, NothingImportableLeavesTheCurrentKitAsItWas)
{
    KitFolder folder;
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    // This file lies in the root, outside the folder of case c, whose path points at it: the
    // sample exists, so that case tests the refusal of the path and not a missing file.
    const auto kept = folder.wav("kept.wav");
    p.loadPad(0, 0, {kept.getFullPathName()});
    ASSERT_TRUE(testing_support::waitForLoads(p));
    p.kitName = "Mio";

    // In order: a kit whose only sample is missing, XML that breaks off, a sample path that leaves
    // the kit's folder, an archive that is none, and a path that does not exist.
    const juce::File cases[] = {
        folder.text("a/drumkit.xml", "<drumkit_info><instrumentList><instrument><name>K</name><layer>"
                                     "<filename>none.wav</filename></layer></instrument></instrumentList>"
                                     "</drumkit_info>"),
        folder.text("b/drumkit.xml", "<drumkit_info><broken"),
        folder.text("c/kit.sfz", "<region> sample=../kept.wav key=36"),
        folder.text("d.h2drumkit", "no tar"),
        folder.file("missing folder"),
    };
    // All cases run on the same processor, so a change left behind by one would also show in those
    // after it.
    for (const auto& f : cases)
    {
        EXPECT_FALSE(p.importKit(f)) << f.getFullPathName();
        EXPECT_TRUE(p.getStatus().startsWith("Kit non importato")) << p.getStatus();
        // Pad, file list, and kit name must all be the ones set before the first attempt.
        EXPECT_EQ(p.padSlots[0].files[0].joinIntoString(","), kept.getFullPathName());
        EXPECT_EQ(p.kitName, "Mio");
    }
}
