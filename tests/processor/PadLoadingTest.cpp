/*
 * Runs pad loads and previews through a real processor, using small WAV files written to a
 * temporary folder. A load request marks its layer slot as loading and the result arrives through
 * the message loop, so the tests pump messages until the flag drops before they look at sets,
 * names or engine pointers. Requests that replace each other, fail, or outlive the processor are
 * covered as well.
 */
#include "processor/host/OfflineHost.h"
#include "support/LoaderWait.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

namespace
{
using sampletest::Channels;
using testing_support::pumpUntil;

// Writes a mono float WAV of a steady level: louder files measure louder.
void writeLevel(const juce::File& f, float level, int frames = 4800)
{
    // ASSERT_TRUE needs a void function and returns from this helper only, so after a failed write
    // the calling test still runs on.
    ASSERT_TRUE(sampletest::writeFloatWav(f, Channels{std::vector<float>(static_cast<size_t>(frames), level)}, 48000.0));
}

juce::StringArray paths(const sampletest::TempFolder& dir, std::initializer_list<const char*> names)
{
    juce::StringArray out;
    for (const auto* n : names)
        out.add(dir.file(n).getFullPathName());
    return out;
}
} // namespace

struct PadLoading : ::testing::Test
{
    zarvo::OfflineHost host{48000.0, 256};
    // Bound to the host's processor, so host has to stay declared above it.
    ZarvoProcessor& p = host.processor();
    sampletest::TempFolder dir;

    // The flag goes up inside loadPad and drops when the request is finished, even if no file
    // could be read. So true means done, not that a set exists, and it is also true for a slot
    // that was never asked to load.
    bool loaded(int pad, int layer = 0) const { return !p.padSlots[static_cast<size_t>(pad)].loading[static_cast<size_t>(layer)]; }
};

// The file names split into a layer key and a trailing number, so four files make two layers of
// two. Group A at 0.9 and 0.8 is louder than group B at 0.1 and 0.2, so B comes first although it
// was requested last.
TEST_F(PadLoading, VelocityLayersAndRoundRobinsGroupAndSort)
{
    auto folder = dir.file("Acoustic");
    folder.createDirectory();
    writeLevel(folder.getChildFile("Kick-A-1.wav"), 0.9f);
    writeLevel(folder.getChildFile("Kick-A-2.wav"), 0.8f);
    writeLevel(folder.getChildFile("Kick-B-1.wav"), 0.1f);
    writeLevel(folder.getChildFile("Kick-B-2.wav"), 0.2f);

    juce::StringArray files;
    for (const char* n : {"Kick-A-1.wav", "Kick-A-2.wav", "Kick-B-1.wav", "Kick-B-2.wav"})
        files.add(folder.getChildFile(n).getFullPathName());
    p.loadPad(4, 0, files);
    EXPECT_TRUE(p.padSlots[4].loading[0]);
    ASSERT_TRUE(pumpUntil([&] { return loaded(4); }));

    const auto& set = p.padSlots[4].sets[0];
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->layers.size(), 2u);
    EXPECT_EQ(set->layers[0].key, "Kick-B") << "the quieter letter comes first";
    EXPECT_EQ(set->layers[1].key, "Kick-A");
    EXPECT_EQ(set->layers[0].samples.size(), 2u);
    EXPECT_EQ(set->layers[0].samples[0]->name, "Kick-B-1") << "round robins keep request order";
    EXPECT_EQ(set->name, "Acoustic Kick");
    EXPECT_EQ(p.padSlots[4].name, "Acoustic Kick");
    // The slot owns the set while the engine holds a plain pointer to it, so both must name the
    // same object.
    EXPECT_EQ(p.engine.setPointers[4][0].load(), set.get());
}

// The three snares lose their number and become round robins of one layer, named after what is
// left. A lone file without a number is named as it stands.
TEST_F(PadLoading, NamingOfOneLayerSets)
{
    writeLevel(dir.file("Snare 1.wav"), 0.5f);
    writeLevel(dir.file("Snare 2.wav"), 0.5f);
    writeLevel(dir.file("Snare 3.wav"), 0.5f);
    writeLevel(dir.file("Tambo.wav"), 0.5f);

    p.loadPad(0, 0, paths(dir, {"Snare 1.wav", "Snare 2.wav", "Snare 3.wav"}));
    p.loadPad(1, 0, paths(dir, {"Tambo.wav"}));
    ASSERT_TRUE(pumpUntil([&] { return loaded(0) && loaded(1); }));
    ASSERT_EQ(p.padSlots[0].sets[0]->layers.size(), 1u);
    EXPECT_EQ(p.padSlots[0].sets[0]->layers[0].samples.size(), 3u);
    EXPECT_EQ(p.padSlots[0].name, "Snare");
    EXPECT_EQ(p.padSlots[1].name, "Tambo");
}

