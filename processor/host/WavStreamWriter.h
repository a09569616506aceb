#pragma once
#include <cstdint>
#include <juce_audio_formats/juce_audio_formats.h>
#include <memory>

namespace zarvo
{

// Writes a render to a WAV file as it is made, one chunk at a time, so memory
// stays the same however long the render runs. The audio goes to a hidden
// temporary file beside the target, which takes the target's place only when
// finish() succeeds: a render that fails half way leaves what was there.
class WavStreamWriter
{
public:
    // Checks the target and opens the temporary file; error() says why not.
    WavStreamWriter(const juce::File& target, double sampleRate, int numChannels, int bitsPerSample);
    ~WavStreamWriter();

    bool isOpen() const noexcept { return writer != nullptr; }
    const juce::String& error() const noexcept { return failure; }

    // Appends the first numSamples frames of block (as many channels as the
    // file has; a mono block feeds every channel). A value that is not finite
    // is written as silence and counted. False once writing has failed.
    bool write(const juce::AudioBuffer<float>& block, int numSamples);
    // Writes what is still buffered, completes the header and moves the file
    // over the target. False, leaving the target alone, when any of it fails.
    bool finish();

    std::int64_t framesWritten() const noexcept { return frames; }
    std::int64_t nonFiniteSamples() const noexcept { return nonFinite; }

private:
    bool flushChunk();
    void fail(const juce::String& why);

    juce::File target;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::AudioBuffer<float> chunk;
    int chunkFill = 0;
    int bytesPerFrame = 0;
    std::int64_t frames = 0;
    std::int64_t nonFinite = 0;
    juce::String failure;
};

} // namespace zarvo
