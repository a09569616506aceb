#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The library's single-precision tanh over N lanes at once, in the compiler's
// vector types, so one body serves the four-lane build and the eight-lane one.
// Every step is one float operation of the library's, in its order, on each
// lane by itself; a lane takes the result of its own branch. Included by the
// files that build a width; internal to each of them.
namespace zarvo
{
namespace
{

template <std::size_t Bytes>
struct UnsignedLanes;
template <>
struct UnsignedLanes<16>
{
    using type = std::uint32_t __attribute__((vector_size(16)));
};
template <>
struct UnsignedLanes<32>
{
    using type = std::uint32_t __attribute__((vector_size(32)));
};

// F: the compiler's vector of floats of the width; I: its vector of 32-bit integers.
template <typename F, typename I>
struct TanhLanes
{
    static constexpr std::size_t lanes = sizeof(F) / sizeof(float);
    static constexpr int N = static_cast<int>(lanes);

    static F splat(float x) noexcept { return F{} + x; }
    static I splat(std::int32_t x) noexcept { return I{} + x; }
    static F ofBits(std::uint32_t bits) noexcept
    {
        return reinterpret_cast<F>(splat(static_cast<std::int32_t>(bits)));
    }
    static I bits(F x) noexcept { return reinterpret_cast<I>(x); }
    static F floats(I x) noexcept { return reinterpret_cast<F>(x); }
    static F choose(I mask, F a, F b) noexcept { return floats((mask & bits(a)) | (~mask & bits(b))); }
    static I choose(I mask, I a, I b) noexcept { return (mask & a) | (~mask & b); }
    // Integer steps on the bits wrap (lanes on another branch may hold any
    // value), so they are taken on unsigned lanes, where wrapping is defined.
    using U = typename UnsignedLanes<sizeof(I)>::type;
    static I wrapAdd(I a, I b) noexcept
    {
        return reinterpret_cast<I>(reinterpret_cast<U>(a) + reinterpret_cast<U>(b));
    }
    static I wrapSub(I a, I b) noexcept
    {
        return reinterpret_cast<I>(reinterpret_cast<U>(a) - reinterpret_cast<U>(b));
    }
    static I exponentBits(I k) noexcept { return reinterpret_cast<I>(reinterpret_cast<U>(k) << 23); }
    static F addToExponent(F y, I shiftedK) noexcept { return floats(wrapAdd(bits(y), shiftedK)); }

