#pragma once
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace zv
{

inline constexpr float grainLevel = 0.6f; // so a dense cloud stays near the direct sound's level

inline constexpr int longestGrainRun = 256; // samples one call reads at most

// One grain's reads over n chunk samples (at most longestGrainRun), added into
// acc (left and right of each sample side by side): the grain's window from
// age on, the grain level and the pans scale each 4-point read. position
// moves on by step at every sample. The window is the kernel's own; window
// only carries it into the sample-by-sample form.
struct GrainSpan
{
    const float* left = nullptr;
    const float* right = nullptr;
    int frames = 0;
    const float* window = nullptr;
    float panLeft = 1.0f;
    float panRight = 1.0f;
    int age = 0;
    int length = 1;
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

// Whether the n positions after position, each step on from the last, are
// exactly position + k * onGrid (k = 1 .. n), so they can be worked out side
// by side. They are while all of them stay above the power of two at or
// below position and below the next one: there every double is a multiple of
// one spacing, and adding step lands on the multiple nearest to it, the same
// distance onGrid on from wherever it starts, as long as step is not halfway
// between two multiples (then the sum rounds to an even one). The power of two
// itself is left out, as below it the spacing halves.
inline bool evenSteps(double position, double step, int n, double& onGrid) noexcept
{
    if (!(position >= 1.0))
        return false;
    auto bitsOf = [](double x) noexcept
    {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    constexpr std::uint64_t exponentAndSign = 0xfff0000000000000u;
    const std::uint64_t binadeBits = bitsOf(position) & exponentAndSign;
    double binade;
    std::memcpy(&binade, &binadeBits, sizeof binade);
    const double spacing = binade * 0x1p-52;
    const double next = position + step;
    if ((bitsOf(next) & exponentAndSign) != binadeBits)
        return false;
    onGrid = next - position; // both multiples of the spacing, so exact
    if (!(std::fabs(step - onGrid) < 0.5 * spacing))
        return false;
    const double last = position + static_cast<double>(n) * onGrid;
    return (bitsOf(last) & exponentAndSign) == binadeBits && last != binade;
}

#if defined(__AVX2__)
// One grain's reads and window eight samples at a time, one channel of eight
// consecutive samples in each vector: for a run that evenSteps allows and
// that stays inside the sample's 4-point reads. The same floats as grainSpan
// with hannWindowRun8 in front.
inline __attribute__((always_inline)) void grainRun8(const GrainSpan& g, double position, double onGrid,
                                                     int n, float* acc) noexcept
{
    using F = pm::LaneTypes<2>::F;
    using Doubles = double __attribute__((vector_size(32)));
    using Ints4 = std::int32_t __attribute__((vector_size(16)));
    const float* sl = g.left - 1;
    const float* sr = g.right - 1;
    const F lengths = F{} + static_cast<float>(g.length);
    const F levels = F{} + grainLevel;
    const F panLeft = F{} + g.panLeft;
    const F panRight = F{} + g.panRight;
    const Doubles start = Doubles{} + position;
    const Doubles grid = Doubles{} + onGrid;
    const Doubles lastStep = Doubles{} + static_cast<double>(n - 1);
    Doubles low = {0.0, 1.0, 2.0, 3.0};
    Doubles high = {4.0, 5.0, 6.0, 7.0};
    for (int j = 0; j < n; j += 8)
    {
        // Lanes past the run repeat its last position, and are not added.
        const Doubles atLow = start + (low < lastStep ? low : lastStep) * grid;
        const Doubles atHigh = start + (high < lastStep ? high : lastStep) * grid;
        low += 8.0;
        high += 8.0;
        auto rows = [](const float* first, const float* second) noexcept {
            return __builtin_shufflevector(pm::loadLanes(first), pm::loadLanes(second), 0, 1, 2, 3, 4, 5, 6,
                                           7);
        };
        const Ints4 wholeLow = __builtin_convertvector(atLow, Ints4);
        const Ints4 wholeHigh = __builtin_convertvector(atHigh, Ints4);
        const auto fLow =
            __builtin_convertvector(atLow - __builtin_convertvector(wholeLow, Doubles), pm::Floats);
        const auto fHigh =
            __builtin_convertvector(atHigh - __builtin_convertvector(wholeHigh, Doubles), pm::Floats);
        const F f = __builtin_shufflevector(fLow, fHigh, 0, 1, 2, 3, 4, 5, 6, 7);
        const int w[8] = {wholeLow[0],  wholeLow[1],  wholeLow[2],  wholeLow[3],
                          wholeHigh[0], wholeHigh[1], wholeHigh[2], wholeHigh[3]};
        const F hl = pm::hermiteRows<2>(rows(sl + w[0], sl + w[4]), rows(sl + w[1], sl + w[5]),
                                        rows(sl + w[2], sl + w[6]), rows(sl + w[3], sl + w[7]), f);
        const F hr = pm::hermiteRows<2>(rows(sr + w[0], sr + w[4]), rows(sr + w[1], sr + w[5]),
                                        rows(sr + w[2], sr + w[6]), rows(sr + w[3], sr + w[7]), f);
        F window;
        pm::hannWindow8(g.age + j, lengths, window);
        const F gains = levels * window;
        const F left = panLeft * gains * hl;
        const F right = panRight * gains * hr;
        // Back to left and right side by side: samples 0, 1 and 4, 5, then 2, 3 and 6, 7.
        const F pairsLow = __builtin_shufflevector(left, right, 0, 8, 1, 9, 4, 12, 5, 13);
        const F pairsHigh = __builtin_shufflevector(left, right, 2, 10, 3, 11, 6, 14, 7, 15);
        F first = __builtin_shufflevector(pairsLow, pairsHigh, 0, 1, 2, 3, 8, 9, 10, 11);
        F second = __builtin_shufflevector(pairsLow, pairsHigh, 4, 5, 6, 7, 12, 13, 14, 15);
        float* out = acc + 2 * j;
        F sumFirst;
        F sumSecond;
        if (j + 8 <= n)
        {
            std::memcpy(&sumFirst, out, sizeof sumFirst);
            std::memcpy(&sumSecond, out + 8, sizeof sumSecond);
            first = sumFirst + first;
            second = sumSecond + second;
            std::memcpy(out, &first, sizeof first);
            std::memcpy(out + 8, &second, sizeof second);
        }
        else
        {
            // The run's last samples: the sum beyond them belongs to nobody
            // (it may lie past the end of the buffer), so only they are read
            // and written. Lane k of first holds sample k / 2, of second 4 + k / 2.
            const auto floatsLeft = static_cast<std::size_t>(2 * (n - j));
            float tail[16] = {};
            std::memcpy(tail, out, floatsLeft * sizeof(float));
            std::memcpy(&sumFirst, tail, sizeof sumFirst);
            std::memcpy(&sumSecond, tail + 8, sizeof sumSecond);
            first = sumFirst + first;
            second = sumSecond + second;
            std::memcpy(tail, &first, sizeof first);
            std::memcpy(tail + 8, &second, sizeof second);
            std::memcpy(out, tail, floatsLeft * sizeof(float));
        }
    }
}
#endif

// One grain's window and reads over a run; runs that stay inside the sample
// at evenly spaced positions go eight samples at a time with AVX2.
template <int Groups>
void grainSpanEntry(const GrainSpan& g, double& position, double step, int n, float* acc) noexcept
{
    if (n <= 0)
        return;
#if defined(__AVX2__)
    if constexpr (Groups == 2)
    {
        double onGrid = 0.0;
        if (evenSteps(position, step, n, onGrid))
        {
            const double last = position + static_cast<double>(n - 1) * onGrid;
            const double low = std::min(position, last);
            const double high = std::max(position, last);
            if (low >= 1.0 && high < static_cast<double>(g.frames - 2))
            {
                grainRun8(g, position, onGrid, n, acc);
                position += static_cast<double>(n) * onGrid;
                return;
            }
        }
    }
#endif
    float window[longestGrainRun];
    windowRunEntry<Groups>(g.age, g.length, n, window);
    GrainSpan withWindow = g;
    withWindow.window = window;
    grainSpan<Groups>(withWindow, position, step, n, acc);
}
} // namespace grain

} // namespace zv
