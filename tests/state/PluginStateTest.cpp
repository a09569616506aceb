#include "processor/host/OfflineHost.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock saveState(ZarvoProcessor& p)
{
    juce::MemoryBlock b;
    p.getStateInformation(b);
    return b;
}

std::vector<float> allValues(ZarvoProcessor& p)
{
    std::vector<float> v;
    for (auto* param : p.getParameters())
        v.push_back(param->getValue());
    return v;
}

void fillPatterns(ZarvoProcessor& p)
{
    for (int i = 0; i < 8; ++i)
    {
        auto& pat = p.engine.patterns[static_cast<size_t>(i)];
        pat.length = 16 + i * 6;
        pat.rowMute[static_cast<size_t>(i * 2)] = 1;
        for (int s = 0; s < 64; s += 3 + i)
            pat.steps[static_cast<size_t>((s + i) % 16)][static_cast<size_t>(s)] = 0x40C84064u + static_cast<std::uint32_t>(s * i);
    }
}
} // namespace

TEST(PluginState, SaveThenRestoreGivesBackEverything)
{
    sampletest::TempFolder dir;
    dir.file("Lib").createDirectory();
    zarvo::OfflineHost a(48000.0, 256);
    auto& src = a.processor();
    a.setParameter("p3_tune", 5.5f);
    a.setParameter("swing", 0.4f);
    a.setParameter("distModel", 6.0f);
    src.libraryFolder = dir.file("Lib").getFullPathName();
    src.selectedPad = 9;
    src.loadPad(0, 0, {"/nowhere/a.wav", "/nowhere/b.wav"});
    src.loadPad(0, 1, {"/nowhere/layer.wav"});
    src.loadPad(5, 0, {"slice:///nowhere/loop.wav#2/8"});
    src.ccMap[74] = src.parameterIndex("p1_tune");
    src.ccMap[7] = src.parameterIndex("master");
    fillPatterns(src);
    const auto blob = saveState(src);

    zarvo::OfflineHost b(48000.0, 256);
    auto& dst = b.processor();
    dst.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_EQ(allValues(dst), allValues(src));
    EXPECT_EQ(dst.libraryFolder, src.libraryFolder);
    EXPECT_EQ(dst.selectedPad.load(), 9);
    EXPECT_EQ(dst.ccForParam("p1_tune"), 74);
    EXPECT_EQ(dst.ccForParam("master"), 7);
    for (int pad = 0; pad < 16; ++pad)
        for (int layer = 0; layer < 2; ++layer)
            EXPECT_EQ(dst.padSlots[static_cast<size_t>(pad)].files[static_cast<size_t>(layer)],
                      src.padSlots[static_cast<size_t>(pad)].files[static_cast<size_t>(layer)]);
    for (size_t i = 0; i < 8; ++i)
    {
        const auto &x = src.engine.patterns[i], &y = dst.engine.patterns[i];
        EXPECT_EQ(y.length.load(), x.length.load());
        for (size_t r = 0; r < 16; ++r)
        {
            EXPECT_EQ(y.rowMute[r].load(), x.rowMute[r].load());
            for (size_t s = 0; s < 64; ++s)
                ASSERT_EQ(y.steps[r][s].load(), x.steps[r][s].load());
        }
    }
    EXPECT_TRUE(static_cast<bool>(dst.parameters.state.getProperty("restored")));

    // Saving never changes the live state, and saving again gives the same bytes.
    EXPECT_EQ(saveState(src), blob);
}

TEST(PluginState, MidimapEntriesAndTheirLimits)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    auto state = p.parameters.copyState();
    state.setProperty("midimap", "74:p1_tune;300:master;5:noSuch;64:swing", nullptr);
    juce::MemoryBlock blob;
    p.copyXmlToBinary(*state.createXml(), blob);

    p.ccMap[20] = 3;
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_EQ(p.ccForParam("p1_tune"), 74);
    EXPECT_EQ(p.ccForParam("master"), -1);
    EXPECT_EQ(p.ccMap[20].load(), -1) << "a restored map replaces the whole map";
    EXPECT_EQ(p.ccForParam("swing"), 64) << "restored maps may bind unlearnable controllers";

    // The restored CC 64 binding drives its parameter.
    juce::MidiBuffer m;
    m.addEvent(juce::MidiMessage::controllerEvent(1, 64, 127), 0);
    host.step(m);
    EXPECT_FLOAT_EQ(p.parameters.getRawParameterValue("swing")->load(), 1.0f);

    state.setProperty("midimap", "", nullptr);
    p.copyXmlToBinary(*state.createXml(), blob);
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_EQ(p.ccForParam("p1_tune"), -1);
}

