#pragma once
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include <cstddef>
#include <cstring>

namespace zv
{

inline constexpr float grainLevel = 0.6f; // so a dense cloud stays near the direct sound's level

// One grain's reads over n chunk samples, added into acc (left and right of
// each sample side by side): the window w, the grain level and the pans
// scale each 4-point read. position moves on by step at every sample.
struct GrainSpan
{
    const float* left = nullptr;
    const float* right = nullptr;
    int frames = 0;
    const float* window = nullptr;
    float panLeft = 1.0f;
    float panRight = 1.0f;
};

using GrainSpanFn = void (*)(const GrainSpan& g, double& position, double step, int n, float* acc) noexcept;

namespace grain
{
// One sample the plain way, for reads near or past the edges.
inline __attribute__((always_inline)) void addOne(const GrainSpan& g, double at, float w,
                                                  float* into) noexcept
{
    if (at >= 0.0 && at < static_cast<double>(g.frames - 1))
    {
        float l = 0.0f;
        float r = 0.0f;
        pm::readHermiteStereo(g.left, g.right, g.frames, at, l, r);
        const float gw = grainLevel * w;
        into[0] += g.panLeft * gw * l;
        into[1] += g.panRight * gw * r;
    }
}

// Groups samples at a time (two per group of four lanes, both channels of
// each side by side), the rest one by one; every lane sums as the two-sample
// form does, so both widths give the same bits.
template <int Groups>
inline __attribute__((always_inline)) void grainSpan(const GrainSpan& g, double& position, double step, int n,
                                                     float* acc) noexcept
{
    using F = typename pm::LaneTypes<Groups>::F;
    constexpr std::size_t per = 2 * Groups;
    const float* sl = g.left;
    const float* sr = g.right;
    const int frames = g.frames;
    const float* window = g.window;
    double p = position;
    F pans;
    for (std::size_t k = 0; k < 2 * per; k += 2)
    {
        pans[k] = g.panLeft;
        pans[k + 1] = g.panRight;
    }
    int j = 0;
    for (; j + static_cast<int>(per) <= n; j += static_cast<int>(per))
    {
        double at[per];
        int whole[per];
        bool inside = true;
        for (std::size_t k = 0; k < per; ++k)
        {
            at[k] = p;
            whole[k] = static_cast<int>(p);
            inside = inside && whole[k] >= 1 && whole[k] + 2 < frames;
            p += step;
        }
        if (inside)
        {
            F fractions;
            F gains;
            const float* w0 = window + j;
            for (std::size_t k = 0; k < per; ++k)
            {
                const auto f = static_cast<float>(at[k] - whole[k]);
                const float w = grainLevel * w0[k];
                fractions[2 * k] = fractions[2 * k + 1] = f;
                gains[2 * k] = gains[2 * k + 1] = w;
            }
            gains = pans * gains;
            F h;
            if constexpr (Groups == 1)
            {
                h = pm::hermiteLanes(sl + whole[0] - 1, sr + whole[0] - 1, sl + whole[1] - 1,
                                     sr + whole[1] - 1, fractions);
            }
            else
            {
                auto rows = [](const float* first, const float* second) noexcept {
                    return __builtin_shufflevector(pm::loadLanes(first), pm::loadLanes(second), 0, 1, 2, 3, 4,
                                                   5, 6, 7);
                };
                h = pm::hermiteRows<2>(rows(sl + whole[0] - 1, sl + whole[2] - 1),
                                       rows(sr + whole[0] - 1, sr + whole[2] - 1),
                                       rows(sl + whole[1] - 1, sl + whole[3] - 1),
                                       rows(sr + whole[1] - 1, sr + whole[3] - 1), fractions);
            }
            F sum;
            std::memcpy(&sum, acc + 2 * j, sizeof sum);
            sum = sum + gains * h;
            std::memcpy(acc + 2 * j, &sum, sizeof sum);
        }
        else
        {
            for (std::size_t k = 0; k < per; ++k)
                addOne(g, at[k], window[j + static_cast<int>(k)], acc + 2 * j + 2 * k);
        }
    }
    for (; j < n; ++j)
    {
        addOne(g, p, window[j], acc + 2 * j);
        p += step;
    }
    position = p;
}

// A grain's window over a run of ages, eight at a time with AVX2.
template <int Groups>
void windowRunEntry(int age0, int length, int n, float* out) noexcept
{
    if constexpr (Groups == 2)
        pm::hannWindowRun8(age0, length, n, out);
    else
        pm::hannWindowRun(age0, length, n, out);
}

template <int Groups>
void grainSpanEntry(const GrainSpan& g, double& position, double step, int n, float* acc) noexcept
{
    grainSpan<Groups>(g, position, step, n, acc);
}
} // namespace grain

} // namespace zv
