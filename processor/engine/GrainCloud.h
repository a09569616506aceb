#pragma once
#include "processor/engine/Engine.h"
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include "processor/samples/Sample.h"
#include <algorithm>

namespace zv
{

inline constexpr int renderChunk = 256; // samples a voice renders at a time
inline constexpr float grainLevel = 0.6f; // so a dense cloud stays near the direct sound's level

// A voice's grains over one chunk of output. Each grain's length fixes the
// sample at which its slot frees, so the voice can run sample by sample
// while the grains are summed a grain at a time between grain starts: the
// sum at every sample still comes out in slot order, exactly as if each
// sample went through all the slots in turn.
struct Engine::GrainRun
{
    float sum[renderChunk * 2]; // left and right of each chunk sample, side by side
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

    // Sums every busy grain up to chunk sample to (exclusive) and frees the
    // slots whose grain has ended by then.
    void sumTo(Voice& v, const Sample& s, int to) noexcept
    {
        if (to <= summedTo)
            return;
        const int frames = s.numFrames();
        const double readableEnd = static_cast<double>(frames - 1);
        const float* sl = s.left.data();
        const float* sr = s.right.data();
        float window[renderChunk];
        for (int k = 0; k < grainsPerVoice; ++k)
        {
            Grain& g = v.grains[k];
            if (!g.active)
                continue;
            const int n = std::min(to, endAt[k]) - summedTo;
            const double step = g.reverse ? -g.rate : g.rate;
            const float panLeft = g.panLeft;
            const float panRight = g.panRight;
            const pm::Floats pans = {panLeft, panRight, panLeft, panRight};
            float* acc = sum + 2 * summedTo;
            double p = g.position;
            pm::hannWindowRun(g.age, g.length, n, window);

            // One sample the plain way, for reads near or past the edges.
            auto addOne = [&](double at, float w, float* into) noexcept
            {
                if (at >= 0.0 && at < readableEnd)
                {
                    float l = 0.0f;
                    float r = 0.0f;
                    pm::readHermiteStereo(sl, sr, frames, at, l, r);
                    const float gw = grainLevel * w;
                    into[0] += panLeft * gw * l;
                    into[1] += panRight * gw * r;
                }
            };
            int j = 0;
            // Two samples at a time, both channels of each side by side.
            for (; j + 1 < n; j += 2)
            {
                const double p1 = p + step;
                const int i0 = static_cast<int>(p);
                const int i1 = static_cast<int>(p1);
                if (i0 >= 1 && i0 + 2 < frames && i1 >= 1 && i1 + 2 < frames)
                {
                    const auto f0 = static_cast<float>(p - i0);
                    const auto f1 = static_cast<float>(p1 - i1);
                    const pm::Floats h = pm::hermiteLanes(sl + i0 - 1, sr + i0 - 1, sl + i1 - 1, sr + i1 - 1,
                                                          pm::Floats{f0, f0, f1, f1});
                    const float w0 = grainLevel * window[j];
                    const float w1 = grainLevel * window[j + 1];
                    const pm::Floats gains = pans * pm::Floats{w0, w0, w1, w1};
                    pm::storeLanes(acc + 2 * j, pm::loadLanes(acc + 2 * j) + gains * h);
                }
                else
                {
                    addOne(p, window[j], acc + 2 * j);
                    addOne(p1, window[j + 1], acc + 2 * j + 2);
                }
                p = p1 + step;
            }
            if (j < n)
            {
                addOne(p, window[j], acc + 2 * j);
                p += step;
            }
            g.position = p;
            g.age += n;
            if (endAt[k] <= to)
                g.active = false;
        }
        summedTo = to;
    }
};

} // namespace zv
