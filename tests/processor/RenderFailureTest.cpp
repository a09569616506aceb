/*
 * Feeds runRender jobs that parse well but cannot be carried out, and checks the report as well as
 * the disk afterwards. Small helpers write the good and the damaged inputs into a temporary
 * folder, and a table pairs a builder of arguments with the texts its error must contain. In all
 * three tests parsing has to succeed first, which places the refusal in runRender and not in the
 * argument parser. Output files that existed before must come through unchanged, and new ones must
 * not appear.
 */
#include "processor/host/RenderJob.h"
#include "tests/samples/AudioFixtures.h"
#include <functional>
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <sys/stat.h>

// A render that cannot do what it was asked fails with a one-line reason
// (with what the processor posted), writes nothing and keeps what was there.
namespace
{
// A tenth of a second of sine at 48000 Hz, used where a pad must load so that another input is the
// one at fault. A second call in the same folder writes to the same good.wav.
juce::File goodSample(const sampletest::TempFolder& dir)
{
    const auto f = dir.file("good.wav");
    EXPECT_TRUE(sampletest::writeFloatWav(
        f,
        {sampletest::channelOf(4800, [](int i) { return 0.5f * std::sin(0.05f * static_cast<float>(i)); })},
        48000.0));
    return f;
}

juce::File textFile(const sampletest::TempFolder& dir, const juce::String& name, const juce::String& text)
{
    const auto f = dir.file(name);
    EXPECT_TRUE(f.replaceWithText(text));
    return f;
}

// copyXmlToBinary wraps the XML in JUCE's own binary header, so the file reads back as a
// well-formed state blob and can only be refused for what the XML says.
juce::File stateFile(const sampletest::TempFolder& dir, const juce::String& name, const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary(xml, blob);
    const auto f = dir.file(name);
    EXPECT_TRUE(f.replaceWithData(blob.getData(), blob.getSize()));
    return f;
}

// A state of this plug-in whose first pad names a sample that is gone.
juce::XmlElement stateWithMissingSample(const sampletest::TempFolder& dir)
{
    juce::XmlElement root("QXTheZarvo");
    auto* extra = root.createNewChildElement("EXTRA");
    auto* pad = extra->createNewChildElement("PAD");
    pad->setAttribute("i", 0);
    pad->setAttribute("a", dir.file("gone/Kick Gone.wav").getFullPathName());
    pad->setAttribute("b", "");
    return root;
}

// Counts files and folders directly inside the folder, hidden ones included, without descending
// into subfolders. A leftover temporary file beside the output therefore changes the number.
int entriesIn(const juce::File& folder)
{
    return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*");
}

juce::String path(const juce::File& f)
{
    return f.getFullPathName();
}

struct Case
{
    const char* what;
    // A function and not a ready list, because the arguments hold paths in a folder that the test
    // loop creates later. Calling it also writes the input files of the case.
    std::function<juce::StringArray(const sampletest::TempFolder&)> args;
    // All of these must occur in the one error text, typically the cause together with the name of
    // the file.
    std::vector<const char*> reasons;
};
} // namespace

