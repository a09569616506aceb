/*
 * Writes Hydrogen drumkit.xml files from small string builders and checks the kit that
 * readHydrogenKit returns. layerXml feeds instrumentXml, whose result writeKit wraps in a complete
 * document and saves beside the WAV files a test has created. The tests follow values from the XML
 * into layers, gain, pan, tuning, notes and choke keys, then turn to files that cannot be used and
 * documents that must be rejected.
 */
#include "processor/interchange/kits/HydrogenReader.h"
#include "KitFixtures.h"
#include <gtest/gtest.h>

namespace
{
using kit_fixtures::KitFolder;

// The range is a velocity span from 0 to 1, and the defaults of gain 1 and pitch 0 leave the
// sample unchanged.
juce::String layerXml(const char* file, double min, double max, double gain = 1.0, double pitch = 0.0)
{
    return "<layer><filename>" + juce::String(file) + "</filename><min>" + juce::String(min) + "</min><max>" +
           juce::String(max) + "</max><gain>" + juce::String(gain) + "</gain><pitch>" + juce::String(pitch) +
           "</pitch></layer>";
}

// The extra elements go before the layers, as direct children of the instrument. The layers
// argument may itself be wrapped, as the component test does.
juce::String instrumentXml(const char* name, const juce::String& layers, const juce::String& extra = {})
{
    return "<instrument><name>" + juce::String(name) + "</name><volume>1</volume><gain>1</gain>" + extra +
           layers + "</instrument>";
}

juce::File writeKit(const KitFolder& folder, const juce::String& instruments, const juce::String& sub = "Kit")
{
    return folder.text(sub + "/drumkit.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<drumkit_info><name>Prova</name>"
                       "<instrumentList>" +
                           instruments + "</instrumentList></drumkit_info>");
}
} // namespace

TEST(HydrogenReader, LayersRoundRobinsGainPanPitchMuteGroupAndNote)
{
    KitFolder folder;
    for (const char* f :
         {"Kit/kick_soft.wav", "Kit/kick_hard.wav", "Kit/sn 1.wav", "Kit/sn 2.wav", "Kit/hh/closed.wav"})
        folder.wav(f);
    const auto xml = writeKit(
        folder,
        // Listed loudest first: the reader orders layers by their lower velocity.
        instrumentXml("Kick",
                      layerXml("kick_hard.wav", 0.5, 1.0, 0.5, 2.0) + layerXml("kick_soft.wav", 0.0, 0.5),
                      "<midiOutNote>36</midiOutNote><pan_L>1</pan_L><pan_R>0.5</pan_R>") +
            // Two layers over one range are takes of one layer.
            instrumentXml("Snare", layerXml("sn 1.wav", 0, 1) + layerXml("sn 2.wav", 0, 1),
                          "<midiOutNote>38</midiOutNote><muteGroup>2</muteGroup>") +
            instrumentXml("Hat", layerXml("hh/closed.wav", 0, 1), "<muteGroup>2</muteGroup><pan>0.25</pan>"));

    const auto kit = zarvo::readHydrogenKit(xml);
    ASSERT_TRUE(kit.problem.isEmpty()) << kit.problem;
    EXPECT_EQ(kit.name, "Prova");
    ASSERT_EQ(kit.instruments.size(), 3u);

    const auto& kick = kit.instruments[0];
    EXPECT_EQ(kick.note, 36);
    ASSERT_EQ(kick.layers.size(), 2u);
    EXPECT_TRUE(kick.layers[0].files[0].endsWith("kick_soft.wav"));
    EXPECT_TRUE(kick.layers[1].files[0].endsWith("kick_hard.wav"));
    // A gain of 0.5 is 20 * log10(0.5), about -6.02 dB. The hard layer carries it, along with
    // pitch 2, while the soft layer has gain 1 and pitch 0, so taking the wrong layer would show
    // in both checks.
    EXPECT_NEAR(kick.gainDb, -6.02f, 0.05f); // the loudest layer's gain
    EXPECT_NEAR(kick.tuneSemitones, 2.0f, 1e-4f);
    // Left 1 and right 0.5 give a pan of -0.5. The hat below uses the single pan element instead,
    // and its 0.25 comes through unchanged.
    EXPECT_NEAR(kick.pan, -0.5f, 1e-4f); // the right side is quieter: it leans left
    EXPECT_TRUE(kick.chokeKey.isEmpty());

    const auto& snare = kit.instruments[1];
    ASSERT_EQ(snare.layers.size(), 1u);
    EXPECT_EQ(snare.layers[0].files.size(), 2);
    // The snare and hat name the same mute group, so their keys must match. Comparing them with
    // each other leaves the key's format free, and the next check rules out two empty keys.
    EXPECT_EQ(snare.chokeKey, kit.instruments[2].chokeKey);
    EXPECT_FALSE(snare.chokeKey.isEmpty());
    EXPECT_NEAR(kit.instruments[2].pan, 0.25f, 1e-4f);
    EXPECT_TRUE(kit.instruments[2].layers[0].files[0].endsWith("hh/closed.wav"));
}

