/*
 * Runs the engine's per-block work around a time-ordered flow of triggers. Newly published samples
 * are adopted first, so the preview and the schedulers use them, and renderBlock then cuts the
 * block at each due trigger. Voices live in a fixed pool: a start takes a free one or the oldest,
 * and a release only marks a voice to fade. The caller advances the clock after rendering.
 */
#include "processor/engine/Engine.h"
#include <algorithm>
#include <cmath>

namespace zv
{

namespace
{
constexpr double setChangeFadeSeconds = 0.005;
}

void StereoBus::clear(int n) noexcept
{
    std::fill_n(left.data(), n, 0.0f);
    std::fill_n(right.data(), n, 0.0f);
}

void Engine::reset()
{
    for (auto& v : voices)
        v = Voice{};
    for (auto& p : patterns)
        p.clear();
    queue.clear();
    randomState = engineSeed;
    tempo = 120.0;
    sampleRate = 48000.0;
    beatsPerSample = 0.0;
    clock = 0;
    lastBreakSlice = -1;
    for (auto& rr : lastRoundRobin)
        rr.fill(0);
}

void Engine::prepare(double newSampleRate, int maxBlock)
{
    // A new rate makes old trigger times and sounding voices meaningless, so the queue, the clock
    // and the voices start afresh.
    sampleRate = newSampleRate;
    const auto n = static_cast<std::size_t>(std::max(maxBlock, 16));
    for (auto& b : buses)
        b.resize(n);
    padOutputs.prepare(n);
    for (auto& v : voices)
        v.active = false;
    queue.clear();
    clock = 0;
}

std::uint32_t Engine::nextRandom() noexcept
{
    // A xorshift step: a state of 0 would stay 0 for good, so the seed must not be 0.
    auto x = randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState = x;
    return x;
}

void Engine::releaseVoice(Voice& v, double seconds) noexcept
{
    // A voice already fading keeps its fade; a second release neither restarts nor shortens it.
    if (!v.active || v.releasing)
        return;
    v.releasing = true;
    v.releaseLevel = 1.0f;
    // Level lost per sample: 5 ms at 48 kHz gives 1/240. The fade lasts at least one sample.
    v.releaseStep = static_cast<float>(1.0 / std::max(sampleRate * seconds, 1.0));
}

void Engine::releaseAllVoices(double seconds) noexcept
{
    for (auto& v : voices)
        releaseVoice(v, seconds);
}

void Engine::releasePadVoices(int pad, double seconds) noexcept
{
    for (auto& v : voices)
        if (v.active && v.pad == pad)
            releaseVoice(v, seconds);
}

Voice& Engine::freeVoice() noexcept
{
    Voice* oldest = &voices[0];
    for (auto& v : voices)
    {
        if (!v.active)
            return v;
        if (v.age > oldest->age)
            oldest = &v;
    }
    // With all voices busy this one is still active, so the caller must overwrite its whole state.
    return *oldest;
}

void Engine::clearBuses(int n) noexcept
{
    for (auto& b : buses)
        b.clear(n);
}

void Engine::adoptPublished() noexcept
{
    for (int pad = 0; pad < numPads; ++pad)
    {
        bool changed = false;
        for (int layer = 0; layer < numLayers; ++layer)
        {
            const auto* published =
                setPointers[static_cast<std::size_t>(pad)][static_cast<std::size_t>(layer)].take();
            auto& own = ownSets[static_cast<std::size_t>(pad)][static_cast<std::size_t>(layer)];
            if (published != own)
            {
                own = published;
                changed = true;
            }
        }
        // Counted once per pad, even when both layers change together.
        if (changed)
        {
            ++setGeneration[static_cast<std::size_t>(pad)];
            releasePadVoices(pad, setChangeFadeSeconds);
        }
    }

    if (const auto* p = previewSample.take(); p != ownPreview)
    {
        ownPreview = p;
        releasePadVoices(previewPad, setChangeFadeSeconds);
    }
    if (const auto* b = breakSample.take(); b != ownBreak)
    {
        ownBreak = b;
        releasePadVoices(breakPad, setChangeFadeSeconds);
    }
}

void Engine::startPreviewIfAsked() noexcept
{
    // The exchange clears the request even when there is no preview sample, so it cannot fire
    // later.
    if (previewTrigger.exchange(false, std::memory_order_acq_rel) && ownPreview != nullptr)
        startPreview(*ownPreview);
}

void Engine::renderBlock(int n) noexcept
{
    const std::int64_t blockEnd = clock + n;
    int rendered = 0;
    // The queue is read anew each pass, so a trigger queued by a dispatch and due in this block
    // still plays.
    while (!queue.empty() && queue.front().time < blockEnd)
    {
        const Trigger t = queue.pop();
        // A late trigger lands on the block's first sample. One at clock + 100 in a block of 512
        // splits it into 100 and 412 samples.
        const int offset = static_cast<int>(std::clamp<std::int64_t>(t.time - clock, 0, n));
        if (offset > rendered)
        {
            renderVoices(rendered, offset - rendered);
            rendered = offset;
        }
        dispatch(t, offset);
    }
    if (rendered < n)
        renderVoices(rendered, n - rendered);
}

void Engine::dispatch(const Trigger& t, int) noexcept
{
    // A late reversed start was told of when it first came due.
    if (startListener != nullptr && t.kind == TriggerKind::start && !t.lateStart)
        startListener->started(t);
    // The kind is tested before the pad, so releases and silence ignore the pad number.
    if (t.kind == TriggerKind::noteRelease)
        releaseNote(t.note);
    else if (t.kind == TriggerKind::silence)
        silence();
    else if (t.pad >= 0 && t.pad < numPads)
        startPad(t);
    else if (t.pad == breakPad)
        startBreakSlice(t);
    // Any other pad number is discarded.
}

} // namespace zv
