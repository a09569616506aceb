/*
 * Follows user kits through their files: saving, listing, loading into another processor, and
 * refusing damaged ones. Tests usually save from one processor and load into a second whose own
 * settings differ, which shows what a kit carries and what stays with the instance, such as the
 * MIDI map, library folder and program. Refusals are judged by the return value, by statusCounter,
 * which shows whether a message was posted, and by comparing saved states. The tests share real
 * folders on disk, so they must clean up after themselves.
 */
#include "processor/host/OfflineHost.h"
#include "processor/library/AppFolder.h"
#include "processor/state/PatternText.h"
#include "processor/state/XmlGuard.h"
#include "support/LoaderWait.h"
#include "tests/samples/AudioFixtures.h"
#include "tests/state/FullState.h"
#include <gtest/gtest.h>

// Empties the kits folder on both sides of a test. The wipe before matters as well, since an
// aborted run may have left files that would upset the counts in the list tests.
struct KitFiles : ::testing::Test
{
    void SetUp() override { ZarvoProcessor::kitsFolder().deleteRecursively(); }
    void TearDown() override { ZarvoProcessor::kitsFolder().deleteRecursively(); }
};

TEST_F(KitFiles, SaveTrimsTheNameAndLoadRestoresTheKit)
{
    zarvo::OfflineHost a(48000.0, 256);
    auto& p = a.processor();
    // Parameter ids count pads from 1 while loadPad counts from 0, so p4_level and pad 3 are the
    // same pad.
    a.setParameter("p4_level", -12.0f);
    p.loadPad(3, 0, {"/nowhere/snare.wav"});
    p.engine.patterns[1].steps[2][3] = 0x40C84064u;
    // Binds a controller so that the check on the saved file has something to find if the map were
    // written.
    p.ccMap[30] = p.parameterIndex("swing");
    ASSERT_TRUE(p.saveKit("  Boom 1  "));
    const auto file = ZarvoProcessor::kitsFolder().getChildFile("Boom 1.qxzarvo");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(p.kitName, "Boom 1");
    EXPECT_EQ(p.getStatus(), "Kit salvato: Boom 1");
    EXPECT_FALSE(file.loadFileAsString().contains("midimap=\"30")) << "kits carry no MIDI learn";

    zarvo::OfflineHost b(48000.0, 256);
    auto& q = b.processor();
    // A binding of the receiving processor's own, on another controller than the saved one, so a
    // map taken from the kit would show.
    q.ccMap[11] = q.parameterIndex("master");
    const auto library = q.libraryFolder;
    ASSERT_TRUE(q.loadKitFile(file));
    EXPECT_FLOAT_EQ(q.parameters.getRawParameterValue("p4_level")->load(), -12.0f);
    EXPECT_EQ(q.padSlots[3].files[0][0], "/nowhere/snare.wav");
    EXPECT_EQ(q.engine.patterns[1].steps[2][3].load(), 0x40C84064u);
    EXPECT_EQ(q.kitName, "Boom 1");
    EXPECT_EQ(q.getStatus(), "Kit: Boom 1");
    EXPECT_EQ(q.ccForParam("master"), 11) << "loading a kit keeps the MIDI learn bindings";
    EXPECT_EQ(q.libraryFolder, library) << "and the library folder";
}

TEST_F(KitFiles, NamesNeverWriteOutsideTheKitsFolder)
{
    ZarvoProcessor p;
    // Blank names and names of dots alone leave nothing usable as a file name and are refused.
    EXPECT_FALSE(p.saveKit("    "));
    EXPECT_FALSE(p.saveKit(".."));
    EXPECT_FALSE(p.saveKit("..."));
    // Names with separators are accepted, but what they lead to must be a plain file inside the
    // kits folder.
    EXPECT_TRUE(p.saveKit("../../x"));
    EXPECT_TRUE(p.saveKit("a/b"));
    const auto folder = ZarvoProcessor::kitsFolder();
    // The search starts one level up and goes down through subfolders, so a kit written beside the
    // folder is caught.
    for (const auto& f : folder.getParentDirectory().findChildFiles(juce::File::findFiles, true, "*.qxzarvo"))
        EXPECT_TRUE(f.isAChildOf(folder)) << f.getFullPathName();
    // Two files in the list mean that both accepted names ended up here, under different names.
    // This also covers a file written too far up for the search above.
    EXPECT_EQ(ZarvoProcessor::userKitFiles().size(), 2);
}

