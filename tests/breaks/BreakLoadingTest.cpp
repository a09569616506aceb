/*
 * Drives the processor's break loading from outside: each test writes real WAV files, asks for a
 * load and pumps messages until breakLoading falls, then compares the processor's own copy of the
 * state with what the engine sees. Requests finish asynchronously, so the tests separate what must
 * hold right after a call from what may only hold after pumping. Chopping is checked the same way,
 * through the pattern, the parameters and the pad slots it leaves behind.
 */
#include "processor/host/OfflineHost.h"
#include "support/LoaderWait.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

// Requesting, replacing, clearing and chopping a break through the processor,
// with the loader thread doing the decoding.
namespace
{
constexpr double fileRate = 48000.0;
constexpr std::uint32_t sliceStep = 0x40C8406E;
using testing_support::pumpUntil;
} // namespace

// GoogleTest builds a new fixture for each test, so no break or pattern carries over between
// tests. Cases looped inside one test do share the host, and each has to set up what it relies on.
struct BreakLoading : ::testing::Test
{
    zarvo::OfflineHost host{48000.0, 256};
    // Refers into host, so host has to be declared first: members are initialised in declaration
    // order.
    ZarvoProcessor& p = host.processor();
    sampletest::TempFolder dir;

    // Writes a mono square wave with a period of 100 frames, 480 Hz at the file rate. The name
    // must differ between files that have to exist side by side in the folder.
    juce::File writeLoop(const juce::String& name, double seconds, float level = 0.25f)
    {
        const auto f = dir.file(name + ".wav");
        const int frames = static_cast<int>(seconds * fileRate);
        EXPECT_TRUE(sampletest::writeFloatWav(
            f, {sampletest::channelOf(frames, [level](int i) { return (i % 100 < 50) ? level : -level; })},
            fileRate));
        return f;
    }

    // True means only that the request has ended, not that a break was installed; a file that
    // fails to decode also ends it.
    bool load(const juce::File& f)
    {
        p.loadBreak(f);
        return pumpUntil([&] { return !p.breakLoading; });
    }

    float param(const juce::String& id) const { return p.parameters.getRawParameterValue(id)->load(); }

    // Every (row, step) of the pattern that holds a word.
    std::vector<std::pair<int, int>> filledSteps(int pattern) const
    {
        // Scans up to maxSteps rather than the pattern's length, so leftovers beyond the length
        // are found too. Pairs come out by row, then step, the order the expected lists are built
        // in.
        std::vector<std::pair<int, int>> out;
        const auto& pat = p.engine.patterns[static_cast<std::size_t>(pattern)];
        for (int row = 0; row < zv::numPads; ++row)
            for (int s = 0; s < zv::Pattern::maxSteps; ++s)
            {
                const auto word =
                    pat.steps[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)].load();
                if (word != 0)
                {
                    EXPECT_EQ(word, sliceStep) << "row " << row << " step " << s;
                    out.emplace_back(row, s);
                }
            }
        return out;
    }
};

