/*
 * Uses the environment variable when it holds an absolute path; an empty or relative value falls
 * back to the Music folder.
 */
#include "processor/library/AppFolder.h"

namespace zarvo
{

juce::File appFolder()
{
    const auto redirected = juce::SystemStats::getEnvironmentVariable("ZARVO_APP_FOLDER", {});
    if (redirected.isNotEmpty() && juce::File::isAbsolutePath(redirected))
        return juce::File(redirected);
    return juce::File::getSpecialLocation(juce::File::userMusicDirectory).getChildFile("QX-The Zarvo");
}

} // namespace zarvo
