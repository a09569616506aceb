#pragma once
#include <juce_core/juce_core.h>
#include <unistd.h>

namespace testing_support
{

// A temporary folder name no other test process picks: ctest runs processes
// side by side, and one finishing must never delete another's files.
inline juce::File uniqueTempFolder(const juce::String& stem)
{
    juce::Random random; // its own: the loader thread may draw from the shared one meanwhile
    return juce::File::getSpecialLocation(juce::File::tempDirectory)
        .getChildFile(stem + "-" + juce::String(static_cast<int>(getpid())) + "-" +
                      juce::String::toHexString(random.nextInt64()));
}

} // namespace testing_support
