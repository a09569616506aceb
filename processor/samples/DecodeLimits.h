#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstddef>

namespace zarvo
{

// Longest stretch of a file that is kept in memory; the rest is ignored.
constexpr double maxSampleSeconds = 40.0;

// Sample rates real audio files use; a header outside them is not believed.
constexpr double minFileSampleRate = 8000.0;
constexpr double maxFileSampleRate = 768000.0;

// More channels than any recording format writes (seventh-order ambisonics needs 64).
constexpr unsigned int maxFileChannels = 256;

// Sample sizes an uncompressed file can hold; its reader walks the data a whole frame at a time,
// so a frame of no bytes, or a huge one, would stall it.
constexpr unsigned int minFileBits = 8;
constexpr unsigned int maxFileBits = 32;

// A file cut short (an interrupted copy) keeps up to this many announced frames past the end of
// its data, as silence; a header that claims more than that is not believed.
constexpr juce::int64 truncatedTailFrames = 32768;

// The most one decode ever holds: both channels of the longest sample at the highest rate.
constexpr std::size_t maxDecodeBytes =
    static_cast<std::size_t>(maxSampleSeconds * maxFileSampleRate) * 2 * sizeof(float);

// How many frames of the reader's file a decode keeps: the announced length, cut to
// maxSampleSeconds at the file's rate, to maxDecodeBytes and, for an uncompressed format, to what
// fileBytes can hold (plus truncatedTailFrames). 0 when the header describes no real audio: a rate
// outside minFileSampleRate..maxFileSampleRate, no channels or more than maxFileChannels, or an
// uncompressed sample size outside minFileBits..maxFileBits.
juce::int64 framesToDecode(const juce::AudioFormatReader& reader, juce::int64 fileBytes, bool compressed);

} // namespace zarvo