TEST(PluginState, GarbageChangesNothing)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    host.setParameter("swing", 0.3f);
    p.engine.patterns[2].steps[1][1] = 77;
    p.ccMap[9] = 4;
    const auto before = saveState(p);

    auto foreign = juce::XmlElement("SomethingElse");
    foreign.setAttribute("x", 1);
    juce::MemoryBlock foreignBlob;
    juce::AudioProcessor::copyXmlToBinary(foreign, foreignBlob);
    juce::MemoryBlock notXml;
    juce::AudioProcessor::copyXmlToBinary(juce::XmlElement("QXTheZarvo"), notXml);
    static_cast<char*>(notXml.getData())[9] = '\0'; // cut the text after one character

    const juce::uint8 eight[] = {0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0};
    const juce::uint8 wrongMagic[] = {1, 2, 3, 4, 20, 0, 0, 0, '<', 'Q', 'X', 'T', 'h', 'e', 'Z', 'a', 'r', 'v', 'o', '/', '>', 0};
    const juce::uint8 zeroLength[] = {0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0, '<', 'a', '/', '>', 0};
    p.setStateInformation(eight, sizeof(eight));
    p.setStateInformation(wrongMagic, sizeof(wrongMagic));
    p.setStateInformation(zeroLength, sizeof(zeroLength));
    p.setStateInformation(foreignBlob.getData(), static_cast<int>(foreignBlob.getSize()));
    p.setStateInformation(nullptr, 100);
    p.setStateInformation(before.getData(), 5);
    EXPECT_EQ(saveState(p), before);
    EXPECT_FALSE(static_cast<bool>(p.parameters.state.getProperty("restored", false)));
}

TEST(PluginState, StateWithoutExtraKeepsPadsAndPatterns)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.loadPad(2, 0, {"/nowhere/x.wav"});
    p.engine.patterns[0].steps[0][0] = 0x40C84064u;
    auto state = p.parameters.copyState();
    state.setProperty("program", 4, nullptr);
    juce::MemoryBlock blob;
    p.copyXmlToBinary(*state.createXml(), blob);
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_EQ(p.padSlots[2].files[0][0], "/nowhere/x.wav");
    EXPECT_EQ(p.engine.patterns[0].steps[0][0].load(), 0x40C84064u);
    EXPECT_EQ(p.currentProgram.load(), 4);
}

TEST(PluginState, ExtraStateFormat)
{
    ZarvoProcessor p;
    p.loadPad(1, 0, {"/a/one.wav", "/a/two.wav"});
    p.selectedPad = 20 % 16;
    auto extra = p.extraState();
    EXPECT_EQ(extra.getNumChildren(), 16);
    EXPECT_EQ(extra.getChild(1).getProperty("a").toString(), "/a/one.wav\n/a/two.wav");
    EXPECT_EQ(extra.getChild(1).getProperty("b").toString(), "");
    EXPECT_TRUE(extra.getProperty("patterns").toString().startsWith("16||\n16||\n"));

    // A hand-edited selection out of range is clamped; a negative pad is ignored.
    extra.setProperty("sel", 20, nullptr);
    extra.getChild(3).setProperty("i", -4, nullptr);
    extra.getChild(3).setProperty("a", "/a/ignored.wav", nullptr);
    p.applyExtraState(extra);
    EXPECT_EQ(p.selectedPad.load(), 15);
    for (const auto& slot : p.padSlots)
        EXPECT_FALSE(slot.files[0].contains("/a/ignored.wav"));
}