TEST_F(KitFiles, ListIsSortedAndBrokenKitsAreIgnored)
{
    ZarvoProcessor p;
    ASSERT_TRUE(p.saveKit("Zeta"));
    ASSERT_TRUE(p.saveKit("Alpha"));
    ZarvoProcessor::kitsFolder().getChildFile("Broken.qxzarvo").replaceWithText("<QXTheZarvo <<<");
    ZarvoProcessor::kitsFolder().getChildFile("Other.qxzarvo").replaceWithText("<Foreign/>");
    ZarvoProcessor::kitsFolder().getChildFile("notes.txt").replaceWithText("x");
    const auto kits = ZarvoProcessor::userKitFiles();
    // Listing goes by extension and does not look inside, so the two unusable files are counted
    // and notes.txt is not. Sorted, they stand at 1 and 2, between Alpha and Zeta.
    ASSERT_EQ(kits.size(), 4);
    EXPECT_EQ(kits[0].getFileName(), "Alpha.qxzarvo");
    EXPECT_EQ(kits[3].getFileName(), "Zeta.qxzarvo");

    // Files that are no kit of ours are passed over without a word.
    p.kitName = "Alpha";
    // The counter rather than the text is compared, because posting the same line again would
    // leave the text unchanged.
    const int counter = p.statusCounter.load();
    EXPECT_FALSE(p.loadKitFile(kits[1]));
    EXPECT_FALSE(p.loadKitFile(kits[2]));
    EXPECT_EQ(p.statusCounter.load(), counter);
    EXPECT_EQ(p.kitName, "Alpha");
}

TEST_F(KitFiles, LibraryChoiceIsRememberedAcrossStarts)
{
    const auto lib = zarvo::appFolder().getChildFile("MyLibrary");
    ASSERT_TRUE(lib.createDirectory());
    {
        // The first processor is destroyed before the next one starts, so the choice can only come
        // back from what was stored.
        ZarvoProcessor p;
        // A folder that does not exist is refused before the valid one is set, and the refusal
        // must not get in its way.
        EXPECT_FALSE(p.setLibraryFolder(lib.getChildFile("missing")));
        EXPECT_TRUE(p.setLibraryFolder(lib));
        EXPECT_EQ(p.getStatus(), "Libreria: " + lib.getFullPathName());
    }
    ZarvoProcessor next;
    EXPECT_EQ(next.libraryFolder, lib.getFullPathName());

    // An unreadable settings file leaves the default.
    zarvo::appFolder().getChildFile("impostazioni.xml").replaceWithText("<<garbage");
    ZarvoProcessor third;
    EXPECT_NE(third.libraryFolder, lib.getFullPathName());
    // Both the settings and the folder outlive the fixture's wipe, which covers just the kits, so
    // they are removed here.
    zarvo::appFolder().getChildFile("impostazioni.xml").deleteFile();
    lib.deleteRecursively();
}

