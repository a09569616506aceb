/*
 * Saves and restores the whole processor through getStateInformation and setStateInformation and
 * checks what comes across. Most tests take a blob from one processor, or edit one, and feed it to
 * a processor with other content, then compare parameters, patterns, pad files and controller
 * bindings. Tests of refused input save the state before and after and expect identical bytes,
 * which relies on saving being repeatable and leaving the live state alone; the first test checks
 * that too. Damage to a single field is made in the XML text, which is then framed again, so that
 * the field is at fault and not the frame around it.
 */
#include "processor/host/OfflineHost.h"
#include "processor/samples/LoadRequest.h"
#include "processor/state/PatternText.h"
#include "tests/samples/AudioFixtures.h"
#include "tests/state/FullState.h"
#include "tests/state/fixtures/TodayState.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
juce::MemoryBlock saveState(ZarvoProcessor& p)
{
    juce::MemoryBlock b;
    p.getStateInformation(b);
    return b;
}

// Normalised 0..1 values in parameter order, so that two processors, or one at two moments, can be
// compared exactly in one step.
std::vector<float> allValues(ZarvoProcessor& p)
{
    std::vector<float> v;
    for (auto* param : p.getParameters())
        v.push_back(param->getValue());
    return v;
}

// The plain value a state blob stores for each parameter ID.
std::map<juce::String, float> storedValues(const juce::MemoryBlock& blob)
{
    std::map<juce::String, float> values;
    const auto xml = juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    for (const auto* param : xml->getChildWithTagNameIterator("PARAM"))
        values[param->getStringAttribute("id")] = static_cast<float>(param->getDoubleAttribute("value"));
    return values;
}

// Every parameter stands on the value the blob stores for it, up to the float
// rounding of its range's mapping.
void expectValuesOf(ZarvoProcessor& p, const juce::MemoryBlock& blob)
{
    const auto stored = storedValues(blob);
    // Equal sizes together with the lookup by ID below make the match one to one: a missing
    // parameter and a surplus entry both fail.
    ASSERT_EQ(stored.size(), static_cast<size_t>(p.getParameters().size()));
    for (auto* param : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(param);
        ASSERT_NE(ranged, nullptr);
        const auto id = ranged->getParameterID();
        ASSERT_EQ(stored.count(id), 1u) << id;
        // The blob holds plain values, so the stored one is mapped to 0..1 first and the tolerance
        // applies on that scale.
        EXPECT_NEAR(ranged->getValue(), ranged->convertTo0to1(stored.at(id)), 1.0e-6f) << id;
    }
}