// "AUTO" counts the loop's bars from its length and names them in the status.
TEST_F(BreakLoading, AutoBarsAndTempoReachTheStatus)
{
    struct Case
    {
        double seconds;
        const char* ending;
        int bars;
    };
    // The tempo follows from bars of four beats: 13 bars in 30 s give 13 * 240 / 30 = 104 BPM. The
    // first case also covers the singular form of the word for bars.
    const Case cases[] = {
        {2.0, " 120.0 BPM, 1 battuta", 1},
        {4.0, " 120.0 BPM, 2 battute", 2},
        {30.0, " 104.0 BPM, 13 battute", 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        const auto f = writeLoop("loop" + juce::String(c.seconds), c.seconds);
        ASSERT_TRUE(load(f));
        ASSERT_NE(p.breakSample, nullptr);
        EXPECT_EQ(p.engine.breakSample.load(), p.breakSample.get());
        EXPECT_EQ(p.breakPath, f.getFullPathName());
        // The separator is the UTF-8 pair for a middle dot, so it needs fromUTF8; the ending
        // supplies the space after it.
        const auto expected = "Break: " + f.getFileNameWithoutExtension() +
                              juce::String::fromUTF8(" \xc2\xb7") + juce::String(c.ending);
        EXPECT_EQ(p.getStatus(), expected);
    }
}

// Chopping writes one step per slice at its place in the break's bars; the
// pattern never grows beyond 64 steps.
TEST_F(BreakLoading, ChoppingLoadsTheSlicesAndWritesTheirSteps)
{
    struct Case
    {
        double seconds;
        int count;
        int length;
        int stride; // steps between slices
    };
    // The stride is the length divided by the count: 64 steps with 16 slices put slice 15 at step
    // 60.
    const Case cases[] = {
        {2.0, 16, 16, 1},
        {2.0, 8, 16, 2},
        {16.0, 16, 64, 4}, // eight bars at 120 BPM: 64, not 128
        {16.0, 8, 64, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.seconds << " s in " << c.count);
        const auto f = writeLoop("chop" + juce::String(c.seconds), c.seconds);
        ASSERT_TRUE(load(f));
        // The value is the zero-based index of the pattern, so 2 selects patterns[2], which the
        // status calls pattern C. The mode and step division start away from 0 so that their reset
        // by chopping can be seen.
        host.setParameter("pattern", 2.0f);
        host.setParameter("brkMode", 1.0f);
        host.setParameter("stepDiv", 3.0f);
        // Old content that chopping must clear.
        p.engine.patterns[2].steps[15][63].store(0x1234u);
        // Every pad gets values that chopping should replace, which shows both that the sliced
        // pads are reset and that the others are left alone.
        for (int pad = 0; pad < zv::numPads; ++pad)
        {
            host.setParameter(zarvo::pid(pad, "tune"), 5.0f);
            host.setParameter(zarvo::pid(pad, "decay"), 0.3f);
        }

        p.chopBreakToPads(c.count);
        // The status, pattern and parameters are checked before any waiting: they have to be in
        // place when chopBreakToPads returns. Only the slice audio comes later.
        EXPECT_EQ(p.getStatus(), juce::String(c.count) + " fette sui pad 1-" + juce::String(c.count) +
                                     ", pattern C scritto");
        EXPECT_EQ(p.engine.patterns[2].length.load(), c.length);
        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < c.count; ++i)
            expected.emplace_back(i, i * c.stride);
        EXPECT_EQ(filledSteps(2), expected);
        EXPECT_EQ(param("stepDiv"), 0.0f);
        EXPECT_EQ(param("brkMode"), 0.0f);

        // The slices reach the pads through the loader, so the slots can be read only after this
        // wait.
        ASSERT_TRUE(testing_support::waitForLoads(p));
        for (int pad = 0; pad < zv::numPads; ++pad)
        {
            SCOPED_TRACE(pad);
            const bool sliced = pad < c.count;
            const auto& slot = p.padSlots[static_cast<std::size_t>(pad)];
            EXPECT_EQ(param(zarvo::pid(pad, "tune")), sliced ? 0.0f : 5.0f);
            EXPECT_FLOAT_EQ(param(zarvo::pid(pad, "decay")), sliced ? 10.0f : 0.3f);
            if (!sliced)
                continue;
            EXPECT_EQ(param(zarvo::pid(pad, "src")), 0.0f);
            EXPECT_EQ(param(zarvo::pid(pad, "rev")), 0.0f);
            EXPECT_EQ(param(zarvo::pid(pad, "start")), 0.0f);
            // Asserted rather than expected, because the next check indexes the first entry.
            ASSERT_EQ(slot.files[0].size(), 1);
            EXPECT_EQ(slot.files[0][0], "slice://" + f.getFullPathName() + "#" + juce::String(pad) + "/" +
                                            juce::String(c.count));
            EXPECT_TRUE(slot.files[1].isEmpty());
            EXPECT_EQ(slot.sets[1], nullptr);
            ASSERT_NE(slot.sets[0], nullptr);
            const auto& slice = *slot.sets[0]->layers.front().samples.front();
            EXPECT_EQ(slice.name, "Fetta " + juce::String(pad + 1));
            // A 2 s break at 48000 Hz in 16 slices gives 6000 frames each. One frame of slack
            // allows for rounding.
            EXPECT_NEAR(slice.numFrames(), c.seconds * fileRate / c.count, 1.0);
        }
    }
}

