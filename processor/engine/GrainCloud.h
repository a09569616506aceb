#pragma once
#include "processor/engine/Engine.h"
#include "processor/engine/GrainRead.h"
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include "processor/engine/LeanRead.h"
#include "processor/samples/Sample.h"
#include <algorithm>

namespace zv
{

inline constexpr int renderChunk = 256; // samples a voice renders at a time
static_assert(renderChunk <= longestGrainRun, "a grain's run is never longer than a chunk");

// A voice's grains over one chunk of output. Each grain's length fixes the
// sample at which its slot frees, so the voice can run sample by sample
// while the grains are summed a grain at a time between grain starts: the
// sum at every sample still comes out in slot order, exactly as if each
// sample went through all the slots in turn.
struct Engine::GrainRun
{
    float sum[renderChunk * 2];  // left and right of each chunk sample, side by side
    int endAt[grainsPerVoice]{}; // chunk sample at which each busy slot frees
    int summedTo = 0;            // chunk samples already summed

    void begin(const Voice& v, int count) noexcept
    {
        std::fill(sum, sum + 2 * count, 0.0f);
        for (int k = 0; k < grainsPerVoice; ++k)
            endAt[k] = v.grains[k].active ? v.grains[k].length - v.grains[k].age : 0;
        summedTo = 0;
    }

    // Whether a grain still runs after chunk sample at.
    bool anyRunningAfter(const Voice& v, int at) const noexcept
    {
        for (int k = 0; k < grainsPerVoice; ++k)
            if (v.grains[k].active && endAt[k] > at + 1)
                return true;
        return false;
    }

    // Sums every busy grain up to chunk sample to (exclusive), through the
    // reads of kernels, and frees the slots whose grain has ended by then.
    void sumTo(Voice& v, const Sample& s, int to, const LeanReadKernels& kernels) noexcept
    {
        if (to <= summedTo)
            return;
        GrainSpan span;
        span.left = s.left.data();
        span.right = s.right.data();
        span.frames = s.numFrames();
        for (int k = 0; k < grainsPerVoice; ++k)
        {
            Grain& g = v.grains[k];
            if (!g.active)
                continue;
            const int n = std::min(to, endAt[k]) - summedTo;
            span.panLeft = g.panLeft;
            span.panRight = g.panRight;
            span.age = g.age;
            span.length = g.length;
            kernels.grains(span, g.position, g.reverse ? -g.rate : g.rate, n, sum + 2 * summedTo);
            g.age += n;
            if (endAt[k] <= to)
                g.active = false;
        }
        summedTo = to;
    }
};

} // namespace zv