TEST_F(KitFiles, DamagedKitsSayWhyAndChangeNothing)
{
    zarvo::OfflineHost a(48000.0, 256);
    // Source and target use different seeds, so anything that a refused kit let through would
    // change the target's saved state.
    statetest::fillEverything(a.processor(), 5);
    ASSERT_TRUE(a.processor().saveKit("Sorgente"));
    const auto good =
        ZarvoProcessor::kitsFolder().getChildFile("Sorgente.qxzarvo").loadFileAsString().toStdString();

    zarvo::OfflineHost b(48000.0, 256);
    auto& p = b.processor();
    statetest::fillEverything(p, 6);
    p.kitName = "Mio";
    // The reference for the comparison after each refusal. Saving must give the same bytes for the
    // same state, or the check would fail without any damage done.
    const auto before = statetest::saveState(p);

    // Works on a fresh copy of the good text, so each case has exactly one bad attribute. The
    // check inside catches a renamed attribute, which would otherwise turn the case into an
    // undamaged kit.
    const auto damaged = [&good](const char* attribute, const std::string& value)
    {
        auto text = good;
        EXPECT_TRUE(statetest::replaceAttribute(text, attribute, value)) << attribute;
        return text;
    };
    // Opening tags without closing ones, 100000 deep: a reader that recursed freely could run out
    // of stack here.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<QXTheZarvo>";
    // A good kit with trailing spaces as long as the limit itself: the size is the one thing wrong
    // with it.
    auto oversized = good;
    oversized.append(zarvo::maxDocumentBytes, ' ');

    // A kit that reads as XML but holds a bad field says why; a file the
    // guarded reader cannot take as XML at all is no kit and passes quietly.
    struct Case
    {
        std::string text;
        const char* problem; // nullptr: refused without a word
    };
    // How far the damage gets decides whether there is a message. The raw byte F0 stops the text
    // from being read as XML, so it passes quietly; the reference to D800 is plain ASCII that gets
    // through the reader and fails later as a field, which is reported.
    const Case cases[] = {
        {damaged("patterns", "16||0.4.40c8\xF0"), nullptr},
        {damaged("break", "/nowhere/&#xD800;.wav"), "testo non UTF-8"},
        {damaged("presetName", "due&#10;righe"), "campo \"presetName\" non valido"},
        {damaged("kitName", "due&#10;righe"), "campo \"kitName\" non valido"},
        {damaged("a", "/nowhere/&#27;[2J.wav"), "campo \"a\" non valido"},
        {damaged("value", "inf"), "campo \"value\" non valido ("},
        {deep, nullptr},
        {std::move(oversized), nullptr},
        {"<!DOCTYPE QXTheZarvo SYSTEM \"/etc/passwd\"><QXTheZarvo/>", nullptr},
    };
    const auto file = ZarvoProcessor::kitsFolder().getChildFile("Rotto.qxzarvo");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.problem != nullptr ? c.problem : c.text.substr(0, 40).c_str());
        ASSERT_TRUE(file.replaceWithData(c.text.data(), c.text.size()));
        // Taken afresh for each case, since a reported refusal moves the counter on.
        const int counter = p.statusCounter.load();
        EXPECT_FALSE(p.loadKitFile(file));
        if (c.problem == nullptr)
            EXPECT_EQ(p.statusCounter.load(), counter) << p.getStatus();
        else
            EXPECT_TRUE(
                p.getStatus().startsWith(juce::String("Kit non caricato: Rotto.qxzarvo (") + c.problem))
                << p.getStatus();
        EXPECT_EQ(p.kitName, "Mio");
        // Covers parameters, patterns, pads and MIDI map at once: a load that failed halfway and
        // had already applied some fields would differ here.
        EXPECT_EQ(statetest::saveState(p), before);
    }

    // The undamaged kit loads, and the instance keeps its MIDI map.
    const int cc7 = p.ccMap[7].load();
    ASSERT_TRUE(p.loadKitFile(ZarvoProcessor::kitsFolder().getChildFile("Sorgente.qxzarvo")));
    EXPECT_EQ(p.kitName, "Sorgente");
    EXPECT_EQ(p.ccMap[7].load(), cc7);
    // Patterns are compared as text lines because their steps are atomics.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(zarvo::patternToLine(p.engine.patterns[i]),
                  zarvo::patternToLine(a.processor().engine.patterns[i]));
}

