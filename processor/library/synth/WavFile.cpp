/*
 * Writes the samples through a JUCE WAV writer and reports success only after the closed file has
 * been measured.
 */
#include "processor/library/synth/WavFile.h"

#include <memory>

namespace zarvo::synth
{

bool writeWav(const juce::File& file, const Audio& audio, int bitsPerSample)
{
    // A JUCE file stream opens an existing file at its end, so the old file has to go first.
    if (!file.deleteFile())
        return false;
    std::unique_ptr<juce::OutputStream> stream(file.createOutputStream());
    if (stream == nullptr)
        return false;

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), rate, 1, bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns the stream now

    const float* channels[] = {audio.data()};
    const bool written = writer->writeFromFloatArrays(channels, 1, static_cast<int>(audio.size()));
    writer.reset(); // closes the file, writing the final header
    // The size is checked after closing to catch data that never arrived: 1000 frames at 16 bits
    // must leave at least 2000 bytes.
    const auto dataBytes = static_cast<juce::int64>(audio.size()) * (bitsPerSample / 8);
    return written && file.getSize() >= dataBytes;
}

} // namespace zarvo::synth
