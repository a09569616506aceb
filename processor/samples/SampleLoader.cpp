#include "processor/samples/SampleLoader.h"
#include "processor/state/Paths.h"

#include "processor/samples/RegularFile.h"
#include "processor/samples/SlicePath.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace zarvo
{

namespace
{
// Frames decoded per read, and so how often a long decode asks whether to stop; a failed read
// silences its block and every later one.
constexpr int readBlockFrames = 32768;
} // namespace

// Reads frames [0, frames) into the sample's channels, which must already hold that many zeros.
// Files with two or more channels give their first two; a mono file fills both from its only one.
// False when asked to stop before the end.
bool SampleLoader::readFrames(juce::AudioFormatReader& reader, juce::int64 frames, zv::Sample& sample)
{
    const int channels = reader.numChannels >= 2 ? 2 : 1;
    juce::AudioBuffer<float> block(channels, readBlockFrames);

    for (juce::int64 position = 0; position < frames; position += readBlockFrames)
    {
        if (stopRequested())
            return false;

        const auto count = static_cast<int>(std::min<juce::int64>(readBlockFrames, frames - position));

        block.clear();

        if (!reader.read(&block, 0, count, position, true, true))
            return true;

        const float* left = block.getReadPointer(0);
        const float* right = block.getReadPointer(channels - 1);

        for (int i = 0; i < count; ++i)
        {
            // A broken float file must not carry NaN or infinity into the mix.
            const auto frame = static_cast<size_t>(position + i);
            sample.left[frame] = std::isfinite(left[i]) ? left[i] : 0.0f;
            sample.right[frame] = std::isfinite(right[i]) ? right[i] : 0.0f;
        }
    }

    return true;
}

SampleLoader::SampleLoader(std::function<bool()> stop) : shouldStop(std::move(stop))
{
    formatManager.registerFormat(new juce::WavAudioFormat(), true);
    formatManager.registerFormat(new juce::AiffAudioFormat(), false);
    formatManager.registerFormat(new juce::FlacAudioFormat(), false);
    formatManager.registerFormat(new juce::OggVorbisAudioFormat(), false);
#if JUCE_MAC
    formatManager.registerFormat(new juce::CoreAudioFormat(), false);
#endif
}

std::shared_ptr<zv::Sample> SampleLoader::load(const juce::File& file)
{
    try
    {
        // Checked before any open: opening a FIFO would wait for a writer.
        if (stopRequested() || !isRegularFile(file))
            return {};

        std::unique_ptr<juce::AudioFormatReader> reader(formatManager.createReaderFor(file));
        // A file whose audio extension names another format than it holds (an AIFF
        // named .wav, as some drum kits ship) is tried by its content with every format.
        if (reader == nullptr && formatManager.findFormatForFileExtension(file.getFileExtension()) != nullptr)
            reader.reset(formatManager.createReaderFor(file.createInputStream()));

        if (reader == nullptr || reader->lengthInSamples < 1)
            return {};

        // The header is only a claim: what is allocated follows what the file can be.
        const auto frames = framesToDecode(*reader, file.getSize(), isCompressed(*reader));

        if (frames < 1)
            return {};

        auto sample = std::make_shared<zv::Sample>();
        sample->left.assign(static_cast<size_t>(frames), 0.0f);
        sample->right.assign(static_cast<size_t>(frames), 0.0f);

        if (!readFrames(*reader, frames, *sample))
            return {};

        sample->sampleRate = reader->sampleRate;
        sample->name = file.getFileNameWithoutExtension();
        sample->path = file.getFullPathName();
        measureSample(*sample);
        return sample;
    }
    catch (const std::exception&)
    {
        // Out of memory for an absurd header, for instance: the file simply does not load.
        return {};
    }
}

bool SampleLoader::isCompressed(const juce::AudioFormatReader& reader)
{
    for (int i = 0; i < formatManager.getNumKnownFormats(); ++i)
        if (auto* format = formatManager.getKnownFormat(i); format->getFormatName() == reader.getFormatName())
            return format->isCompressed();

    // A reader of no registered format: its bytes say nothing certain about its length.
    return true;
}

std::shared_ptr<zv::Sample> SampleLoader::sampleFor(const juce::String& path)
{
    try
    {
        if (!isSlicePath(path))
            return isPlausiblePath(path) && juce::File::isAbsolutePath(path) ? load(juce::File(path))
                                                                             : nullptr;

        const auto ref = parseSlicePath(path);

        if (!ref.has_value())
            return {};

        const auto source = sliceSource(ref->source);

        if (source == nullptr)
            return {};

        return cutSlice(*source, ref->index, ref->count, path);
    }
    catch (const std::exception&)
    {
        return {};
    }
}

std::shared_ptr<zv::Sample> SampleLoader::sliceSource(const juce::String& sourcePath)
{
    // A source that failed last time is tried again: the file may have appeared since.
    if (cachedSource != nullptr && cachedSourcePath == sourcePath)
        return cachedSource;

    cachedSource = isPlausiblePath(sourcePath) && juce::File::isAbsolutePath(sourcePath)
                       ? load(juce::File(sourcePath))
                       : nullptr;
    cachedSourcePath = sourcePath;
    return cachedSource;
}

} // namespace zarvo
