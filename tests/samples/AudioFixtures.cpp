/*
 * Gives the sample tests a temporary folder and a way to write and read back small audio files.
 * writeFloatWav goes through writeAudioFile, and readWav turns such a file into a buffer again.
 */
#include "tests/samples/AudioFixtures.h"
#include "support/UniqueTemp.h"

namespace sampletest
{

TempFolder::TempFolder() : folder(testing_support::uniqueTempFolder("zarvo-samples-test"))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}

bool writeAudioFile(juce::AudioFormat& format, const juce::File& file, const Channels& channels,
                    double sampleRate, int bitsPerSample, int qualityIndex)
{
    // An output stream on an existing file appends to it, so old contents must go first.
    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr || channels.empty())
        return false;

    // The stream stays with its unique_ptr until a writer exists, so a refused format still closes
    // it.
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), sampleRate, static_cast<unsigned int>(channels.size()),
                               bitsPerSample, {}, qualityIndex));

    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns and closes the stream now

    // The first channel sets the length for the rest, so none may be shorter.
    const auto frames = static_cast<int>(channels.front().size());
    juce::AudioBuffer<float> buffer(static_cast<int>(channels.size()), frames);

    for (size_t c = 0; c < channels.size(); ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample(static_cast<int>(c), i, channels[c][static_cast<size_t>(i)]);

    // Zero frames count as success. The writer is destroyed on return, which completes the file.
    return frames == 0 || writer->writeFromAudioSampleBuffer(buffer, 0, frames);
}

bool writeFloatWav(const juce::File& file, const Channels& channels, double sampleRate)
{
    juce::WavAudioFormat wav;
    return writeAudioFile(wav, file, channels, sampleRate, 32);
}

juce::AudioBuffer<float> readWav(const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio(static_cast<int>(reader->numChannels),
                                   static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

} // namespace sampletest
