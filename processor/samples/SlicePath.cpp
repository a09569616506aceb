/*
 * Writes and reads the text form of a slice, a source path followed by "#index/count", and cuts
 * the matching stretch out of a decoded source. The index counts from 0 in the path and from 1 in
 * the displayed name. Parsing is lenient about the numbers, so cutSlice does the range check.
 */
#include "processor/samples/SlicePath.h"

#include "processor/samples/SampleMeasure.h"

#include <algorithm>
#include <limits>

namespace zarvo
{

namespace
{
// Reads the integer at the start of the text like atoi, 0 when there is none; saturates
// instead of overflowing.
int leadingInteger(const juce::String& text)
{
    // Held in 64 bits, so the multiplication by ten fits before the result is cut back to the
    // limit.
    constexpr juce::int64 limit = std::numeric_limits<int>::max();

    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    juce::int64 value = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min(value * 10 + static_cast<juce::int64>(*p - '0'), limit);

    return static_cast<int>(negative ? -value : value);
}
} // namespace

bool isSlicePath(const juce::String& path)
{
    return path.startsWith(slicePathPrefix);
}

std::optional<SliceRef> parseSlicePath(const juce::String& path)
{
    if (!isSlicePath(path))
        return std::nullopt;

    const auto rest = path.substring(juce::String(slicePathPrefix).length());

    if (!rest.containsChar('#'))
        return std::nullopt;

    // Split at the last "#", so a source path may contain that character itself.
    const auto tail = rest.fromLastOccurrenceOf("#", false, false);

    SliceRef ref;
    ref.source = rest.upToLastOccurrenceOf("#", false, false);
    ref.index = leadingInteger(tail.upToFirstOccurrenceOf("/", false, false));
    ref.count = leadingInteger(tail.fromFirstOccurrenceOf("/", false, false));

    // A missing or unreadable count reads as 0 and becomes 1, so "#3" parses as index 3 of 1,
    // which cutSlice then turns down.
    if (ref.count < 2)
        ref.count = 1;

    return ref;
}

juce::String makeSlicePath(const juce::String& source, int index, int count)
{
    return slicePathPrefix + source + "#" + juce::String(index) + "/" + juce::String(count);
}

juce::String sliceName(int index)
{
    return "Fetta " + juce::String(index + 1);
}

std::shared_ptr<zv::Sample> cutSlice(const zv::Sample& source, int index, int count,
                                     const juce::String& slicePath)
{
    count = std::max(count, 1);

    if (index < 0 || index >= count)
        return {};

    const auto length = static_cast<juce::int64>(std::min(source.left.size(), source.right.size()));
    // Whole frames per slice: 10 frames in 4 slices give 2 each, and the last 2 belong to no
    // slice. With more slices than frames this is 0 and the empty-range check below returns
    // nothing.
    const auto per = length / count;
    const auto start = per * index;
    const auto end = std::min(start + per, length);

    if (start >= end)
        return {};

    auto slice = std::make_shared<zv::Sample>();
    slice->sampleRate = source.sampleRate;
    slice->left.assign(source.left.begin() + start, source.left.begin() + end);
    slice->right.assign(source.right.begin() + start, source.right.begin() + end);

    const auto frames = end - start;
    // At most a quarter of the slice, so the fade-in and fade-out never overlap. Under 4 frames it
    // is 0 and the loop, with its division by fade, does not run.
    const auto fade = std::min(frames / 4, wholeFrames(source.sampleRate, sliceFadeSeconds));

    for (juce::int64 i = 0; i < fade; ++i)
    {
        // Starts at 0, so the first and last frames become silent; a fade of 4 frames gives 0,
        // 0.25, 0.5, 0.75 inwards from both ends.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        const auto head = static_cast<size_t>(i);
        const auto tailFrame = static_cast<size_t>(frames - 1 - i);

        slice->left[head] *= gain;
        slice->right[head] *= gain;
        slice->left[tailFrame] *= gain;
        slice->right[tailFrame] *= gain;
    }

    slice->name = sliceName(index);
    slice->path = slicePath;
    // Measured after the fades, so peak and loudness describe what is played; the sample rate must
    // already be set, as it sizes the loudness window.
    measureSample(*slice);
    return slice;
}

} // namespace zarvo