// The kit's name reaches the state and comes back with it, while the program
// the kit was saved under never leaves the kit: the instance stays on its own.
TEST_F(KitFiles, LoadedKitKeepsTheProgramAndItsNameSurvivesARestore)
{
    zarvo::OfflineHost a(48000.0, 256);
    a.processor().parameters.state.setProperty("program", 7, nullptr);
    a.processor().currentProgram = 7;
    ASSERT_TRUE(a.processor().saveKit("Fette Test 1"));
    const auto file = ZarvoProcessor::kitsFolder().getChildFile("Fette Test 1.qxzarvo");
    // The file does hold the program number, so keeping 2 further down is the work of loading, not
    // of a kit without the field.
    ASSERT_TRUE(file.loadFileAsString().contains("program=\"7\""));

    zarvo::OfflineHost b(48000.0, 256);
    auto& p = b.processor();
    // Sets both the state property and the atomic, as choosing a program would leave them, without
    // loading that program's sounds.
    p.parameters.state.setProperty("program", 2, nullptr);
    p.currentProgram = 2;
    ASSERT_TRUE(p.loadKitFile(file));
    EXPECT_EQ(p.getCurrentProgram(), 2);
    EXPECT_EQ(static_cast<int>(p.parameters.state.getProperty("program")), 2);
    const auto blob = statetest::saveState(p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getIntAttribute("program", -1), 2);
    EXPECT_FALSE(xml->hasAttribute("presetName")) << "the kit's own name field stays in the kit";

    // A restart: a fresh instance restores the state and names the user kit.
    zarvo::OfflineHost c(48000.0, 256);
    auto& q = c.processor();
    // The third host starts from the blob alone, so the kit name must have travelled in the state
    // and not through the kit file.
    q.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_EQ(q.kitName, "Fette Test 1");
    EXPECT_EQ(q.getCurrentProgram(), 2);
}

// Once the kit's loads have finished, its break's line follows the kit's name,
// unless another line was posted meanwhile.
TEST_F(KitFiles, StatusNamesTheKitAfterItsBreakHasLoaded)
{
    constexpr double rate = 48000.0;
    sampletest::TempFolder dir;
    // Four seconds at 120 BPM are 8 beats, or 2 bars of four, which is where the numbers in the
    // expected break line come from. The wave itself is a steady 480 Hz square, with no beats in
    // it.
    const auto loop = dir.file("loop.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(loop,
                                          {sampletest::channelOf(static_cast<int>(4.0 * rate), [](int i)
                                                                 { return i % 100 < 50 ? 0.25f : -0.25f; })},
                                          rate));
    const auto hit = dir.file("hit.wav");
    ASSERT_TRUE(sampletest::writeFloatWav(
        hit, {sampletest::channelOf(4800, [](int i) { return i < 10 ? 0.5f : 0.0f; })}, rate));

    zarvo::OfflineHost a(rate, 256);
    auto& src = a.processor();
    src.loadPad(0, 0, {hit.getFullPathName()});
    src.breakPath = loop.getFullPathName();
    ASSERT_TRUE(src.saveKit("Fette Test 1"));
    const auto file = ZarvoProcessor::kitsFolder().getChildFile("Fette Test 1.qxzarvo");
    const auto breakLine = juce::String::fromUTF8("Break: loop \xc2\xb7 120.0 BPM, 2 battute");

    struct Case
    {
        // Null leaves the kit's line as the latest one, so the break's line joins it. Otherwise
        // the other line came later, and the break's line stands alone.
        const char* between; // posted after the kit's load, before its break is in
        juce::String shown;
    };
    const Case cases[] = {
        {nullptr, juce::String::fromUTF8("Kit: Fette Test 1 \xc2\xb7 ") + breakLine},
        {"Pattern copiato in B", breakLine},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        zarvo::OfflineHost b(rate, 256);
        auto& p = b.processor();
        ASSERT_TRUE(p.loadKitFile(file));
        // Posted straight after loadKitFile and before the wait, so it falls between the kit's
        // line and the break's.
        if (c.between != nullptr)
            p.setStatus(c.between);
        ASSERT_TRUE(testing_support::waitForLoads(p));
        // Rules out a break that failed to load, which would make the status check below
        // misleading.
        ASSERT_NE(p.breakSample, nullptr);
        EXPECT_EQ(p.getStatus(), c.shown);
    }
}
