/*
 * Gathers blocks of any size into a fixed chunk, passes full chunks to a JUCE WAV writer on a
 * temporary file, and renames that file onto the target at the end. A non-null writer is the sign
 * that the object is usable: the constructor sets it, fail clears it, and write and finish test it
 * first. An error is therefore final, and finish can succeed only once.
 */
#include "processor/host/WavStreamWriter.h"
#include "processor/host/OutputTarget.h"
#include <cmath>
#include <cstdio>

namespace zarvo
{

namespace
{
constexpr int chunkFrames = 16384;
// The RIFF header (12 bytes), a plain fmt chunk (24) and the data chunk's header (8). A longer
// header still passes, as this is used as a lower bound.
constexpr std::int64_t smallestWavHeader = 44;
} // namespace

WavStreamWriter::WavStreamWriter(const juce::File& file, double sampleRate, int numChannels,
                                 int bitsPerSample)
    : target(file), temporary(file, juce::TemporaryFile::useHiddenFile), chunk(numChannels, chunkFrames),
      bytesPerFrame(numChannels * bitsPerSample / 8)
{
    if (const auto why = whyCannotWrite(target); why.isNotEmpty())
    {
        failure = why;
        return;
    }
    auto stream = temporary.getFile().createOutputStream();
    if (stream == nullptr)
    {
        failure = "cannot write " + target.getFullPathName() + ": cannot create a file in its folder";
        return;
    }
    juce::WavAudioFormat wav;
    // The stream stays with its unique_ptr until a writer exists; when none can be made for this
    // format, returning closes it.
    writer.reset(wav.createWriterFor(stream.get(), sampleRate, static_cast<unsigned>(numChannels),
                                     bitsPerSample, {}, 0));
    if (writer == nullptr)
    {
        failure = "cannot write a " + juce::String(bitsPerSample) + "-bit WAV file at " +
                  juce::String(sampleRate) + " Hz";
        return;
    }
    stream.release(); // the writer owns it now
}

WavStreamWriter::~WavStreamWriter()
{
    // Closes the temporary file before juce::TemporaryFile deletes it.
    writer.reset();
}

// Keeps the first reason, which later failures must not hide, and drops the writer so that further
// writes return false.
void WavStreamWriter::fail(const juce::String& why)
{
    if (failure.isEmpty())
        failure = why;
    writer.reset();
}

bool WavStreamWriter::write(const juce::AudioBuffer<float>& block, int numSamples)
{
    if (writer == nullptr)
        return false;
    for (int done = 0; done < numSamples;)
    {
        // With 16000 frames waiting, a block of 1000 is split: 384 fill the chunk, it is flushed,
        // and the other 616 start the next one.
        const int n = std::min(numSamples - done, chunkFrames - chunkFill);
        for (int ch = 0; ch < chunk.getNumChannels(); ++ch)
        {
            // Clamping the channel lets a mono block feed both sides of a stereo file.
            const float* in = block.getReadPointer(std::min(ch, block.getNumChannels() - 1), done);
            float* out = chunk.getWritePointer(ch, chunkFill);
            for (int i = 0; i < n; ++i)
            {
                const bool finite = std::isfinite(in[i]);
                nonFinite += finite ? 0 : 1;
                out[i] = finite ? in[i] : 0.0f;
            }
        }
        chunkFill += n;
        done += n;
        if (chunkFill == chunkFrames && !flushChunk())
            return false;
    }
    return true;
}

bool WavStreamWriter::flushChunk()
{
    if (chunkFill == 0)
        return true;
    if (!writer->writeFromAudioSampleBuffer(chunk, 0, chunkFill))
    {
        fail("writing " + target.getFullPathName() + " failed (is the disk full?)");
        return false;
    }
    // Only flushed frames are counted, so framesWritten can trail the input by up to 16383 frames
    // until finish.
    frames += chunkFill;
    chunkFill = 0;
    return true;
}

bool WavStreamWriter::finish()
{
    if (writer == nullptr || !flushChunk())
        return false;
    writer.reset(); // writes the final header and closes the file

    const auto& file = temporary.getFile();
    // Catches data that never reached the disk although the writes reported success. One second of
    // 24-bit stereo at 48000 Hz has 6 bytes a frame and needs at least 44 + 288000 bytes.
    if (file.getSize() < smallestWavHeader + frames * bytesPerFrame)
    {
        fail("writing " + target.getFullPathName() + " failed (is the disk full?)");
        return false;
    }
    // Checked again: the folder may have changed while the render ran. A
    // rename never removes a folder, and it swaps the file in at once.
    if (const auto why = whyCannotWrite(target); why.isNotEmpty())
    {
        fail(why);
        return false;
    }
    // The temporary file sits beside the target, so the rename stays within one folder and copies
    // no audio.
    if (std::rename(file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        fail("cannot move the finished file onto " + target.getFullPathName());
        return false;
    }
    return true;
}

} // namespace zarvo
