/*
 * Gives a test a throwaway folder and fills it with text files and generated WAV files. The folder
 * is created with the object and deleted with everything in it when the object dies, so the paths
 * handed out are good only while it lives. Text and WAV files take a path relative to that root
 * and create the parent folders they need.
 */
#pragma once
#include "support/UniqueTemp.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace kit_fixtures
{

// A folder of the test's own, removed afterwards.
struct KitFolder
{
    juce::File root = testing_support::uniqueTempFolder("zarvo-kit");
    KitFolder() { root.createDirectory(); }
    ~KitFolder() { root.deleteRecursively(); }
    // A copy would share the root, and the first of the two to be destroyed would delete the
    // folder under the other.
    KitFolder(const KitFolder&) = delete;
    KitFolder& operator=(const KitFolder&) = delete;

    juce::File file(const juce::String& relative) const { return root.getChildFile(relative); }

    juce::File text(const juce::String& relative, const juce::String& content) const
    {
        const auto f = file(relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText(content);
        return f;
    }

    // A short mono 16-bit WAV held at one level, so a test can tell takes apart.
    juce::File wav(const juce::String& relative, float level = 0.5f, int frames = 2000,
                   int channels = 1) const
    {
        const auto f = file(relative);
        f.getParentDirectory().createDirectory();
        // A FileOutputStream opened on an existing file writes after its old content, so a second
        // WAV of the same name has to start from nothing.
        f.deleteFile();
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(
            new juce::FileOutputStream(f), 44100.0, static_cast<unsigned>(channels), 16, {}, 0));
        juce::AudioBuffer<float> buffer(channels, frames);
        // Every channel gets the same sine: 0.05 radians a frame is about 351 Hz at 44100 Hz, with
        // level as its peak.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                buffer.setSample(c, i, level * static_cast<float>(std::sin(i * 0.05)));
        // The writer owns the stream; destroying it on return completes the header and closes the
        // file before the caller uses it.
        writer->writeFromAudioSampleBuffer(buffer, 0, frames);
        return f;
    }
};

} // namespace kit_fixtures