TEST(RenderFailure, DamagedInputsFailWithTheirReasonAndKeepTheOldOutput)
{
    const Case cases[] = {
        {"a text file named .wav",
         [](const auto& d) {
             return juce::StringArray{"--pad", "1=" + path(textFile(d, "pad.wav", "not audio")), "--hit",
                                      "0:1"};
         },
         {"could not load pad 1", "pad.wav", "nessun campione leggibile"}},
        {"an empty .wav",
         [](const auto& d) {
             return juce::StringArray{"--pad", "3=" + path(textFile(d, "empty.wav", "")), "--hit", "0:3"};
         },
         {"could not load pad 3", "empty.wav", "nessun campione leggibile"}},
        {"a bad second layer beside a good pad",
         [](const auto& d)
         {
             // Pad 1 could sound with its first layer alone, yet the failed second layer has to
             // fail the whole render.
             return juce::StringArray{"--pad",    "1=" + path(goodSample(d)),
                                      "--layer2", "1=" + path(textFile(d, "layer.wav", "RIFF junk")),
                                      "--hit",    "0:1"};
         },
         {"could not load pad 1 (second layer)", "layer.wav"}},
        {"a state with a wrong magic",
         [](const auto& d) {
             // Plain text has no JUCE state header, so no XML can be read from it. The next case
             // has a valid header but a foreign root tag, and both must end in the same reason.
             return juce::StringArray{"--state", path(textFile(d, "bad.state", "this is not a state blob"))};
         },
         {"not a QX-The Zarvo state", "bad.state"}},
        {"a state of another plug-in",
         [](const auto& d) {
             return juce::StringArray{"--state",
                                      path(stateFile(d, "other.state", juce::XmlElement("OTHER")))};
         },
         {"not a QX-The Zarvo state", "other.state"}},
        {"a state whose samples are gone",
         [](const auto& d) {
             // The state itself is accepted here. The failure comes later, when the only pad it
             // lists finds no file at its path.
             return juce::StringArray{"--state", path(stateFile(d, "gone.state", stateWithMissingSample(d)))};
         },
         {"no pad could be loaded", "nessun campione leggibile"}},
        {"a kit file that is not one",
         [](const auto& d) {
             return juce::StringArray{"--kit-file", path(textFile(d, "kit.qxzarvo", "<nope"))};
         },
         {"not a kit file", "kit.qxzarvo"}},
        {"a break that is text",
         [](const auto& d) {
             return juce::StringArray{"--break", path(textFile(d, "loop.wav", "drums!")), "--play"};
         },
         {"the break could not be loaded", "loop.wav"}},
        {"a MIDI file that is text",
         [](const auto& d)
         {
             return juce::StringArray{"--pad", "1=" + path(goodSample(d)), "--midi",
                                      path(textFile(d, "beat.mid", "MIDI?"))};
         },
         {"not a standard MIDI file", "beat.mid"}},
        {"swing above its range",
         [](const auto& d) {
             // The parser takes any number for a parameter, so 5 passes it and the range is
             // checked in runRender. The reason must quote the allowed range too.
             return juce::StringArray{"--pad", "1=" + path(goodSample(d)), "--param", "swing=5"};
         },
         {"swing=5 is out of range", "0 to 1"}},
        {"master far below its range",
         [](const auto& d) {
             return juce::StringArray{"--pad", "1=" + path(goodSample(d)), "--param", "master=-1000"};
         },
         {"master=-1000 is out of range", "-36 to 6"}},
        {"nothing that could sound",
         [](const auto&) {
             // The hit is well formed but strikes a pad that nothing was loaded into, and there is
             // no break or pattern to play instead.
             return juce::StringArray{"--hit", "0.1:1"};
         },
         {"nothing would sound"}},
        {"bars beyond an hour",
         [](const auto& d) {
             // At four beats a bar, 6000 bars at 20 BPM last 6000 * 4 * 60 / 20 = 72000 seconds,
             // far over the limit of 3600.
             return juce::StringArray{"--pad", "1=" + path(goodSample(d)), "--host-bpm", "20", "--bars",
                                      "6000"};
         },
         {"longest is 3600"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        sampletest::TempFolder dir;
        const auto out = dir.file("out.wav");
        // Stands in for an earlier render at the output path, so a failed job that truncates or
        // deletes its target is noticed below.
        ASSERT_TRUE(out.replaceWithText("the take from yesterday"));
        auto args = c.args(dir);
        args.addArray({"--out", path(out)});
        // Has to be counted after the old output and the inputs are written, since c.args(dir)
        // creates files. From here on, a change in the number can only come from parsing or
        // rendering.
        const int entries = entriesIn(dir.file(""));

        const auto parsed = zarvo::parseRenderArgs(args);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        const auto report = zarvo::runRender(*parsed.options);
        EXPECT_FALSE(report.ok);
        for (const auto* reason : c.reasons)
            EXPECT_TRUE(report.error.contains(reason)) << "'" << reason << "' missing from: " << report.error;
        // The processor's own message may be part of the error, so a line break carried over from
        // there would show up here.
        EXPECT_FALSE(report.error.containsAnyOf("\r\n")) << report.error;
        EXPECT_EQ(out.loadFileAsString(), "the take from yesterday");
        EXPECT_EQ(entriesIn(dir.file("")), entries) << "a temporary file was left behind";
    }
}

TEST(RenderFailure, AnUnreadableSampleIsNamed)
{
    sampletest::TempFolder dir;
    // goodSample writes good.wav and getSiblingFile only forms a path next to it. The copy on the
    // next line creates the file that gets locked.
    const auto locked = goodSample(dir).getSiblingFile("locked.wav");
    ASSERT_TRUE(dir.file("good.wav").copyFileTo(locked));
    ASSERT_EQ(chmod(locked.getFullPathName().toRawUTF8(), 0), 0);
    // Mode 0 takes away all permission bits, but root reads the file regardless, and the load
    // would then succeed. The check asks for the real access instead of the user's name.
    if (locked.hasReadAccess())
        GTEST_SKIP() << "this user reads every file (root): the case cannot be made here";

    const auto parsed = zarvo::parseRenderArgs(
        {"--out", path(dir.file("out.wav")), "--pad", "2=" + path(locked), "--hit", "0:2"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const auto report = zarvo::runRender(*parsed.options);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("could not load pad 2 from " + path(locked))) << report.error;
    EXPECT_FALSE(dir.file("out.wav").exists());
}

TEST(RenderFailure, OutputsThatCannotBeWrittenAreRefusedBeforeRendering)
{
    sampletest::TempFolder dir;
    const auto folder = dir.file("beats");
    ASSERT_TRUE(folder.createDirectory());
    // Gives the folder some content, so that replacing it with an output file would lose something
    // the test can look for at the end.
    ASSERT_TRUE(folder.getChildFile("take 1.wav").replaceWithText("precious"));
    const auto sample = goodSample(dir);
    // The first two cases have a bad --out. The last two have a usable --out and a bad second
    // output, which shows that all requested destinations are checked before the audio is written.
    const std::pair<juce::StringArray, const char*> cases[] = {
        {{"--out", path(folder)}, "is a folder"},
        {{"--out", path(dir.file("nowhere/beat.wav"))}, "does not exist"},
        {{"--out", path(dir.file("a.wav")), "--save-state", path(folder)}, "is a folder"},
        {{"--out", path(dir.file("a.wav")), "--save-kit", path(dir.file("nowhere/kit.qxzarvo"))},
         "does not exist"},
    };
    for (const auto& [outputs, reason] : cases)
    {
        auto args = outputs;
        args.addArray({"--pad", "1=" + path(sample), "--hit", "0:1", "--seconds", "0.5"});
        const auto parsed = zarvo::parseRenderArgs(args);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        const auto report = zarvo::runRender(*parsed.options);
        EXPECT_FALSE(report.ok) << args.joinIntoString(" ");
        EXPECT_TRUE(report.error.contains(reason)) << report.error;
        // The sample is a good one and would have counted as 1, so 0 means the refusal came before
        // the loading.
        EXPECT_EQ(report.padsLoaded, 0) << "refused before anything was loaded";
    }
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(folder.getChildFile("take 1.wav").loadFileAsString(), "precious");
    // In the last two cases a.wav was a valid target, so it would exist if the render had run
    // before the other output was checked.
    EXPECT_FALSE(dir.file("a.wav").exists());
}
