/*
 * Builds synthetic breaks and steps an engine through blocks by hand. Both block and scheduleOnly
 * go through enterBlock, which sets the transport, adopts a newly loaded break and schedules its
 * slices; the first then renders and records, the second empties the queue instead. Both move the
 * clock on even while stopped, but the position only while running.
 */
#include "breaks/BreakRig.h"
#include "processor/breaks/BreakPlayer.h"
#include <algorithm>
#include <cmath>

namespace breaktest
{

namespace
{
constexpr double pi = 3.14159265358979323846;

// Calls the function once per frame in ascending order, so a generator with state, such as the
// noise, gives the same break each time. The peak is taken from the finished frames.
template <typename FrameValue>
std::shared_ptr<zv::Sample> fromFunction(int frames, double sampleRate, const char* name, FrameValue&& at)
{
    auto s = std::make_shared<zv::Sample>();
    s->left.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s->left[static_cast<size_t>(i)] = at(i);
    s->right = s->left;
    s->sampleRate = sampleRate;
    for (float x : s->left)
        s->peak = std::max(s->peak, std::abs(x));
    s->name = name;
    return s;
}
} // namespace

int framesOf(double seconds, double sampleRate)
{
    return static_cast<int>(std::lround(seconds * sampleRate));
}

std::shared_ptr<zv::Sample> constantBreak(float value, int frames, double sampleRate)
{
    return fromFunction(frames, sampleRate, "constant", [value](int) { return value; });
}

std::shared_ptr<zv::Sample> rampBreak(int frames, float step, double sampleRate)
{
    return fromFunction(frames, sampleRate, "ramp", [step](int i) { return static_cast<float>(i) * step; });
}

std::shared_ptr<zv::Sample> noiseBreak(int frames, double sampleRate)
{
    // The seed must not be 0, because xorshift would then stay at 0 for good.
    std::uint32_t x = 0x2545F491u;
    return fromFunction(frames, sampleRate, "noise",
                        [&x](int)
                        {
                            x ^= x << 13;
                            x ^= x >> 17;
                            x ^= x << 5;
                            // The upper 24 bits divided by 2^24 give a value from 0 up to but not
                            // including 1, which is then centred on 0.
                            return static_cast<float>(x >> 8) / 16777216.0f - 0.5f;
                        });
}

std::shared_ptr<zv::Sample> sineBreak(double hz, float amplitude, int frames, double sampleRate)
{
    return fromFunction(frames, sampleRate, "sine",
                        [=](int i)
                        { return amplitude * static_cast<float>(std::sin(2.0 * pi * hz * i / sampleRate)); });
}

BreakRig::BreakRig(int block) : blockLength(block), eng(std::make_unique<zv::Engine>())
{
    eng->reset();
    // Prepared for at least 512 samples, so a rig with a smaller block size can still be given a
    // 512-sample block directly.
    eng->prepare(rate, std::max(block, 512));
    eng->params.breakMode = zarvo::breakInTime;
}

void BreakRig::load(std::shared_ptr<const zv::Sample> sample)
{
    // The engine gets only a bare pointer. Owners keeps each loaded break until the rig goes, so
    // replacing one does not free it while voices may still read it.
    eng->breakSample.store(sample.get());
    if (sample != nullptr)
        owners.push_back(std::move(sample));
}

void BreakRig::enterBlock(int n)
{
    eng->clearBuses(n);
    eng->beatsPerSample = beatsPerSample();
    eng->tempo = tempo;
    eng->blockStartPosition = position;
    eng->transportRunning = running;
    // Has to come before scheduling, or a break loaded since the last block would be missed in
    // this one.
    eng->adoptPublished();
    if (running)
        zarvo::scheduleBreak(*eng, position, n);
    else
        eng->breakPosition.store(-1.0f);
}

void BreakRig::block(int n)
{
    enterBlock(n);
    eng->renderBlock(n);
    eng->clock += n;
    // At 120 BPM a block of 480 samples moves the position by 0.02 quarter notes.
    if (running)
        position += beatsPerSample() * n;
    for (size_t b = 0; b < recorded.size(); ++b)
    {
        const auto& bus = eng->buses[b];
        recorded[b][0].insert(recorded[b][0].end(), bus.left.begin(), bus.left.begin() + n);
        recorded[b][1].insert(recorded[b][1].end(), bus.right.begin(), bus.right.begin() + n);
    }
}

void BreakRig::run(int samples)
{
    while (samples > 0)
    {
        const int n = std::min(samples, blockLength);
        block(n);
        samples -= n;
    }
}

std::vector<zv::Trigger> BreakRig::scheduleOnly(int n)
{
    enterBlock(n);
    std::vector<zv::Trigger> out;
    while (!eng->queue.empty())
        out.push_back(eng->queue.pop());
    eng->clock += n;
    if (running)
        position += beatsPerSample() * n;
    return out;
}

std::vector<zv::Trigger> BreakRig::scheduleOnlyFor(int samples)
{
    std::vector<zv::Trigger> all;
    while (samples > 0)
    {
        const int n = std::min(samples, blockLength);
        const auto some = scheduleOnly(n);
        all.insert(all.end(), some.begin(), some.end());
        samples -= n;
    }
    return all;
}

int BreakRig::activeBreakVoices() const
{
    return static_cast<int>(std::count_if(eng->voices.begin(), eng->voices.end(),
                                          [](const zv::Voice& v)
                                          { return v.active && v.pad == zv::breakPad; }));
}

int inOrderSlice(std::int64_t sixteenth, int sliceCount)
{
    const auto m = static_cast<int>(sixteenth % sliceCount);
    // In C++ the remainder keeps the sign of the dividend: sixteenth -1 with 16 slices gives -1,
    // which wraps to 15.
    return m < 0 ? m + sliceCount : m;
}

float rms(const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>(i)];
    // The end is exclusive, and the divisor of at least 1 makes an empty range give 0.
    return static_cast<float>(std::sqrt(sum / std::max(to - from, 1)));
}

int lastAbove(const std::vector<float>& x, float threshold)
{
    // The test runs before the decrement, so the unsigned index stops at 0 without wrapping.
    // Returns -1 when nothing is above the threshold.
    for (size_t i = x.size(); i-- > 0;)
        if (std::abs(x[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}

} // namespace breaktest