    // The library's expm1 for |a| below 88.
    static F expm1(F a) noexcept
    {
        // The constants by their bits: ln 2 in a part whose products with
        // small integers are exact and the rest, 1 / ln 2, and the scaled
        // coefficients of the rational approximation.
        const F ln2High = ofBits(0x3f317180u);
        const F ln2Low = ofBits(0x3717f7d1u);
        const F invLn2 = ofBits(0x3fb8aa3bu);
        const F q1 = ofBits(0xbd088889u);
        const F q2 = ofBits(0x3ad00d01u);
        const F q3 = ofBits(0xb8a670cdu);
        const F q4 = ofBits(0x36867e54u);
        const F q5 = ofBits(0xb457edbbu);
        const F one = splat(1.0f);
        const F half = splat(0.5f);

        const I size = bits(a) & 0x7fffffff;
        const I negative = bits(a) >> 31;
        // a = k ln 2 + (hi - lo): k +-1 from ln 2 / 2 to 1.5 ln 2, the nearest integer beyond.
        const I reduce = size > 0x3eb17218;
        const I near = size < 0x3f851592;
        const F product = invLn2 * a;
        const I kFar = __builtin_convertvector(product + choose(negative, splat(-0.5f), half), I);
        const I k = reduce & choose(near, negative | 1, kFar);
        const F kf = __builtin_convertvector(k, F);
        const F hi = choose(reduce, a - kf * ln2High, a);
        const F lo = floats(reduce & bits(kf * ln2Low));
        const F x = hi - lo;
        const F c = (hi - x) - lo;

        const F hfx = half * x;
        const F hxs = x * hfx;
        const F r1 = one + hxs * (q1 + hxs * (q2 + hxs * (q3 + hxs * (q4 + hxs * q5))));
        const F t = splat(3.0f) - r1 * hfx;
        const F e = hxs * ((r1 - t) / (splat(6.0f) - x * t));

        // k = 0, and below 2^-25 a itself.
        const F atZero = choose(size < 0x33000000, a, x - (x * e - hxs));
        const F f = (x * (e - c) - c) - hxs;
        const F atMinusOne = half * (x - f) - half;
        const F atOne = choose(x < -0.25f, splat(-2.0f) * (f - (x + half)), one + splat(2.0f) * (x - f));
        // Other k: 2^k times (1 - 2^-k) + x - f, in one of three roundings.
        const I shiftedK = exponentBits(k);
        const F inverse = floats(exponentBits(wrapSub(splat(127), k)));
        const F outer = addToExponent(one - (f - x), shiftedK) - one;
        const F low = addToExponent((one - inverse) - (f - x), shiftedK);
        const F high = addToExponent((x - (f + inverse)) + one, shiftedK);

        F r = choose(k < 23, low, high);
        r = choose((k < -1) | (k > 56), outer, r);
        r = choose(k == 1, atOne, r);
        r = choose(k == -1, atMinusOne, r);
        return choose(k == 0, atZero, r);
    }

    // The library's tanh of N finite floats.
    static F tanh(F v) noexcept
    {
        const F one = splat(1.0f);
        const F two = splat(2.0f);
        const I sign = bits(v) & static_cast<std::int32_t>(0x80000000u);
        const I size = bits(v) & 0x7fffffff;
        const F magnitude = floats(size);

        // From 1 on, 1 - 2 / (e^(2|x|) - 1 + 2); below, -(e^(-2|x|) - 1) / (e^(-2|x|) - 1 + 2).
        const I large = size >= 0x3f800000;
        const F t = expm1(choose(large, two * magnitude, splat(-2.0f) * magnitude));
        const F quotient =
            choose(large, two, floats(bits(t) ^ static_cast<std::int32_t>(0x80000000u))) / (t + two);
        F z = choose(large, one - quotient, quotient);
        z = choose(size >= 0x41b00000, one, z); // +-1 from 22 on
        z = floats(bits(z) | sign);
        // Below 2^-55, x (1 + x).
        return choose(size < 0x24000000, v * (one + v), z);
    }

    // Whether any lane is infinite or not a number.
    static bool anyOffPath(F v) noexcept
    {
        const I off = (bits(v) & 0x7fffffff) >= 0x7f800000;
        std::int32_t any = 0;
        for (int k = 0; k < N; ++k)
            any |= off[k];
        return any != 0;
    }

    static F load(const float* x) noexcept
    {
        F v;
        std::memcpy(&v, x, sizeof v);
        return v;
    }

    // n values from x into out (which may be x itself).
    static void run(const float* x, float* out, int n) noexcept
    {
        int i = 0;
        for (; i + N <= n; i += N)
        {
            const F v = load(x + i);
            const F y = tanh(v);
            if (anyOffPath(v))
                for (int k = 0; k < N; ++k)
                    out[i + k] = (bits(v)[k] & 0x7fffffff) >= 0x7f800000 ? std::tanh(v[k]) : y[k];
            else
                std::memcpy(out + i, &y, sizeof y);
        }
        if (i < n)
        {
            float last[lanes] = {};
            std::memcpy(last, x + i, sizeof(float) * static_cast<std::size_t>(n - i));
            run(last, last, N);
            std::memcpy(out + i, last, sizeof(float) * static_cast<std::size_t>(n - i));
        }
    }
};

} // namespace
} // namespace zarvo