// Gives the eight patterns different lengths, mutes and words, so swapped or shifted data shows up
// in a comparison. Pattern 2, for example, gets length 28, row 4 muted and a word on every fifth
// step; step 5 lands in row (5 + 2) % 16 = 7 with 0x40C84064 + 10.
void fillPatterns(ZarvoProcessor& p)
{
    for (int i = 0; i < 8; ++i)
    {
        auto& pat = p.engine.patterns[static_cast<size_t>(i)];
        pat.length = 16 + i * 6;
        pat.rowMute[static_cast<size_t>(i * 2)] = 1;
        for (int s = 0; s < 64; s += 3 + i)
            pat.steps[static_cast<size_t>((s + i) % 16)][static_cast<size_t>(s)] =
                0x40C84064u + static_cast<std::uint32_t>(s * i);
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
    // The pads are compared by their lists of file names, so the paths need not lead to real
    // audio. Pad 0 has both layers in use and pad 5 a slice path, to cover each form.
    src.loadPad(0, 0, {"/nowhere/a.wav", "/nowhere/b.wav"});
    src.loadPad(0, 1, {"/nowhere/layer.wav"});
    src.loadPad(5, 0, {"slice:///nowhere/loop.wav#2/8"});
    // ccMap is indexed by controller number and holds a parameter index; ccForParam searches the
    // other way, from a parameter ID to its controller.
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
    // A completed restore leaves this flag in the live tree. GarbageChangesNothing relies on it
    // staying unset when input is refused.
    EXPECT_TRUE(static_cast<bool>(dst.parameters.state.getProperty("restored")));

    // Saving never changes the live state, and saving again gives the same bytes.
    EXPECT_EQ(saveState(src), blob);
}

TEST(PluginState, MidimapEntriesAndTheirLimits)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    auto state = p.parameters.copyState();
    // Entries are judged one by one: 300 lies past the highest MIDI controller, 127, so master
    // stays unbound, and noSuch names no parameter, yet the entries around them still bind.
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
    // 127 is the highest controller value and must take swing to 1.0. The message is handed over
    // with the next step, so the value is read after it.
    m.addEvent(juce::MidiMessage::controllerEvent(1, 64, 127), 0);
    host.step(m);
    EXPECT_FLOAT_EQ(p.parameters.getRawParameterValue("swing")->load(), 1.0f);

    // An empty midimap still counts as a map and removes the earlier binding of 74; it is not
    // treated like an absent one.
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
    // Index 9 skips the eight header bytes, magic number and text length, and the opening '<'. The
    // header stays intact while the text behind it is no longer XML.
    static_cast<char*>(notXml.getData())[9] = '\0'; // cut the text after one character

    // The bytes 0x56 0x43 0x32 0x21 are JUCE's magic number, low byte first. The three arrays
    // cover a header with no text, XML text behind a wrong magic number, and a right magic number
    // whose length says 0 although text follows.
    const juce::uint8 eight[] = {0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0};
    const juce::uint8 wrongMagic[] = {1,   2,   3,   4,   20,  0,   0,   0,   '<', 'Q', 'X',
                                      'T', 'h', 'e', 'Z', 'a', 'r', 'v', 'o', '/', '>', 0};
    const juce::uint8 zeroLength[] = {0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0, '<', 'a', '/', '>', 0};
    p.setStateInformation(eight, sizeof(eight));
    p.setStateInformation(wrongMagic, sizeof(wrongMagic));
    p.setStateInformation(zeroLength, sizeof(zeroLength));
    p.setStateInformation(foreignBlob.getData(), static_cast<int>(foreignBlob.getSize()));
    // Null data with a positive size, and a good blob cut off inside its eight-byte header, must
    // be turned away as well.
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
    // Copied straight from the parameter tree and not through getStateInformation, so pads and
    // patterns are absent from it. The restore has to take the program number and leave them as
    // they are, not clear them.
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
    // One child per pad, in pad order. Properties "a" and "b" are the two layers, each a
    // newline-separated list of paths, so a layer without files is an empty string.
    EXPECT_EQ(extra.getNumChildren(), 16);
    EXPECT_EQ(extra.getChild(1).getProperty("a").toString(), "/a/one.wav\n/a/two.wav");
    EXPECT_EQ(extra.getChild(1).getProperty("b").toString(), "");
    EXPECT_TRUE(extra.getProperty("patterns").toString().startsWith("16||\n16||\n"));

    // A hand-edited selection out of range is clamped; a negative pad is ignored.
    extra.setProperty("sel", 20, nullptr);
    // getChild returns a handle to the shared node, so these edits reach extra itself. The child
    // now claims pad -4, and its path must not end up in pad 3 merely because it is the fourth
    // child.
    extra.getChild(3).setProperty("i", -4, nullptr);
    extra.getChild(3).setProperty("a", "/a/ignored.wav", nullptr);
    p.applyExtraState(extra);
    EXPECT_EQ(p.selectedPad.load(), 15);
    for (const auto& slot : p.padSlots)
        EXPECT_FALSE(slot.files[0].contains("/a/ignored.wav"));
}

TEST(PluginState, EveryParameterLandsExactlyOnItsStoredValue)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    statetest::setOddValues(p, 1);
    const auto blob = statetest::saveState(p);

    // Other odd values, on/off and choice parameters between their steps, where
    // the parameter tree sees the same plain value as the stored one.
    statetest::setOddValues(p, 2);
    // Counts on/off parameters whose normalised value lies strictly between 0 and 1. A restore
    // that looked for changes in the plain value would see none and leave them there, so the test
    // proves something only if there are plenty of them.
    int betweenSteps = 0;
    for (auto* param : p.getParameters())
        if (dynamic_cast<juce::AudioParameterBool*>(param) != nullptr)
            betweenSteps += param->getValue() != 0.0f && param->getValue() != 1.0f;
    ASSERT_GT(betweenSteps, 30);

    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    expectValuesOf(p, blob);
}

