#pragma once
#include "processor/engine/GrainRead.h"
#include "processor/engine/GrainWindow.h"
#include "processor/engine/Interpolation.h"
#include "processor/engine/LibraryRuns.h"
#include "processor/engine/SynthShape.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace zv
{

// A sample voice's plain stretch between pitch updates: nothing but the reads
// of one or two layers and the level change from sample to sample. The loop
// values are read at the start and written back at the end.
struct LeanRead
{
    const float* left = nullptr;
    const float* right = nullptr;
    const float* left2 = nullptr; // the second layer, when there is one
    const float* right2 = nullptr;
    double position = 0.0;
    double position2 = 0.0;
    double step = 0.0;
    double step2 = 0.0;
    double decayLevel = 1.0;
    double decayStep = 1.0;
    float gain = 1.0f;
    float layer2Gain = 0.0f;
    float share = 1.0f; // the direct sound's share beside grains
    float glideElapsed = 0.0f;
    float glideTime = 0.0f;
    float glideStep = 0.0f;
};

// The stretch's signal goes to out, left and right side by side every 4 floats.
using LeanReadFn = void (*)(LeanRead& read, int span, float* out) noexcept;

namespace lean
{
using Masks = std::int32_t __attribute__((vector_size(16)));
inline constexpr float highPassDamping = 1.4f;

// Four channels of the state-variable filter at once, one lane each.
struct SvfLanes
{
    pm::Floats a1{};
    pm::Floats a2{};
    pm::Floats a3{};
    pm::Floats s1{};
    pm::Floats s2{};
    Masks on{};
};
} // namespace lean

// Filters and pan of a group's pairs of voices (each pair's left and right
// channels in four lanes, every 4 floats) over samples from to to, with a
// watch for non-finite values in bad.
using FilterSpanFn = void (*)(float* const* pairs, lean::SvfLanes* highPass, lean::SvfLanes* lowPass,
                              const pm::Floats* pans, lean::Masks* bad, int from, int to) noexcept;

// The stretch made for each combination of second layer, decay and a direct
// share below 1, indexed [second][decaying][scaled]; direct holds the same
// stretches for voices that read every frame in turn (a step of exactly one
// frame either way from a whole frame, in each layer read); the filter span for one
// to four pairs and each use of the two filters: 0 none, 1 every sounding
// voice, 2 some voices only (lanes picked).
struct LeanReadKernels
{
    LeanReadFn run[2][2][2];
    LeanReadFn direct[2][2][2];
    FilterSpanFn filter[4][3][3];
    GrainSpanFn grains; // one grain's reads, added into the cloud's sum
    void (*windows)(int age0, int length, int n, float* out) noexcept; // pm::hannWindowRun
    void (*synthShape)(const float* x, float* out, int n) noexcept;    // the 808's saturation over a run
    void (*sines)(const float* x, float* out, int n) noexcept;         // std::sin over a run
    void (*exp2s)(const double* x, double* out, int n) noexcept;       // std::exp2 over a run
};

// The stretch four lanes wide (SSE), and eight lanes wide (AVX2, two samples
// at a time, bit for bit the same results; only for processors with AVX2 and
// fused multiply-adds, which the sines use as the library's own do).
const LeanReadKernels& narrowLeanReads() noexcept;
extern const LeanReadKernels wideLeanReadKernels;

namespace lean
{
// Everything below is always inlined, or instantiated for one lane width
// only: each file that uses it gets code for its own instruction set, so none
// of it may exist as a function shared between the two files.
#define ZV_LEAN_INLINE inline __attribute__((always_inline))

// One sample in four lanes: left, right, then the second layer's left and
// right. perSample gets the sample's level (without the gain); what it gives
// back scales the sound, unless KeepLevel, where the caller applies the level later.
template <bool Second, bool Decaying, bool Scaled, bool KeepLevel, typename PerSample>
ZV_LEAN_INLINE void leanStep(LeanRead& s, float* into, PerSample&& perSample) noexcept
{
    using Order = std::int32_t __attribute__((vector_size(16)));
    float e = 1.0f;
    if constexpr (Decaying)
    {
        s.decayLevel *= s.decayStep;
        e = static_cast<float>(s.decayLevel);
    }
    const int at = static_cast<int>(s.position);
    const auto f = static_cast<float>(s.position - at);
    const float* l = s.left + at - 1;
    const float* r = s.right + at - 1;
    pm::Floats sound;
    if constexpr (Second)
    {
        const int at2 = static_cast<int>(s.position2);
        const auto f2 = static_cast<float>(s.position2 - at2);
        sound = pm::hermiteLanes(l, r, s.left2 + at2 - 1, s.right2 + at2 - 1, pm::Floats{f, f, f2, f2});
        sound = sound + __builtin_shuffle(sound, Order{2, 3, 2, 3}) * s.layer2Gain;
        s.position2 += s.step2;
    }
    else
    {
        sound = pm::hermiteLanes(l, r, l, r, pm::Floats{f, f, f, f});
    }
    if constexpr (Scaled)
        sound *= s.share;
    const float a = perSample(e);
    if constexpr (!KeepLevel)
        sound *= a;
    std::memcpy(into, &sound, 2 * sizeof(float));
    s.position += s.step;
    if (s.glideElapsed < s.glideTime)
        s.glideElapsed += s.glideStep;
}

// Runs of four samples with AVX2, for a voice whose positions move forward by
// less than 4/3 of a frame a sample: the four samples of a group then read no
// more than eight frames of each channel, which one load brings and a lane
// permute sorts into the four neighbours. Each channel's four samples lie
// side by side: a group's sound is the left channel in the low four lanes
// and the right one in the high four.
namespace runs
{
using F = pm::LaneTypes<2>::F;
using I = pm::LaneTypes<2>::Order;
using Doubles = double __attribute__((vector_size(32)));
using Ints = std::int32_t __attribute__((vector_size(16)));
inline constexpr int block = 64; // samples whose reads are worked out ahead at a time

// Whether n steps from p move by the same amount each, exactly as the sums
// one by one: inside p's binade the doubles are the multiples of one ulp, so
// p + step rounds to p + by for every p there unless step lies half-way
// between two such multiples. by is that amount. The positions, and the sums
// leading to them, must stay inside the binade (with a frame to spare).
ZV_LEAN_INLINE bool evenSteps(double p, double step, int n, double& by) noexcept
{
    if (!(p >= 2.0) || !(step > 0.0) || !(step < 1.333))
        return false;
    std::uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    const std::uint64_t binade = bits & 0x7ff0000000000000ull;
    const std::uint64_t topBits = binade + (1ull << 52);
    const std::uint64_t ulpBits = binade - (52ull << 52);
    double top;
    double ulp;
    std::memcpy(&top, &topBits, sizeof top);
    std::memcpy(&ulp, &ulpBits, sizeof ulp);
    by = (p + step) - p;
    const double off = step - by; // exact: both lie within an ulp of each other
    if (2.0 * std::abs(off) == ulp)
        return false;
    return p + static_cast<double>(n + 1) * step + 1.0 < top;
}

// One layer's reads for a block, worked out ahead: for each group of four
// samples the frame its window of eight starts after, and each sample's
// frame within that window and fraction.
struct Walk
{
    alignas(16) std::int32_t from[block];
    alignas(16) std::int32_t at[block];
    alignas(16) float fraction[block];
};

// p holds the positions of the next four samples; windows never start after
// lastFrom, so they end within the frames the stretch reads.
template <typename D = Doubles>
ZV_LEAN_INLINE void walk(D& p, D by4, std::int32_t lastFrom, int groups, Walk& w) noexcept
{
    const Ints limit = Ints{} + lastFrom;
    for (int g = 0; g < groups; ++g)
    {
        const Ints whole = __builtin_convertvector(p, Ints);
        // One conversion back (the compiler's own splits it in two halves and a shuffle).
        const D back = reinterpret_cast<D>(_mm256_cvtepi32_pd(reinterpret_cast<__m128i>(whole)));
        const pm::Floats parts = __builtin_convertvector(p - back, pm::Floats);
        const Ints first = __builtin_shufflevector(whole, whole, 0, 0, 0, 0);
        const Ints from = first < limit ? first : limit;
        const Ints at = whole - from;
        std::memcpy(w.from + 4 * g, &from, sizeof from);
        std::memcpy(w.at + 4 * g, &at, sizeof at);
        std::memcpy(w.fraction + 4 * g, &parts, sizeof parts);
        p += by4;
    }
}

// Templates, so that files built without AVX2 never make them.
template <typename V, typename Order>
ZV_LEAN_INLINE V permute(V x, Order order) noexcept
{
    return __builtin_ia32_permvarsf256(x, order);
}

// The four neighbours of group g of a layer, each with the left channel's
// four samples, then the right one's, and their fractions.
template <typename V>
struct Columns
{
    V ym1;
    V y0;
    V y1;
    V y2;
    V f;
};

// Four floats from memory in both halves (a load, no shuffle).
template <typename V = F>
ZV_LEAN_INLINE V twice(const void* p) noexcept
{
    return reinterpret_cast<V>(_mm256_broadcast_ps(static_cast<const __m128*>(p)));
}

template <typename V = F>
ZV_LEAN_INLINE Columns<V> columns(const float* left, const float* right, const Walk& w, int g) noexcept
{
    const float* const l = left + w.from[4 * g] - 1;
    const float* const r = right + w.from[4 * g] - 1;
    V lw;
    V rw;
    std::memcpy(&lw, l, sizeof lw);
    std::memcpy(&rw, r, sizeof rw);
    const I early = reinterpret_cast<I>(twice(w.at + 4 * g)) + I{0, 0, 0, 0, 1, 1, 1, 1};
    const I late = early + 2;
    const V le = permute(lw, early); // frames i - 1, then frames i
    const V ll = permute(lw, late);  // frames i + 1, then i + 2
    const V re = permute(rw, early);
    const V rl = permute(rw, late);
    return {__builtin_shufflevector(le, re, 0, 1, 2, 3, 8, 9, 10, 11),
            __builtin_shufflevector(le, re, 4, 5, 6, 7, 12, 13, 14, 15),
            __builtin_shufflevector(ll, rl, 0, 1, 2, 3, 8, 9, 10, 11),
            __builtin_shufflevector(ll, rl, 4, 5, 6, 7, 12, 13, 14, 15), twice(w.fraction + 4 * g)};
}

// Group g's sound.
template <bool Second, typename V = F>
ZV_LEAN_INLINE V groupSound(const LeanRead& s, const Walk& w, const Walk& w2, int g) noexcept
{
    const Columns<V> a = columns(s.left, s.right, w, g);
    const V first = pm::hermiteColumns(a.ym1, a.y0, a.y1, a.y2, a.f);
    if constexpr (Second)
    {
        const Columns<V> b = columns(s.left2, s.right2, w2, g);
        return first + pm::hermiteColumns(b.ym1, b.y0, b.y1, b.y2, b.f) * s.layer2Gain;
    }
    else
    {
        return first;
    }
}

// As many whole groups of the stretch as these runs can take; gives back how
// many samples they made (0 when the steps do not fit), with the loop values
// moved past them.
template <bool Second, bool Decaying, bool Scaled>
ZV_LEAN_INLINE int leanRuns(LeanRead& s, int span, float* out) noexcept
{
    const int groups = span / 4;
    double by = 0.0;
    double by2 = 0.0;
    if (groups < 2 || !evenSteps(s.position, s.step, span, by) ||
        (Second && !evenSteps(s.position2, s.step2, span, by2)))
        return 0;
    // The frames of the stretch's first and last samples: every window lies between them.
    const int first = static_cast<int>(s.position);
    const int last = static_cast<int>(s.position + static_cast<double>(span - 1) * by);
    const int first2 = Second ? static_cast<int>(s.position2) : 0;
    const int last2 = Second ? static_cast<int>(s.position2 + static_cast<double>(span - 1) * by2) : 0;
    if (last - 4 < first || (Second && last2 - 4 < first2))
        return 0;
    const Doubles steps = {0.0, 1.0, 2.0, 3.0};
    Doubles p = s.position + steps * by;
    Doubles p2 = s.position2 + steps * by2;
    const Doubles by4 = Doubles{} + 4.0 * by;
    const Doubles by42 = Doubles{} + 4.0 * by2;
    Walk w;
    Walk w2;
    alignas(16) float levels[block];
    int done = 0;
    while (done < 4 * groups)
    {
        const int n = std::min(block / 4, groups - done / 4);
        walk(p, by4, last - 4, n, w);
        if constexpr (Second)
            walk(p2, by42, last2 - 4, n, w2);
        if constexpr (Decaying)
            for (int k = 0; k < 4 * n; ++k)
            {
                s.decayLevel *= s.decayStep;
                levels[k] = static_cast<float>(s.decayLevel) * s.gain;
            }
        float* const into = out + 4 * done;
        for (int g = 0; g < n; ++g)
        {
            F sound = groupSound<Second>(s, w, w2, g);
            if constexpr (Scaled)
                sound *= s.share;
            if constexpr (Decaying)
                sound *= twice(levels + 4 * g);
            else
                sound *= s.gain;
            // Left and right of each sample side by side; stores of the low
            // half only (a store of the high half costs a shuffle as well).
            const __m128 left = _mm256_castps256_ps128(sound);
            const __m128 right = _mm256_extractf128_ps(sound, 1);
            const __m128 early = _mm_unpacklo_ps(left, right);
            const __m128 late = _mm_unpackhi_ps(left, right);
            float* const at = into + 16 * g;
            _mm_storel_pi(reinterpret_cast<__m64*>(at), early);
            _mm_storel_pi(reinterpret_cast<__m64*>(at + 4), _mm_movehl_ps(early, early));
            _mm_storel_pi(reinterpret_cast<__m64*>(at + 8), late);
            _mm_storel_pi(reinterpret_cast<__m64*>(at + 12), _mm_movehl_ps(late, late));
        }
        done += 4 * n;
    }
    s.position += static_cast<double>(done) * by;
    if constexpr (Second)
        s.position2 += static_cast<double>(done) * by2;
    for (int k = 0; k < done && s.glideElapsed < s.glideTime; ++k)
        s.glideElapsed += s.glideStep;
    return done;
}
} // namespace runs

// The whole stretch; with Groups 2 (AVX2 only) two samples at a time, their
// four lanes each side by side, and the rest one by one.
template <int Groups, bool Second, bool Decaying, bool Scaled>
ZV_LEAN_INLINE void leanSpan(LeanRead& read, int span, float* out) noexcept
{
    LeanRead s = read; // loop values in registers
    const float gain = s.gain;
    auto level = [gain](float e) noexcept { return e * gain; };
    int j = 0;
    if constexpr (Groups == 2)
    {
        j = runs::leanRuns<Second, Decaying, Scaled>(s, span, out);
        using F = pm::LaneTypes<2>::F;
        using Doubles2 = double __attribute__((vector_size(16)));
        using Doubles4 = double __attribute__((vector_size(32)));
        using Ints4 = std::int32_t __attribute__((vector_size(16)));
        // Both layers' positions move together, each by its own step, exactly as one by one.
        Doubles2 at = {s.position, s.position2};
        const Doubles2 steps = {s.step, Second ? s.step2 : 0.0};
        const F constantLevel = F{} + gain;
        for (; j + 2 <= span; j += 2)
        {
            const Doubles2 next = at + steps;
            const Doubles4 both = __builtin_shufflevector(at, next, 0, 1, 2, 3);
            at = next + steps;
            const Ints4 whole = __builtin_convertvector(both, Ints4);
            const pm::Floats parts =
                __builtin_convertvector(both - __builtin_convertvector(whole, Doubles4), pm::Floats);
            F fractions;
            if constexpr (Second)
                fractions = __builtin_shufflevector(parts, parts, 0, 0, 1, 1, 2, 2, 3, 3);
            else
                fractions = __builtin_shufflevector(parts, parts, 0, 0, 0, 0, 2, 2, 2, 2);
            auto rows = [](const float* first, const float* second) noexcept {
                return __builtin_shufflevector(pm::loadLanes(first), pm::loadLanes(second), 0, 1, 2, 3, 4, 5,
                                               6, 7);
            };
            const int at0 = whole[0] - 1;
            const int at1 = whole[2] - 1;
            const int second0 = Second ? whole[1] - 1 : at0;
            const int second1 = Second ? whole[3] - 1 : at1;
            const float* left2 = Second ? s.left2 : s.left;
            const float* right2 = Second ? s.right2 : s.right;
            F sound = pm::hermiteRows<2>(rows(s.left + at0, s.left + at1), rows(s.right + at0, s.right + at1),
                                         rows(left2 + second0, left2 + second1),
                                         rows(right2 + second0, right2 + second1), fractions);
            if constexpr (Second)
                sound = sound + __builtin_shufflevector(sound, sound, 2, 3, 2, 3, 6, 7, 6, 7) * s.layer2Gain;
            if constexpr (Scaled)
                sound *= s.share;
            if constexpr (Decaying)
            {
                s.decayLevel *= s.decayStep;
                const float a0 = level(static_cast<float>(s.decayLevel));
                s.decayLevel *= s.decayStep;
                const float a1 = level(static_cast<float>(s.decayLevel));
                sound *= F{a0, a0, a0, a0, a1, a1, a1, a1};
            }
            else
            {
                sound *= constantLevel;
            }
            const pm::Floats first = __builtin_shufflevector(sound, sound, 0, 1, 2, 3);
            const pm::Floats later = __builtin_shufflevector(sound, sound, 4, 5, 6, 7);
            std::memcpy(out + 4 * j, &first, 2 * sizeof(float));
            std::memcpy(out + 4 * j + 4, &later, 2 * sizeof(float));
            for (int k = 0; k < 2; ++k)
                if (s.glideElapsed < s.glideTime)
                    s.glideElapsed += s.glideStep;
        }
        s.position = at[0];
        if constexpr (Second)
            s.position2 = at[1];
    }
    for (; j < span; ++j)
        leanStep<Second, Decaying, Scaled, false>(s, out + 4 * j, level);
    read = s;
}

// Left to itself the compiler turns the four-lane loop into a slower two-sample form.
template <int Groups, bool Second, bool Decaying, bool Scaled>
__attribute__((optimize("no-tree-vectorize"))) void leanSpanEntry(LeanRead& read, int span,
                                                                  float* out) noexcept
{
    leanSpan<Groups, Second, Decaying, Scaled>(read, span, out);
}

// The stretch of a voice that reads its frames one by one. At a whole frame
// the 4-point read gives the frame itself, so the frames are taken as they
// are, with the same sums after the read as leanStep.
template <bool Second, bool Decaying, bool Scaled>
__attribute__((optimize("no-tree-vectorize"))) void directSpanEntry(LeanRead& read, int span,
                                                                    float* out) noexcept
{
    LeanRead s = read; // loop values in registers
    const int by = s.step < 0.0 ? -1 : 1;
    const int by2 = s.step2 < 0.0 ? -1 : 1;
    const float* l = s.left + static_cast<int>(s.position);
    const float* r = s.right + static_cast<int>(s.position);
    const float* l2 = s.left2 + (Second ? static_cast<int>(s.position2) : 0);
    const float* r2 = s.right2 + (Second ? static_cast<int>(s.position2) : 0);
    const float gain = s.gain;
    for (int j = 0; j < span; ++j)
    {
        float e = 1.0f;
        if constexpr (Decaying)
        {
            s.decayLevel *= s.decayStep;
            e = static_cast<float>(s.decayLevel);
        }
        const int at = j * by;
        float left = l[at];
        float right = r[at];
        if constexpr (Second)
        {
            const int at2 = j * by2;
            left = left + l2[at2] * s.layer2Gain;
            right = right + r2[at2] * s.layer2Gain;
        }
        if constexpr (Scaled)
        {
            left *= s.share;
            right *= s.share;
        }
        const float a = e * gain;
        out[4 * j] = left * a;
        out[4 * j + 1] = right * a;
        if (s.glideElapsed < s.glideTime)
            s.glideElapsed += s.glideStep;
    }
    // Whole frames moved by whole steps: the sums are exact.
    s.position += static_cast<double>(span) * s.step;
    if constexpr (Second)
        s.position2 += static_cast<double>(span) * s.step2;
    read = s;
}

template <typename F, typename M>
ZV_LEAN_INLINE F pick(M mask, F yes, F no) noexcept
{
    M a;
    M b;
    std::memcpy(&a, &yes, sizeof a);
    std::memcpy(&b, &no, sizeof b);
    const M c = (a & mask) | (b & ~mask);
    F out;
    std::memcpy(&out, &c, sizeof out);
    return out;
}

// The filter's state and gains over Groups groups of four lanes.
template <int Groups>
struct SvfRows
{
    using F = typename pm::LaneTypes<Groups>::F;
    using M = typename pm::LaneTypes<Groups>::Order;
    F a1;
    F a2;
    F a3;
    F s1;
    F s2;
    M on;

    ZV_LEAN_INLINE void tick(F x, F& band, F& low) noexcept
    {
        const F m = x - s2;
        band = a1 * s1 + a2 * m;
        low = s2 + a2 * s1 + a3 * m;
        s1 = 2.0f * band - s1;
        s2 = 2.0f * low - s2;
    }
};

// One sample of the filters and the pan over Groups groups of four lanes.
template <int Groups, int HighPass, int LowPass>
ZV_LEAN_INLINE typename pm::LaneTypes<Groups>::F filterSample(typename pm::LaneTypes<Groups>::F x,
                                                              SvfRows<Groups>& hp, SvfRows<Groups>& lp,
                                                              typename pm::LaneTypes<Groups>::F pan) noexcept
{
    using F = typename pm::LaneTypes<Groups>::F;
    F band;
    F low;
    if constexpr (HighPass > 0)
    {
        hp.tick(x, band, low);
        const F y = x - highPassDamping * band - low;
        x = HighPass == 2 ? pick(hp.on, y, x) : y;
    }
    if constexpr (LowPass > 0)
    {
        lp.tick(x, band, low);
        x = LowPass == 2 ? pick(lp.on, low, x) : low;
    }
    return x * pan;
}

template <int Pairs, int HighPass, int LowPass>
ZV_LEAN_INLINE void filterPairs(float* const* pairs, SvfLanes* highPass, SvfLanes* lowPass,
                                const pm::Floats* pans, Masks* bad, int from, int to) noexcept
{
    SvfRows<1> hp[static_cast<std::size_t>(Pairs)];
    SvfRows<1> lp[static_cast<std::size_t>(Pairs)];
    for (int p = 0; p < Pairs; ++p)
    {
        hp[p] = {highPass[p].a1, highPass[p].a2, highPass[p].a3,
                 highPass[p].s1, highPass[p].s2, highPass[p].on};
        lp[p] = {lowPass[p].a1, lowPass[p].a2, lowPass[p].a3, lowPass[p].s1, lowPass[p].s2, lowPass[p].on};
    }
    for (int i = from; i < to; ++i)
        for (int p = 0; p < Pairs; ++p)
        {
            float* at = pairs[p] + i * 4;
            const pm::Floats x = filterSample<1, HighPass, LowPass>(pm::loadLanes(at), hp[p], lp[p], pans[p]);
            pm::storeLanes(at, x);
            const pm::Floats d = x - x;
            bad[p] |= d != d;
        }
    for (int p = 0; p < Pairs; ++p)
    {
        highPass[p].s1 = hp[p].s1;
        highPass[p].s2 = hp[p].s2;
        lowPass[p].s1 = lp[p].s1;
        lowPass[p].s2 = lp[p].s2;
    }
}

// Pairs two by two in the eight lanes of a vector (AVX2 only); Pairs 3 runs
// the lanes of a fourth pair too, which are never read.
template <int Pairs, int HighPass, int LowPass>
ZV_LEAN_INLINE void filterPairsWide(float* const* pairs, SvfLanes* highPass, SvfLanes* lowPass,
                                    const pm::Floats* pans, Masks* bad, int from, int to) noexcept
{
    using F = pm::LaneTypes<2>::F;
    using M = pm::LaneTypes<2>::Order;
    constexpr int rows = (Pairs + 1) / 2;
    constexpr auto rowCount = static_cast<std::size_t>(rows);
    auto join = [](auto a, auto b) noexcept { return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7); };
    auto wide = [&](const SvfLanes* f) noexcept
    {
        return SvfRows<2>{join(f[0].a1, f[1].a1), join(f[0].a2, f[1].a2), join(f[0].a3, f[1].a3),
                          join(f[0].s1, f[1].s1), join(f[0].s2, f[1].s2), join(f[0].on, f[1].on)};
    };
    SvfRows<2> hp[rowCount];
    SvfRows<2> lp[rowCount];
    F pan[rowCount];
    M seen[rowCount];
    for (int r = 0; r < rows; ++r)
    {
        hp[r] = wide(highPass + 2 * r);
        lp[r] = wide(lowPass + 2 * r);
        pan[r] = join(pans[2 * r], pans[2 * r + 1]);
        seen[r] = join(bad[2 * r], bad[2 * r + 1]);
    }
    for (int i = from; i < to; ++i)
        for (int r = 0; r < rows; ++r)
        {
            float* const first = pairs[2 * r] + i * 4;
            float* const second = pairs[2 * r + 1] + i * 4;
            const F x = filterSample<2, HighPass, LowPass>(join(pm::loadLanes(first), pm::loadLanes(second)),
                                                           hp[r], lp[r], pan[r]);
            pm::storeLanes(first, __builtin_shufflevector(x, x, 0, 1, 2, 3));
            pm::storeLanes(second, __builtin_shufflevector(x, x, 4, 5, 6, 7));
            const F d = x - x;
            seen[r] |= d != d;
        }
    auto split = [](auto both, auto& low, auto& high) noexcept
    {
        low = __builtin_shufflevector(both, both, 0, 1, 2, 3);
        high = __builtin_shufflevector(both, both, 4, 5, 6, 7);
    };
    for (int r = 0; r < rows; ++r)
    {
        split(hp[r].s1, highPass[2 * r].s1, highPass[2 * r + 1].s1);
        split(hp[r].s2, highPass[2 * r].s2, highPass[2 * r + 1].s2);
        split(lp[r].s1, lowPass[2 * r].s1, lowPass[2 * r + 1].s1);
        split(lp[r].s2, lowPass[2 * r].s2, lowPass[2 * r + 1].s2);
        split(seen[r], bad[2 * r], bad[2 * r + 1]);
    }
}

template <int Groups, int Pairs, int HighPass, int LowPass>
void filterSpanEntry(float* const* pairs, SvfLanes* highPass, SvfLanes* lowPass, const pm::Floats* pans,
                     Masks* bad, int from, int to) noexcept
{
    if constexpr (Groups == 2 && Pairs > 1)
    {
        filterPairsWide<Pairs, HighPass, LowPass>(pairs, highPass, lowPass, pans, bad, from, to);
    }
    else
    {
        // Two pairs at a time keep the four-lane vectors in registers.
        constexpr int firstPairs = Pairs > 2 ? 2 : Pairs;
        filterPairs<firstPairs, HighPass, LowPass>(pairs, highPass, lowPass, pans, bad, from, to);
        if constexpr (Pairs > 2)
            filterPairs<Pairs - 2, HighPass, LowPass>(pairs + 2, highPass + 2, lowPass + 2, pans + 2, bad + 2,
                                                      from, to);
    }
}

template <int Groups, int Pairs, int HighPass>
constexpr void fillFilters(FilterSpanFn (&into)[3]) noexcept
{
    into[0] = &filterSpanEntry<Groups, Pairs, HighPass, 0>;
    into[1] = &filterSpanEntry<Groups, Pairs, HighPass, 1>;
    into[2] = &filterSpanEntry<Groups, Pairs, HighPass, 2>;
}

template <int Groups, int Pairs>
constexpr void fillPairs(FilterSpanFn (&into)[3][3]) noexcept
{
    fillFilters<Groups, Pairs, 0>(into[0]);
    fillFilters<Groups, Pairs, 1>(into[1]);
    fillFilters<Groups, Pairs, 2>(into[2]);
}

template <int Groups>
constexpr LeanReadKernels leanKernels() noexcept
{
    LeanReadKernels k{};
    k.run[0][0][0] = &leanSpanEntry<Groups, false, false, false>;
    k.run[0][0][1] = &leanSpanEntry<Groups, false, false, true>;
    k.run[0][1][0] = &leanSpanEntry<Groups, false, true, false>;
    k.run[0][1][1] = &leanSpanEntry<Groups, false, true, true>;
    k.run[1][0][0] = &leanSpanEntry<Groups, true, false, false>;
    k.run[1][0][1] = &leanSpanEntry<Groups, true, false, true>;
    k.run[1][1][0] = &leanSpanEntry<Groups, true, true, false>;
    k.run[1][1][1] = &leanSpanEntry<Groups, true, true, true>;
    k.direct[0][0][0] = &directSpanEntry<false, false, false>;
    k.direct[0][0][1] = &directSpanEntry<false, false, true>;
    k.direct[0][1][0] = &directSpanEntry<false, true, false>;
    k.direct[0][1][1] = &directSpanEntry<false, true, true>;
    k.direct[1][0][0] = &directSpanEntry<true, false, false>;
    k.direct[1][0][1] = &directSpanEntry<true, false, true>;
    k.direct[1][1][0] = &directSpanEntry<true, true, false>;
    k.direct[1][1][1] = &directSpanEntry<true, true, true>;
    k.grains = &grain::grainSpanEntry<Groups>;
    k.windows = &grain::windowRunEntry<Groups>;
    // The library's own runs are never made in a file built for AVX2.
    if constexpr (Groups == 2)
    {
        k.synthShape = &synth::synthShapeFma;
        k.sines = &synth::sineRunFma;
        k.exp2s = &synth::exp2RunAvx2;
    }
    else
    {
        k.synthShape = &synth::synthShapeEntry<Groups>;
        k.sines = synth::sineRunLibrary;
        k.exp2s = synth::exp2RunLibrary;
    }
    fillPairs<Groups, 1>(k.filter[0]);
    fillPairs<Groups, 2>(k.filter[1]);
    fillPairs<Groups, 3>(k.filter[2]);
    fillPairs<Groups, 4>(k.filter[3]);
    return k;
}
} // namespace lean

} // namespace zv
