/*
 * Compares the lower-cased extension, dot included, with a fixed list, so "Kick.WAV" passes and a
 * name without an extension fails.
 */
#include "processor/samples/AudioFileFilter.h"

namespace zarvo
{

bool isAudioFile(const juce::File& file)
{
    static const char* const extensions[] = {".wav", ".aif", ".aiff", ".flac", ".ogg"};

    const auto extension = file.getFileExtension().toLowerCase();

    for (const auto* accepted : extensions)
        if (extension == accepted)
            return true;

    return false;
}

} // namespace zarvo