TEST(PluginState, DamagedTextRefusesTheWholeState)
{
    zarvo::OfflineHost a(48000.0, 256);
    statetest::fillEverything(a.processor(), 3);
    const auto goodText = statetest::blobText(statetest::saveState(a.processor()));

    // The restoring host starts with content different from the good text, so even a partly
    // applied state would show.
    zarvo::OfflineHost b(48000.0, 256);
    auto& p = b.processor();
    statetest::fillEverything(p, 4);
    const auto before = statetest::saveState(p);
    const auto valuesBefore = allValues(p);

    struct Case
    {
        const char* attribute;
        std::string value;
    };
    // Each entry spoils one attribute of otherwise good text, and that alone must refuse the whole
    // state. Some are bad as raw bytes, others only once XML has decoded a character reference.
    // Numbers must also fit: 99999999999 is beyond 32 bits, and 1e999 is beyond what a double can
    // hold.
    const Case cases[] = {
        {"patterns", "16|0,|0.4.40c8\xC3"},     // a lead byte with nothing after it
        {"patterns", "16||0.4.40c8\xF0 1.2.3"}, // a four-byte lead at a token's end
        {"patterns", "16||0.4.&#xD800;"},       // a surrogate half by reference
        {"patterns", "16||0.4.4&#233;"},        // well-formed, but no pattern character
        {"patterns", std::string(40000, '1')},  // longer than any pattern line
        {"midimap", "74:p1_tune;&#x110000;"},   // past the last code point
        {"midimap", "74:p1\xE2\x82"},
        {"midimap", "74:p1_tune&#10;7:master"},
        {"midimap", "99999999999:master"},
        {"a", "/nowhere/&#1;.wav"},                         // a control character in a path
        {"a", "/nowhere/\xC0\xAF.wav"},                     // an overlong '/'
        {"b", "/nowhere/ok.wav&#10;/nowhere/&#x7FFFFFFF;"}, // the second line is bad
        {"break", "&#xDFFF;"},
        {"library", "\xFF"},
        {"sel", "1x"},
        {"sel", "99999999999"},
        {"i", "&#x7FFFFFFF;"},
        {"program", "abc"},
        {"kitName", "due&#10;righe"},
        {"kitName", "Fette\xC3"},
        {"kitName", std::string(1025, 'k')}, // longer than any kit name
        {"value", "nan"},
        {"value", "1e999"},
        {"value", "&#x661;"}, // an Arabic-Indic digit
        {"id", "p1 tune"},
    };
    for (const auto& c : cases)
    {
        // Each case starts again from the good text, so damage does not add up and a refusal
        // belongs to this one field.
        auto text = goodText;
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
        // Asserted because an edit that did not take place would leave good text, which the
        // processor accepts.
        ASSERT_TRUE(statetest::replaceAttribute(text, c.attribute, c.value));
        const auto blob = statetest::frameText(text);
        p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
        EXPECT_TRUE(p.getStatus().startsWith("Stato non valido, ignorato: ")) << p.getStatus();
        // Compared apart from the saved bytes, because a save stores plain values and would not
        // show an on/off parameter that had moved between its steps.
        EXPECT_EQ(allValues(p), valuesBefore);
        EXPECT_EQ(statetest::saveState(p), before);
    }

    // The same text undamaged goes through.
    const auto blob = statetest::frameText(goodText);
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    expectValuesOf(p, blob);
    // Spot checks at the far ends, the last pad's second layer and the last step of the last
    // pattern, where a restore that stopped early would show. That this text loads also proves the
    // refusals above came from the damage and not from the framing.
    EXPECT_EQ(p.padSlots[15].files[1], a.processor().padSlots[15].files[1]);
    EXPECT_EQ(p.engine.patterns[7].steps[15][63].load(),
              a.processor().engine.patterns[7].steps[15][63].load());
}

TEST(PluginState, FileListsAreCutLikeAFolderLoad)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.loadPad(0, 0, {"/nowhere/a.wav"});
    auto text = statetest::blobText(statetest::saveState(p));
    // One file named 300 times, and pad 1 listed a second time.
    juce::String many;
    // "&#10;" becomes a newline once parsed, so the one attribute holds 300 paths. Repeats are not
    // merged: they count towards the limit, and the list is cut there instead of the state being
    // refused.
    for (int i = 0; i < 300; ++i)
        many << "/nowhere/ten-seconds.wav&#10;";
    ASSERT_TRUE(statetest::replaceAttribute(text, "a", many.toStdString()));
    // Finds the close of the first PAD element; adding 2 steps over "/>" so that the second entry
    // for i="0" follows it directly. The first entry has to win, otherwise the slot would hold
    // second.wav alone.
    const auto padEnd = text.find("/>", text.find("<PAD "));
    text.insert(padEnd + 2, "<PAD i=\"0\" a=\"/nowhere/second.wav\" b=\"\"/>");
    const auto blob = statetest::frameText(text);
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    // Asserted, not just expected, because the next line indexes into the list.
    ASSERT_EQ(p.padSlots[0].files[0].size(), zarvo::maxFilesPerPad);
    EXPECT_EQ(p.padSlots[0].files[0][127], "/nowhere/ten-seconds.wav");
}

