/*
 * Turns a file or folder into the list of audio paths to load, using the audio-file filter and,
 * when all takes are wanted, the sibling search.
 */
#include "processor/samples/LoadRequest.h"
#include "processor/samples/AudioFileFilter.h"
#include "processor/samples/Family.h"

namespace zarvo
{

LoadRequest requestFor(const juce::File& target, bool allTakes)
{
    LoadRequest request;
    if (target.isDirectory())
    {
        for (const auto& f : target.findChildFiles(juce::File::findFiles, false, "*"))
            if (isAudioFile(f))
                request.files.add(f.getFullPathName());
        // Sorted before the cut, so the files that stay do not depend on the order of the folder
        // listing.
        request.files.sort(true);
        // Taken before the cut: 200 audio files give 200 here and 128 in files.
        request.audioFilesFound = request.files.size();
        request.files.removeRange(maxFilesPerPad, request.files.size());
        return request;
    }

    if (!isAudioFile(target))
        return request;
    if (allTakes)
        for (const auto& f : siblingsOf(target))
            request.files.add(f.getFullPathName());
    else
        request.files.add(target.getFullPathName());
    request.audioFilesFound = request.files.size();
    return request;
}

} // namespace zarvo