TEST_F(PadLoading, EqualLoudnessKeepsFirstAppearanceAndSlicesAreNamedByIndex)
{
    writeLevel(dir.file("Zed-1.wav"), 0.5f);
    writeLevel(dir.file("Alpha-1.wav"), 0.5f);
    writeLevel(dir.file("loop.wav"), 0.5f, 8000);
    // Both files have the same level, so loudness cannot decide and Zed stays ahead because it was
    // requested first. Sorting by name would put Alpha there.
    p.loadPad(2, 0, paths(dir, {"Zed-1.wav", "Alpha-1.wav"}));
    const auto loop = dir.file("loop.wav").getFullPathName();
    // The slice index counts from zero and the pad name from one, so #3/8 is shown as Fetta 4.
    p.loadPad(3, 0, {"slice://" + loop + "#3/8"});
    ASSERT_TRUE(pumpUntil([&] { return loaded(2) && loaded(3); }));
    EXPECT_EQ(p.padSlots[2].sets[0]->layers[0].key, "Zed");
    EXPECT_EQ(p.padSlots[3].name, "Fetta 4");
}

TEST_F(PadLoading, NewerRequestSupersedesTheOlder)
{
    writeLevel(dir.file("Long.wav"), 0.5f, 48000 * 20); // slow to decode
    writeLevel(dir.file("Short.wav"), 0.5f);
    p.loadPad(7, 0, paths(dir, {"Long.wav"}));
    // No messages are pumped between the two calls, so the older result can only be delivered once
    // the newer request is in place.
    p.loadPad(7, 0, paths(dir, {"Short.wav"}));
    ASSERT_TRUE(pumpUntil([&] { return loaded(7); }));
    // Both callbacks have run by now: the loader works in order.
    zarvo::OfflineHost::pumpMessages(50);
    EXPECT_EQ(p.padSlots[7].name, "Short");
    EXPECT_EQ(p.padSlots[7].files[0], paths(dir, {"Short.wav"}));
}

TEST_F(PadLoading, AFloodOfRequestsInstallsOnlyTheLast)
{
    writeLevel(dir.file("Hit 1.wav"), 0.5f, 256);
    writeLevel(dir.file("Last.wav"), 0.5f, 256);
    // Read before the flood: 999 requests and the last one add 1000, and the single install makes
    // it 1001. Installing a stale result as well would push the count higher.
    const int revision = p.uiRevision.load();
    for (int i = 0; i < 999; ++i)
        p.loadPad(6, 0, paths(dir, {"Hit 1.wav"}));
    p.loadPad(6, 0, paths(dir, {"Last.wav"}));
    ASSERT_TRUE(pumpUntil([&] { return loaded(6); }, 20000));
    zarvo::OfflineHost::pumpMessages(50);
    EXPECT_EQ(p.padSlots[6].name, "Last");
    EXPECT_EQ(p.uiRevision.load(), revision + 1000 + 1) << "one install, after a revision per request";
    EXPECT_TRUE(p.retired.empty()) << "superseded sets were never installed";
}

TEST_F(PadLoading, UnreadableFilesEmptyThePadAndSayWhich)
{
    writeLevel(dir.file("Good.wav"), 0.5f);
    dir.file("bad.wav").replaceWithText("not audio");
    p.loadPad(4, 0, paths(dir, {"Good.wav"}));
    // A good set goes in first, because the null checks below would also hold on a pad that had
    // never been loaded.
    ASSERT_TRUE(pumpUntil([&] { return loaded(4) && p.padSlots[4].sets[0] != nullptr; }));

    const int counter = p.statusCounter.load();
    p.loadPad(4, 0, paths(dir, {"bad.wav", "missing.wav"}));
    ASSERT_TRUE(pumpUntil([&] { return loaded(4); }));
    EXPECT_EQ(p.padSlots[4].sets[0], nullptr);
    EXPECT_EQ(p.engine.setPointers[4][0].load(), nullptr);
    // Two bad files in one request raise one message, not one each, and pad index 4 is shown as
    // Pad 5.
    EXPECT_EQ(p.statusCounter.load(), counter + 1);
    EXPECT_EQ(p.getStatus(), "Pad 5: nessun campione leggibile");
}

