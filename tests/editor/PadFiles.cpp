/*
 * Writes a mono 48 kHz WAV holding one steady level, for tests that need a file to load.
 */
#include "editor/PadFiles.h"

namespace padfiles
{
juce::File writeTone(const sampletest::TempFolder& folder, const juce::String& name, int frames, float level)
{
    const auto file = folder.file(name);
    // Lets the name include a subfolder that does not exist yet.
    file.getParentDirectory().createDirectory();
    sampletest::writeFloatWav(file, {sampletest::channelOf(frames, [level](int) { return level; })}, 48000.0);
    return file;
}

} // namespace padfiles
