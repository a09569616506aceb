/*
 * Checks how resolvePath turns a stored path whose file has moved into one under the library
 * folder, using what follows "PROGETTI QX" in it, and which inputs must come back unchanged.
 */
#include "processor/state/Paths.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>

TEST(ResolvePath, MovedFilesAreFoundUnderTheLibrary)
{
    sampletest::TempFolder dir;
    const auto lib = dir.file("Lib");
    lib.getChildFile("Drums").createDirectory();
    lib.getChildFile("Drums/kick.wav").replaceWithText("x");
    dir.file("PROGETTI QX/here.wav").create();
    lib.getChildFile("brk.wav").replaceWithText("x");
    const auto existing = dir.file("PROGETTI QX/here.wav").getFullPathName();

    // The tail Drums/kick.wav exists under Lib, so the first path is rewritten; Drums/snare.wav
    // has no counterpart there and is returned as given. Slice entries keep their "#3" or "#3/16"
    // ending around the new path.
    const std::pair<juce::String, juce::String> cases[] = {
        {"/Users/a/Desktop/PROGETTI QX/Drums/kick.wav", lib.getChildFile("Drums/kick.wav").getFullPathName()},
        {"/Users/a/Desktop/PROGETTI QX/Drums/snare.wav", "/Users/a/Desktop/PROGETTI QX/Drums/snare.wav"},
        {"/nowhere/kick.wav", "/nowhere/kick.wav"},
        {existing, existing},
        {"slice:///old/PROGETTI QX/brk.wav#3", "slice://" + lib.getChildFile("brk.wav").getFullPathName() + "#3"},
        {"slice:///old/PROGETTI QX/brk.wav#3/16", "slice://" + lib.getChildFile("brk.wav").getFullPathName() + "#3/16"},
        {"/x/PROGETTI QX/../../etc/passwd", "/x/PROGETTI QX/../../etc/passwd"},
        {"/x/PROGETTI QX/", "/x/PROGETTI QX/"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(zarvo::resolvePath(in, lib), out) << in;
}
