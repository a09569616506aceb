#include "processor/samples/DecodeLimits.h"

#include "processor/samples/SampleMeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvo
{

namespace
{
constexpr auto maxDecodeFrames = static_cast<juce::int64>(maxDecodeBytes / (2 * sizeof(float)));

// Frames the file's bytes could hold at the smallest frame the header allows; the header and the
// other chunks are counted as audio too, so this never falls short of the real data.
juce::int64 framesTheBytesHold(const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const auto bytesPerFrame = static_cast<juce::int64>(reader.numChannels) * reader.bitsPerSample / 8;
    return std::max<juce::int64>(0, fileBytes) / bytesPerFrame + truncatedTailFrames;
}
} // namespace

juce::int64 framesToDecode(const juce::AudioFormatReader& reader, juce::int64 fileBytes, bool compressed)
{
    const double rate = reader.sampleRate;

    if (!std::isfinite(rate) || rate < minFileSampleRate || rate > maxFileSampleRate)
        return 0;

    if (reader.numChannels < 1 || reader.numChannels > maxFileChannels)
        return 0;

    if (!compressed && (reader.bitsPerSample < minFileBits || reader.bitsPerSample > maxFileBits))
        return 0;

    auto frames = std::min({reader.lengthInSamples, wholeFrames(rate, maxSampleSeconds), maxDecodeFrames,
                            static_cast<juce::int64>(std::numeric_limits<int>::max())});

    if (!compressed)
        frames = std::min(frames, framesTheBytesHold(reader, fileBytes));

    return std::max<juce::int64>(0, frames);
}

} // namespace zarvo
