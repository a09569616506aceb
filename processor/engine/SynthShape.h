#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zv
{

// The 808's saturation: tanh to float precision, worked out in double
// through one exponential, 1 - 2 / (e^2x + 1). Always inlined, as everything
// here: the run below is also built with fused multiply-adds, and no copy built
// for that may stand in for the one every processor runs.
inline __attribute__((always_inline)) float synthShape(float x) noexcept
{
    const double d = static_cast<double>(x);
    if (std::abs(d) < 1.0e-4)
        return static_cast<float>(d - d * d * d / 3.0);
    return static_cast<float>(1.0 - 2.0 / (std::exp(2.0 * d) + 1.0));
}

namespace synth
{
// Inputs up to this size (the 808 drives a sine to 1.4) take the run below.
inline constexpr double shapeReach = 2.0;

// Four values side by side: two SSE registers or one AVX register. Passed
// by reference so the calls stay the same whatever registers hold them.
using Doubles = double __attribute__((vector_size(32)));
using Longs = std::int64_t __attribute__((vector_size(32)));
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
inline constexpr int width = 4;

// e^y for |y| <= 2 * shapeReach, four at a time, in place, within about an
// ulp:
// y = k ln 2 + r with ln 2 in two parts (Cody and Waite), so k ln 2 is exact
// for the few k that occur, and the Taylor series of e^r to r^13 for
// |r| <= ln 2 / 2, scaled by 2^k through the exponent bits.
inline __attribute__((always_inline)) void expNear(Doubles& y) noexcept
{
    constexpr double log2e = 1.44269504088896338700;
    constexpr double ln2High = 6.93147180369123816490e-01; // trailing bits zero
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double roundShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to a whole number
    const Doubles shifted = y * log2e + roundShift;
    const Doubles k = shifted - roundShift;
    const Doubles r = (y - k * ln2High) - k * ln2Low;
    // 1/n! from n = 13 down to 2.
    constexpr double inverseFactorials[] = {
        1.6059043836821614599e-10, 2.0876756987868098979e-09, 2.5052108385441718775e-08,
        2.7557319223985890653e-07, 2.7557319223985890653e-06, 2.4801587301587301587e-05,
        1.9841269841269841270e-04, 1.3888888888888888889e-03, 8.3333333333333333333e-03,
        4.1666666666666666667e-02, 1.6666666666666666667e-01, 0.5};
    Doubles p = Doubles{} + inverseFactorials[0];
    for (int n = 1; n < 12; ++n)
        p = p * r + inverseFactorials[n];
    p = (p * r + 1.0) * r + 1.0;
    // k sits in the low bits of the shifted sum.
    Longs whole;
    Longs shiftBits;
    const Doubles shift = Doubles{} + roundShift;
    std::memcpy(&whole, &shifted, sizeof whole);
    std::memcpy(&shiftBits, &shift, sizeof shiftBits);
    const Longs exponent = (whole - shiftBits + 1023) << 52;
    Doubles scale;
    std::memcpy(&scale, &exponent, sizeof scale);
    y = p * scale;
}

// synthShape of n values, x[i] with |x[i]| <= shapeReach, into out; the
// same floats as synthShape one by one. The exponential here is within an
// ulp or so of the library's: two ulps of e^2x move 1 - 2 / (e^2x + 1) by at
// most 2^-51 and its three roundings by at most 2^-52 more, so where every
// value within roundingReach of the sum rounds to the same float, so does the
// library's. Only the few values where that is unsure (about one in a
// hundred thousand) and the smallest ones go through synthShape.
inline constexpr double roundingReach = 1.0 / 562949953421312.0; // 2^-49

inline __attribute__((always_inline)) void synthShapeRun(const float* x, float* out, int n) noexcept
{
    int i = 0;
    for (; i + width <= n; i += width)
    {
        Floats xf;
        std::memcpy(&xf, x + i, sizeof xf);
        const Doubles d = __builtin_convertvector(xf, Doubles);
        Doubles e = 2.0 * d;
        expNear(e);
        const Doubles shaped = 1.0 - 2.0 / (e + 1.0);
        const Floats low = __builtin_convertvector(shaped - roundingReach, Floats);
        const Floats high = __builtin_convertvector(shaped + roundingReach, Floats);
        std::memcpy(out + i, &low, sizeof low);
        const Ints unsure = low != high;
        const Doubles magnitude = d < 0.0 ? -d : d;
        const Longs near = magnitude < 1.0e-4;
        bool any = false;
        for (int k = 0; k < width; ++k)
            any = any || unsure[k] != 0 || near[k] != 0;
        if (any)
            for (int k = 0; k < width; ++k)
                if (unsure[k] != 0 || near[k] != 0)
                    out[i + k] = synthShape(x[i + k]);
    }
    for (; i < n; ++i)
        out[i] = synthShape(x[i]);
}

// The run built with AVX2 and fused multiply-adds (for processors with both):
// the series fuses, so it only rounds less and the same reach holds.
void synthShapeFma(const float* x, float* out, int n) noexcept;

// Made once for each instruction set the kernels are built for.
template <int Groups>
void synthShapeEntry(const float* x, float* out, int n) noexcept
{
    synthShapeRun(x, out, n);
}
} // namespace synth

} // namespace zv
