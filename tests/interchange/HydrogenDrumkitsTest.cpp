/*
 * Imports each installed Hydrogen kit into one shared OfflineHost, waits for its samples, compares
 * requested with decoded files per pad, and renders a run of notes to hear that it sounds. Without
 * the kits folder the test is skipped, and folders lacking a drumkit.xml are passed over.
 */
#include "processor/host/OfflineHost.h"
#include "processor/interchange/kits/HydrogenReader.h"
#include "processor/samples/LayerMark.h"
#include "support/LoaderWait.h"
#include <gtest/gtest.h>

// Every kit of Debian's hydrogen-drumkits package, when it is installed.
TEST(HydrogenDrumkits, EveryInstalledKitImportsLoadsItsSamplesAndSounds)
{
    const juce::File root("/usr/share/hydrogen/data/drumkits");
    if (!root.isDirectory())
        GTEST_SKIP() << "hydrogen-drumkits is not installed";
    auto kits = root.findChildFiles(juce::File::findDirectories, false);
    kits.sort();
    ASSERT_FALSE(kits.isEmpty());

    zarvo::OfflineHost host(44100.0, 512);
    auto& p = host.processor();
    for (const auto& folder : kits)
    {
        SCOPED_TRACE(folder.getFileName().toStdString());
        const auto xml = folder.getChildFile("drumkit.xml");
        if (!xml.existsAsFile())
            continue;
        ASSERT_TRUE(p.importKit(folder)) << p.getStatus();
        // Loading must have ended before the sets are read below, or the counts would depend on
        // timing.
        ASSERT_TRUE(testing_support::waitForLoads(p));

        int pads = 0;
        for (int pad = 0; pad < zv::numPads; ++pad)
        {
            const auto& slot = p.padSlots[static_cast<std::size_t>(pad)];
            int requested = 0;
            // Layer marks share the list with file paths but name no sample, so they are left out
            // of the count.
            for (const auto& f : slot.files[0])
                requested += zarvo::isLayerMark(f) ? 0 : 1;
            if (requested == 0)
                continue;
            ++pads;
            // Every sample the kit names and that exists was decoded.
            ASSERT_NE(slot.sets[0], nullptr) << pad;
            EXPECT_EQ(slot.sets[0]->paths.size(), requested) << "pad " << pad + 1;
        }
        EXPECT_GT(pads, 0);
        EXPECT_LE(pads, zv::numPads);

        juce::MidiBuffer midi;
        // Sixteen notes start 2205 samples, or 50 ms, apart. The last begins at sample 33075 of
        // 88200, leaving 1.25 seconds for it to ring.
        for (int note = 36; note <= 51; ++note)
            midi.addEvent(juce::MidiMessage::noteOn(10, note, static_cast<juce::uint8>(110)),
                          (note - 36) * 2205);
        const auto out = host.render(44100 * 2, midi);
        EXPECT_GT(out.getMagnitude(0, out.getNumSamples()), 1.0e-3f);
    }
}