TEST(PluginState, StatesOfTodaysFormatLoadUnchanged)
{
    const auto blob = statetest::frameText(statetest::todayStateText);
    // The fixture is also parsed on its own, so the expected patterns and paths come from its text
    // and not from the processor under test.
    const auto xml = juce::parseXML(juce::String::fromUTF8(statetest::todayStateText));
    ASSERT_NE(xml, nullptr);
    const auto* extra = xml->getChildByName("EXTRA");
    ASSERT_NE(extra, nullptr);

    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    statetest::fillEverything(p, 12); // a different state to start from
    p.kitName = "Mio";
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_FALSE(p.getStatus().startsWith("Stato non valido")) << p.getStatus();

    expectValuesOf(p, blob);
    juce::StringArray patterns;
    for (const auto& pattern : p.engine.patterns)
        patterns.add(zarvo::patternToLine(pattern));
    // Writing the loaded patterns back must reproduce the fixture's text exactly, which covers all
    // eight patterns at once.
    EXPECT_EQ(patterns.joinIntoString("\n"), extra->getStringAttribute("patterns"));
    // Fixed values as well, so that a reader and a writer changed in the same way would still be
    // noticed.
    EXPECT_EQ(p.engine.patterns[0].steps[12][54].load(), 0x7FFFFFFFu);
    EXPECT_TRUE(p.engine.patterns[3].isRowMuted(12));
    EXPECT_EQ(p.engine.patterns[7].length.load(), 58);

    for (const auto* pad : extra->getChildWithTagNameIterator("PAD"))
    {
        // The slot is chosen by the element's "i" attribute, not by its position among the PAD
        // elements.
        const auto& slot = p.padSlots[static_cast<size_t>(pad->getIntAttribute("i"))];
        EXPECT_EQ(slot.files[0].joinIntoString("\n"), pad->getStringAttribute("a"));
        EXPECT_EQ(slot.files[1].joinIntoString("\n"), pad->getStringAttribute("b"));
    }
    EXPECT_EQ(p.padSlots[15].files[1][0], "slice:///nowhere/PROGETTI QX/Kit Oggi/16/giro.wav#15/16");
    EXPECT_EQ(p.breakPath, juce::String::fromUTF8("/nowhere/PROGETTI QX/Break/amen \xC3\xA8 170.wav"));
    EXPECT_EQ(p.selectedPad.load(), 6);
    EXPECT_EQ(p.currentProgram.load(), 3);
    EXPECT_EQ(p.kitName, "Mio") << "a state that names no kit leaves the kit name alone";

    EXPECT_EQ(p.ccForParam("p1_tune"), 1);
    EXPECT_EQ(p.ccForParam("master"), 7);
    EXPECT_EQ(p.ccForParam("swing"), 74);
    // Unbound controllers hold -1. Since three bindings were checked above, a total of 3 means
    // that none is left from the state the host started with.
    int bound = 0;
    for (const auto& entry : p.ccMap)
        bound += entry.load() >= 0;
    EXPECT_EQ(bound, 3);
}

// The kit name goes out with the state and replaces the one the restoring
// instance had, an empty one (a factory program) included.
TEST(PluginState, KitNameTravelsInTheState)
{
    // ASCII, multi-byte and empty names. The empty one must overwrite "Mio", unlike a state with
    // no kit name at all, which leaves the old name in place.
    for (const auto* name : {"Fette Test 1", "Ritmi \xC3\xA8 lenti \xC2\xB7 2", ""})
    {
        SCOPED_TRACE(name);
        zarvo::OfflineHost a(48000.0, 256);
        a.processor().kitName = juce::String::fromUTF8(name);
        const auto blob = saveState(a.processor());

        zarvo::OfflineHost b(48000.0, 256);
        auto& p = b.processor();
        p.kitName = "Mio";
        p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
        EXPECT_EQ(p.kitName, juce::String::fromUTF8(name));
    }
}
