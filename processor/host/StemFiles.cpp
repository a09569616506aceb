/*
 * Spreads each processed block over a stereo main file and one stereo file per wanted pad. open
 * creates the writers, write feeds them and records in a bit mask which pads gave any signal, and
 * finish completes the main file and the pads in that mask. The calls must come in that order, and
 * write needs an open that succeeded. The writers work on temporary files, so a stem's name shows
 * up in the folder only once finish has completed it.
 */
#include "processor/host/StemFiles.h"
#include "processor/PluginProcessor.h"
#include "processor/host/OutputTarget.h"
#include "processor/routing/PadBuses.h"

namespace zarvo
{

namespace
{
constexpr const char* mainStemName = "main.wav";

// Two channels of a block as a block of their own (no copy).
juce::AudioBuffer<float> channelPair(const juce::AudioBuffer<float>& block, int first, int numSamples)
{
    // The buffer points into the caller's block, so it must not outlive it. The cast is there
    // because the constructor takes non-const pointers; the pair is only read. A first of 4 gives
    // channels 4 and 5.
    return juce::AudioBuffer<float>(const_cast<float* const*>(block.getArrayOfReadPointers()) + first, 2,
                                    numSamples);
}
} // namespace

StemFiles::StemFiles(const juce::File& stemFolder, double sampleRate, int bitsPerSample)
    : folder(stemFolder), rate(sampleRate), bits(bitsPerSample)
{
}

// Makes at most one folder level: with "a" missing, "a/b" is refused instead of both being
// created. The main file stands in for all the stems in the final write check.
juce::String StemFiles::whyCannotUse(const juce::File& stems)
{
    const auto path = stems.getFullPathName();
    if (stems.existsAsFile())
        return "--stems " + path + " is a file; name a folder for the stems";
    if (!stems.isDirectory() && !stems.getParentDirectory().isDirectory())
        return "cannot write stems into " + path + ": the folder " +
               stems.getParentDirectory().getFullPathName() + " does not exist";
    if (!stems.isDirectory() && !stems.createDirectory())
        return "cannot create the stems folder " + path;
    return whyCannotWrite(stems.getChildFile(mainStemName));
}

// The two-digit number keeps the files in pad order when sorted by name and keeps two pads of the
// same name apart.
juce::String StemFiles::stemFileName(int pad, const juce::String& padName)
{
    const auto number = juce::String(pad + 1).paddedLeft('0', 2);
    auto name = juce::File::createLegalFileName(padName.trim()).trim();
    // A name that is empty or only dots once cleaned falls back to the number: pad index 2 becomes
    // "03 Pad 3.wav".
    if (name.isEmpty() || name.containsOnly("."))
        name = "Pad " + juce::String(pad + 1);
    return number + " " + name + ".wav";
}

bool StemFiles::open(const ZarvoProcessor& processor, std::uint32_t padsWanted)
{
    mainFile = std::make_unique<WavStreamWriter>(folder.getChildFile(mainStemName), rate, 2, bits);
    if (!mainFile->isOpen())
    {
        failure = mainFile->error();
        return false;
    }
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        // The shift binds before the mask: padsWanted of binary 101 opens pads 0 and 2.
        if ((padsWanted >> pad & 1u) == 0)
            continue;
        const auto& slot = processor.padSlots[static_cast<std::size_t>(pad)];
        const auto* source = processor.parameters.getRawParameterValue(pid(pad, "src"));
        // "808" is used only for a pad without a name; a named pad keeps its name even when its
        // source is the synth.
        const bool synth = slot.name.isEmpty() && source != nullptr && source->load() > 0.5f;
        names[static_cast<std::size_t>(pad)] = stemFileName(pad, synth ? juce::String("808") : slot.name);
        auto& file = padFiles[static_cast<std::size_t>(pad)];
        file = std::make_unique<WavStreamWriter>(folder.getChildFile(names[static_cast<std::size_t>(pad)]),
                                                 rate, 2, bits);
        if (!file->isOpen())
        {
            failure = file->error();
            return false;
        }
    }
    return true;
}

bool StemFiles::write(const ZarvoProcessor& processor, const juce::AudioBuffer<float>& block, int numSamples)
{
    // The whole block goes in, but the writer takes as many channels as its file has, here the
    // first two.
    if (!mainFile->write(block, numSamples))
    {
        failure = mainFile->error();
        return false;
    }
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        auto& file = padFiles[static_cast<std::size_t>(pad)];
        if (file == nullptr)
            continue;
        const int first = processor.getChannelIndexInProcessBlockBuffer(false, firstPadBus + pad, 0);
        // Both channels of the pair must lie inside the block: with 34 channels a first of 32
        // passes, since 33 is the last index.
        if (first < 0 || first + 1 >= block.getNumChannels())
            continue;
        const auto pair = channelPair(block, first, numSamples);
        // One non-zero sample marks the pad for good. Silent blocks are still written, which keeps
        // a late pad in step with the main mix.
        if (pair.getMagnitude(0, numSamples) > 0.0f)
            sounded |= 1u << pad;
        if (!file->write(pair, numSamples))
        {
            failure = file->error();
            return false;
        }
    }
    return true;
}

juce::StringArray StemFiles::finish()
{
    juce::StringArray written;
    // The main file is completed first, so when it fails no pad file has been put in place yet.
    if (mainFile == nullptr || !mainFile->finish())
    {
        failure = mainFile != nullptr ? mainFile->error() : juce::String("the stems were never opened");
        return {};
    }
    written.add(mainStemName);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        auto& file = padFiles[static_cast<std::size_t>(pad)];
        if (file == nullptr)
            continue;
        if ((sounded >> pad & 1u) == 0)
        {
            file.reset(); // its temporary file goes with it
            continue;
        }
        if (!file->finish())
        {
            failure = file->error();
            return {};
        }
        written.add(names[static_cast<std::size_t>(pad)]);
    }
    return written;
}

// Counts per file, so a bad value present in both the main mix and a pad's stem counts in each.
// Pads dropped by finish no longer contribute.
std::int64_t StemFiles::nonFiniteSamples() const noexcept
{
    std::int64_t count = mainFile != nullptr ? mainFile->nonFiniteSamples() : 0;
    for (const auto& file : padFiles)
        if (file != nullptr)
            count += file->nonFiniteSamples();
    return count;
}

} // namespace zarvo