TEST(HydrogenReader, ComponentsOfNewerKitsAndTheSharedDefaultNote)
{
    KitFolder folder;
    folder.wav("Kit/a.wav");
    juce::String instruments;
    // The layers sit inside an instrumentComponent element here, and one file must still be found
    // per instrument. All three carry note 60, which cannot tell them apart, so the reader reports
    // -1 in its place.
    for (const char* name : {"Kick", "Snare", "Ride"})
        instruments +=
            instrumentXml(name, "<instrumentComponent>" + layerXml("a.wav", 0, 1) + "</instrumentComponent>",
                          "<midiOutNote>60</midiOutNote>");
    const auto kit = zarvo::readHydrogenKit(writeKit(folder, instruments));
    ASSERT_EQ(kit.instruments.size(), 3u);
    for (const auto& instrument : kit.instruments)
    {
        EXPECT_EQ(instrument.fileCount(), 1);
        EXPECT_EQ(instrument.note, -1) << "a note every instrument shares is the program's default";
    }
}

TEST(HydrogenReader, MissingSamplesAndPathsOutOfTheKitAreCountedNotRead)
{
    KitFolder folder;
    folder.wav("Kit/here.wav");
    // This file really exists, so its layer has to be refused for its path and not counted as
    // missing.
    folder.wav("outside.wav");
    // Four layers with separate velocity ranges split into one that loads, one missing file and
    // two refused paths, one climbing and one absolute. The instrument survives with its single
    // usable file.
    const auto kit = zarvo::readHydrogenKit(
        writeKit(folder, instrumentXml("Kick", layerXml("here.wav", 0, 0.3) + layerXml("gone.wav", 0.3, 0.6) +
                                                   layerXml("../outside.wav", 0.6, 0.8) +
                                                   layerXml("/etc/passwd", 0.8, 1))));
    ASSERT_EQ(kit.instruments.size(), 1u);
    EXPECT_EQ(kit.instruments[0].fileCount(), 1);
    EXPECT_EQ(kit.missingFiles, 1);
    EXPECT_EQ(kit.refusedPaths, 2);
}

TEST(HydrogenReader, BadDocumentsGiveAnItalianProblem)
{
    KitFolder folder;
    // The three texts fail for different reasons: unclosed elements, a document type declaration,
    // and well-formed XML with the wrong root. Each must leave a problem and no instruments.
    const struct
    {
        const char* text;
    } cases[] = {
        {"<drumkit_info><name>x</name><instrumentList><instrument>"}, // cut short
        {"<!DOCTYPE x [<!ENTITY a \"b\">]><drumkit_info/>"},          // entity expansion
        {"<other/>"},                                                 // not Hydrogen's
    };
    for (const auto& c : cases)
    {
        const auto xml = folder.text("Bad/drumkit.xml", c.text);
        const auto kit = zarvo::readHydrogenKit(xml);
        EXPECT_TRUE(kit.problem.isNotEmpty()) << c.text;
        EXPECT_TRUE(kit.instruments.empty());
    }
    // Ten thousand instruments are refused by the element limit before parsing.
    juce::String many;
    // These instruments are well-formed and writeKit closes the document, so their number is the
    // reason for the refusal.
    for (int i = 0; i < 10000; ++i)
        many += "<instrument><name>i</name></instrument>";
    EXPECT_TRUE(zarvo::readHydrogenKit(writeKit(folder, many, "Many")).problem.isNotEmpty());
}