TEST_F(BreakLoading, ANewerRequestOrAClearSupersedesAPendingLoad)
{
    const auto a = writeLoop("loopA", 2.0);
    const auto b = writeLoop("loopB", 4.0);

    // A, then B before A arrives: only B is ever installed.
    p.loadBreak(a);
    p.loadBreak(b);
    // Waits for the first break to appear, not for loading to end, so an installed A would be
    // caught by the name check below.
    ASSERT_TRUE(pumpUntil([&] { return p.breakSample != nullptr; }));
    EXPECT_EQ(p.breakSample->name, "loopB");
    EXPECT_EQ(p.breakSample->numFrames(), 4 * 48000);
    zarvo::OfflineHost::pumpMessages(300); // A's late result, had it come, would land now
    EXPECT_EQ(p.breakSample->name, "loopB");
    EXPECT_EQ(p.engine.breakSample.load(), p.breakSample.get());
    EXPECT_EQ(p.breakPath, b.getFullPathName());

    // A clear while A is on its way: the break stays empty.
    p.loadBreak(a);
    // B is still installed here, so the clear has to remove it at once and also keep A's result
    // from landing afterwards.
    p.clearBreak();
    EXPECT_EQ(p.breakSample, nullptr);
    EXPECT_TRUE(p.breakPath.isEmpty());
    zarvo::OfflineHost::pumpMessages(600);
    EXPECT_EQ(p.breakSample, nullptr);
    EXPECT_EQ(p.engine.breakSample.load(), nullptr);
    EXPECT_TRUE(p.breakPath.isEmpty());
}

// A file that does not decode removes the old break and says nothing.
TEST_F(BreakLoading, AnUndecodableFileRemovesTheOldBreakSilently)
{
    ASSERT_TRUE(load(writeLoop("good", 2.0)));
    ASSERT_NE(p.breakSample, nullptr);
    // Taken after the good load has posted its own message, so any later change would come from
    // the broken file.
    const auto status = p.getStatus();
    const int messages = p.statusCounter.load();

    const auto bad = dir.file("broken.wav");
    ASSERT_TRUE(bad.replaceWithText("RIFF this is no audio at all"));
    ASSERT_TRUE(load(bad));
    EXPECT_EQ(p.breakSample, nullptr);
    EXPECT_EQ(p.engine.breakSample.load(), nullptr);
    EXPECT_EQ(p.statusCounter.load(), messages);
    EXPECT_EQ(p.getStatus(), status);
}

// Without a loaded break chopping only says so: no pad, pattern or parameter changes.
TEST_F(BreakLoading, ChoppingWithoutABreakOnlyPostsTheHint)
{
    struct Case
    {
        const char* what;
        bool pending; // a request is on its way but nothing is loaded yet
    };
    for (const Case c : {Case{"nothing requested", false}, Case{"still loading", true}})
    {
        SCOPED_TRACE(c.what);
        p.clearBreak();
        if (c.pending)
            p.loadBreak(writeLoop("later", 2.0));
        // The mode, one filled step, the length and the revision serve as markers: a chop that
        // went ahead would disturb them.
        host.setParameter("brkMode", 2.0f);
        auto& pat = p.engine.patterns[0];
        pat.steps[3][5].store(0x40C8406Eu);
        const int length = pat.length.load();
        const int revision = p.uiRevision.load();

        p.chopBreakToPads(16);
        EXPECT_EQ(p.getStatus(), "Prima carica un break nella pagina LOOP");
        EXPECT_EQ(param("brkMode"), 2.0f);
        EXPECT_EQ(pat.steps[3][5].load(), 0x40C8406Eu);
        EXPECT_EQ(pat.length.load(), length);
        EXPECT_EQ(p.uiRevision.load(), revision);
        for (const auto& slot : p.padSlots)
        {
            EXPECT_FALSE(slot.loading[0]);
            EXPECT_TRUE(slot.files[0].isEmpty());
        }
        // Lets the second case's request finish before the fixture is torn down; the first case
        // requested nothing.
        pumpUntil([&] { return !p.breakLoading; });
    }
}