TEST_F(PadLoading, EmptyListEmptiesAtOnceAndOutOfRangeIsIgnored)
{
    writeLevel(dir.file("Good.wav"), 0.5f);
    p.loadPad(9, 1, paths(dir, {"Good.wav"}));
    ASSERT_TRUE(pumpUntil([&] { return loaded(9, 1); }));
    ASSERT_NE(p.padSlots[9].sets[1], nullptr);
    // No messages are pumped after this call, so the checks show that an empty list takes effect
    // within loadPad itself.
    p.loadPad(9, 1, {});
    EXPECT_EQ(p.padSlots[9].sets[1], nullptr);
    EXPECT_FALSE(p.padSlots[9].loading[1]);
    // 16 and -1 lie just outside pads 0 to 15; these calls only have to return.
    p.loadPad(16, 0, paths(dir, {"Good.wav"}));
    p.loadPad(-1, 0, paths(dir, {"Good.wav"}));
}

TEST_F(PadLoading, PreviewSharesItsSetAndRetiresThePrevious)
{
    writeLevel(dir.file("A.wav"), 0.5f);
    writeLevel(dir.file("B.wav"), 0.5f);
    p.preview(dir.file("A.wav"));
    ASSERT_TRUE(pumpUntil([&] { return p.previewSample != nullptr; }));
    EXPECT_EQ(p.previewSample->name, "A");
    EXPECT_EQ(p.engine.previewSample.load(), p.previewSample.get());
    EXPECT_TRUE(p.engine.previewTrigger.load());

    // A weak pointer watches the sample without keeping it alive, so expired tells whether
    // anything else still holds it.
    std::weak_ptr<const zv::Sample> first = p.previewSample;
    host.step(); // the audio thread takes it and plays it
    // The step above let the engine take A, so A must outlive its replacement. Without that step
    // it would go at once, as B does below.
    p.preview(dir.file("B.wav"));
    ASSERT_TRUE(pumpUntil([&] { return p.previewSample->name == "B"; }));
    EXPECT_FALSE(first.expired()) << "the old preview waits on the retired list";

    // One that was never heard goes at once.
    std::weak_ptr<const zv::Sample> unheard = p.previewSample;
    p.preview(dir.file("A.wav"));
    ASSERT_TRUE(pumpUntil([&] { return p.previewSample->name == "A"; }));
    EXPECT_TRUE(unheard.expired());

    // A failed preview changes nothing.
    const int counter = p.statusCounter.load();
    // Nothing is meant to change, so there is no condition to wait for and messages are pumped for
    // a fixed time instead.
    p.preview(dir.file("nothing.wav"));
    zarvo::OfflineHost::pumpMessages(200);
    EXPECT_EQ(p.previewSample->name, "A");
    EXPECT_EQ(p.statusCounter.load(), counter);
}

TEST_F(PadLoading, PadRoleLooksAtNameSourceAndFolder)
{
    auto kickFolder = dir.file("Kick");
    kickFolder.createDirectory();
    writeLevel(kickFolder.getChildFile("Bell.wav"), 0.5f);
    // The file is called Bell, so the role Kick has to come from its folder. Setting p1_src to 1
    // then overrides that with Bass, and pad index 5, where nothing was loaded, has no role.
    p.loadPad(0, 0, {kickFolder.getChildFile("Bell.wav").getFullPathName()});
    ASSERT_TRUE(pumpUntil([&] { return loaded(0); }));
    EXPECT_EQ(p.padRole(0), zarvo::Role::Kick);
    host.setParameter("p1_src", 1.0f);
    EXPECT_EQ(p.padRole(0), zarvo::Role::Bass);
    EXPECT_EQ(p.padRole(5), zarvo::Role::None);
}

TEST(PadLoadingShutdown, ClosingWhileDecodingNeverInstalls)
{
    sampletest::TempFolder dir;
    writeLevel(dir.file("Long.wav"), 0.5f, 48000 * 30);
    std::weak_ptr<std::atomic<bool>> aliveFlag;
    {
        // The inner scope destroys the processor while dir lives on, so the file is still there
        // for a decode in progress.
        ZarvoProcessor p;
        aliveFlag = p.alive;
        p.loadPad(0, 0, {dir.file("Long.wav").getFullPathName()});
        // Gives the loader a chance to begin, so that destruction is likely to fall in the middle
        // of the long decode.
        juce::Thread::sleep(5);
    }
    // The posted result, if any, finds the processor gone and does nothing.
    zarvo::OfflineHost::pumpMessages(100);
    SUCCEED();
}
