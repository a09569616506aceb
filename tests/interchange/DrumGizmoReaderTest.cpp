/*
 * Builds small DrumGizmo kits on disk and checks what readDrumGizmoKit makes of them.
 * instrumentXml writes both the WAV files and the XML that names them; the test then adds the
 * midimap and the drumkit file, whose path is what the reader receives. One kit covers layers,
 * notes, channels, choke groups and bad references together, and a second test covers malformed
 * documents at the kit and instrument level.
 */
#include "processor/interchange/kits/DrumGizmoReader.h"
#include "KitFixtures.h"
#include <gtest/gtest.h>

namespace
{
using kit_fixtures::KitFolder;

// An instrument of count samples, each with a kick mic file and an overhead pair.
juce::String instrumentXml(const KitFolder& folder, const juce::String& stem, int count)
{
    juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<instrument version=\"2.0\" name=\"" +
                       stem + "\"><samples>";
    for (int i = 0; i < count; ++i)
    {
        // File numbers and powers run in opposite directions: with a count of 16, file 1 has power
        // 16 and file 16 has power 1. A reader that kept document order would put the wrong file
        // in the first layer.
        const auto n = juce::String(i + 1);
        for (const char* mic : {"K", "OHL", "OHR"})
            folder.wav("Kit/" + stem + "/" + mic + "-" + n + ".wav", 0.1f * static_cast<float>(i + 1));
        // Powers listed out of order: the reader grades by power.
        xml << "<sample name=\"" << stem << n << "\" power=\"" << juce::String(count - i) << "\">"
            << "<audiofile channel=\"KDrum\" file=\"K-" << n << ".wav\" filechannel=\"1\"/>"
            << "<audiofile channel=\"OHL\" file=\"OHL-" << n << ".wav\" filechannel=\"1\"/>"
            << "<audiofile channel=\"OHR\" file=\"OHR-" << n << ".wav\" filechannel=\"1\"/></sample>";
    }
    return xml + "</samples></instrument>";
}
} // namespace

TEST(DrumGizmoReader, PowerGradedLayersMidimapNotesChannelsAndGroups)
{
    KitFolder folder;
    folder.text("Kit/Kick/kick.xml", instrumentXml(folder, "Kick", 16));
    folder.text("Kit/Hat/hat.xml", instrumentXml(folder, "Hat", 2));
    // Kick has two notes, 36 listed before 35, so the expected 36 shows that document order
    // decides and not the lowest number. The hat is mapped as HatClosed, its name in drumkit.xml,
    // although its own file calls it Hat.
    folder.text("Kit/midimap.xml",
                "<?xml version='1.0'?><midimap><map note=\"36\" instr=\"Kick\"/>"
                "<map note=\"35\" instr=\"Kick\"/><map note=\"42\" instr=\"HatClosed\"/></midimap>");
    // Escape points above the kit folder and must count as a refused path, while Gone stays inside
    // it but does not exist and must count as a missing file. The two counters are kept apart.
    const auto xml = folder.text(
        "Kit/drumkit.xml",
        "<?xml version='1.0'?><drumkit name=\"DG\" version=\"2.0\"><channels><channel name=\"KDrum\"/>"
        "<channel name=\"OHL\"/><channel name=\"OHR\"/></channels><instruments>"
        "<instrument name=\"Kick\" file=\"Kick/kick.xml\"><channelmap in=\"KDrum\" "
        "out=\"KDrum\"/></instrument>"
        "<instrument name=\"HatClosed\" file=\"Hat/hat.xml\" group=\"hihat\"/>"
        "<instrument name=\"Escape\" file=\"../../x.xml\"/>"
        "<instrument name=\"Gone\" file=\"Gone/gone.xml\"/></instruments></drumkit>");

    const auto kit = zarvo::readDrumGizmoKit(xml);
    ASSERT_TRUE(kit.problem.isEmpty()) << kit.problem;
    EXPECT_EQ(kit.name, "DG");
    EXPECT_EQ(kit.refusedPaths, 1);
    EXPECT_EQ(kit.missingFiles, 1);
    ASSERT_GE(kit.instruments.size(), 2u);

    const auto& kick = kit.instruments[0];
    EXPECT_EQ(kick.note, 36) << "the first note the map gives the instrument";
    // Sixteen samples are grouped into drumGizmoLayers layers, and a file count of 16 means none
    // was dropped in the grouping.
    ASSERT_EQ(static_cast<int>(kick.layers.size()), zarvo::drumGizmoLayers);
    EXPECT_EQ(kick.fileCount(), 16);
    // The weakest sample (power 1) is the one written last and at the highest level, "16".
    EXPECT_TRUE(kick.layers.front().files[0].endsWith("OHL-16.wav")) << kick.layers.front().files[0];
    EXPECT_TRUE(kick.layers.back().files[0].contains("/OHL-")) << "the overhead pair is the default";

    const auto& hat = kit.instruments[1];
    EXPECT_EQ(hat.note, 42);
    EXPECT_EQ(hat.chokeKey, "dg:hihat");

    // A wanted channel wins over the overheads.
    const auto close = zarvo::readDrumGizmoKit(xml, {"KDrum"});
    // The slash and hyphen matter: the folder name Kick also begins with K, but "/K-" matches just
    // the close mic's files.
    EXPECT_TRUE(close.instruments[0].layers[0].files[0].contains("/K-"));
}

TEST(DrumGizmoReader, BrokenFilesGiveAProblemOrEmptyInstruments)
{
    KitFolder folder;
    EXPECT_TRUE(
        zarvo::readDrumGizmoKit(folder.text("a/drumkit.xml", "<drumkit><instruments>")).problem.isNotEmpty());
    EXPECT_TRUE(
        zarvo::readDrumGizmoKit(folder.text("b/drumkit.xml", "<drumkit_info/>")).problem.isNotEmpty());
    // The samples and instrument elements are never closed. A broken instrument file must not fail
    // the kit: the instrument stays in the list with no files, and problem stays empty.
    folder.text("c/i.xml", "<instrument><samples><sample power=\"nan\"><audiofile file=\"\"/></sample>");
    const auto kit = zarvo::readDrumGizmoKit(
        folder.text("c/drumkit.xml",
                    "<drumkit><instruments><instrument name=\"x\" file=\"i.xml\"/></instruments></drumkit>"));
    EXPECT_TRUE(kit.problem.isEmpty());
    ASSERT_EQ(kit.instruments.size(), 1u);
    EXPECT_EQ(kit.instruments[0].fileCount(), 0);
}
