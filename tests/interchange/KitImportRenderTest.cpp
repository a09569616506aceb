/*
 * Takes the renderer from command-line arguments to finished files: arguments are parsed first,
 * then the options are run, and both the report and the files on disk are checked. One pass
 * imports a small SFZ kit, plays it and saves it; the other is given a kit with no sample and has
 * to fail while rendering, not while parsing.
 */
#include "KitFixtures.h"
#include "processor/host/RenderJob.h"
#include <gtest/gtest.h>

// The renderer imports a kit before its other options, plays it and saves it as a user kit.
TEST(KitImportRender, ImportKitThenHitsAndSaveKit)
{
    kit_fixtures::KitFolder folder;
    folder.wav("k/kick.wav", 0.8f);
    folder.wav("k/snare.wav", 0.8f);
    folder.text("k/kit.sfz",
                "<region> sample=kick.wav key=36\n<region> sample=snare.wav key=38 amp_random=2\n");

    // The import is given the folder, not the SFZ file in it. Both hits aim at pads the kit fills.
    const auto parsed = zarvo::parseRenderArgs(
        {"--import-kit", folder.file("k").getFullPathName(), "--hit", "0:1", "--hit", "0.1:3", "--save-kit",
         folder.file("out.qxzarvo").getFullPathName(), "--out", folder.file("out.wav").getFullPathName()});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const auto report = zarvo::runRender(*parsed.options);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.padsLoaded, 2);
    // Two loaded pads alone do not prove that anything was played; the peak shows that the hits
    // reached the output.
    EXPECT_GT(report.peak, 0.05f);
    EXPECT_TRUE(folder.file("out.qxzarvo").existsAsFile());

    // Nothing importable: a clear reason, no output.
    const auto bad =
        zarvo::parseRenderArgs({"--import-kit", folder.text("bad.sfz", "<region>").getFullPathName(), "--out",
                                folder.file("bad.wav").getFullPathName()});
    // The arguments themselves are well formed, so parsing succeeds and the bad kit is found only
    // by the run.
    ASSERT_TRUE(bad.options.has_value());
    const auto failed = zarvo::runRender(*bad.options);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains("Kit non importato")) << failed.error;
    EXPECT_FALSE(folder.file("bad.wav").exists());
}
