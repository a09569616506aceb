#include "processor/fx/TanhRun.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <initializer_list>

// Every product and sum below rounds on its own, as in the library.
#pragma GCC optimize("fp-contract=off")

namespace zarvo
{

namespace
{
// The library's expm1 constants, by their bits: ln 2 split in a part whose
// products with small integers are exact and the rest, 1 / ln 2, and the
// scaled coefficients of its rational approximation.
constexpr std::uint32_t ln2HighBits = 0x3f317180u;
constexpr std::uint32_t ln2LowBits = 0x3717f7d1u;
constexpr std::uint32_t invLn2Bits = 0x3fb8aa3bu;
constexpr std::uint32_t q1Bits = 0xbd088889u;
constexpr std::uint32_t q2Bits = 0x3ad00d01u;
constexpr std::uint32_t q3Bits = 0xb8a670cdu;
constexpr std::uint32_t q4Bits = 0x36867e54u;
constexpr std::uint32_t q5Bits = 0xb457edbbu;
// Sizes (as bits of |x|) where the library changes its steps.
constexpr int halfLn2 = 0x3eb17218;       // expm1: no reduction up to here
constexpr int oneAndHalfLn2 = 0x3f851592; // expm1: k is +-1 below this
constexpr int expm1Tiny = 0x33000000;     // expm1: x itself below 2^-25
constexpr int tanhTiny = 0x24000000;      // tanh: x (1 + x) below 2^-55
constexpr int tanhOne = 0x3f800000;       // tanh: from 1 on through e^(2|x|)
constexpr int tanhFlat = 0x41b00000;      // tanh: +-1 from 22 on
constexpr int notFinite = 0x7f800000;

inline __m128 bitsVector(std::uint32_t bits) noexcept
{
    return _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(bits)));
}

// mask ? a : b, lane by lane, for a mask of all ones or all zeros.
inline __m128 choose(__m128i mask, __m128 a, __m128 b) noexcept
{
    const __m128 m = _mm_castsi128_ps(mask);
    return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b));
}

inline __m128i choose(__m128i mask, __m128i a, __m128i b) noexcept
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128 addToExponent(__m128 y, __m128i shiftedK) noexcept
{
    return _mm_castsi128_ps(_mm_add_epi32(_mm_castps_si128(y), shiftedK));
}

// The library's expm1 for |a| below 88, each branch worked out for all four
// lanes and the lane's own branch kept.
inline __m128 expm1Four(__m128 a) noexcept
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i bits = _mm_castps_si128(a);
    const __m128i size = _mm_and_si128(bits, _mm_set1_epi32(0x7fffffff));
    const __m128i negative = _mm_srai_epi32(bits, 31);

    // a = k ln 2 + (hi - lo), with k +-1 near ln 2 and the nearest integer beyond.
    const __m128i reduce = _mm_cmpgt_epi32(size, _mm_set1_epi32(halfLn2));
    const __m128i near = _mm_cmplt_epi32(size, _mm_set1_epi32(oneAndHalfLn2));
    const __m128 towardsK = choose(negative, _mm_set1_ps(-0.5f), half);
    const __m128i kFar = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(bitsVector(invLn2Bits), a), towardsK));
    const __m128i kNear = _mm_or_si128(negative, _mm_set1_epi32(1));
    const __m128i k = _mm_and_si128(reduce, choose(near, kNear, kFar));
    const __m128 kf = _mm_cvtepi32_ps(k);
    const __m128 hi = choose(reduce, _mm_sub_ps(a, _mm_mul_ps(kf, bitsVector(ln2HighBits))), a);
    const __m128 lo = _mm_and_ps(_mm_castsi128_ps(reduce), _mm_mul_ps(kf, bitsVector(ln2LowBits)));
    const __m128 x = _mm_sub_ps(hi, lo);
    const __m128 c = _mm_sub_ps(_mm_sub_ps(hi, x), lo);

    const __m128 hfx = _mm_mul_ps(half, x);
    const __m128 hxs = _mm_mul_ps(x, hfx);
    __m128 r1 = _mm_add_ps(bitsVector(q4Bits), _mm_mul_ps(hxs, bitsVector(q5Bits)));
    r1 = _mm_add_ps(bitsVector(q3Bits), _mm_mul_ps(hxs, r1));
    r1 = _mm_add_ps(bitsVector(q2Bits), _mm_mul_ps(hxs, r1));
    r1 = _mm_add_ps(bitsVector(q1Bits), _mm_mul_ps(hxs, r1));
    r1 = _mm_add_ps(one, _mm_mul_ps(hxs, r1));
    const __m128 t = _mm_sub_ps(_mm_set1_ps(3.0f), _mm_mul_ps(r1, hfx));
    const __m128 e =
        _mm_mul_ps(hxs, _mm_div_ps(_mm_sub_ps(r1, t), _mm_sub_ps(_mm_set1_ps(6.0f), _mm_mul_ps(x, t))));

    // k = 0 (and below 2^-25, a itself).
    const __m128i tiny = _mm_cmplt_epi32(size, _mm_set1_epi32(expm1Tiny));
    const __m128 atZero = choose(tiny, a, _mm_sub_ps(x, _mm_sub_ps(_mm_mul_ps(x, e), hxs)));

    const __m128 f = _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(x, _mm_sub_ps(e, c)), c), hxs);
    const __m128 xMinusF = _mm_sub_ps(x, f);
    // k = -1.
    const __m128 atMinusOne = _mm_sub_ps(_mm_mul_ps(half, xMinusF), half);
    // k = 1.
    const __m128 belowQuarter = _mm_cmplt_ps(x, _mm_set1_ps(-0.25f));
    const __m128 atOne = choose(_mm_castps_si128(belowQuarter),
                                _mm_mul_ps(_mm_set1_ps(-2.0f), _mm_sub_ps(f, _mm_add_ps(x, half))),
                                _mm_add_ps(one, _mm_mul_ps(_mm_set1_ps(2.0f), xMinusF)));
    // Other k: 2^k times (1 - 2^-k) + x - f in one of three roundings.
    const __m128i shiftedK = _mm_slli_epi32(k, 23);
    const __m128 fMinusX = _mm_sub_ps(f, x);
    const __m128 outer = _mm_sub_ps(addToExponent(_mm_sub_ps(one, fMinusX), shiftedK), one);
    const __m128 inverse = _mm_castsi128_ps(_mm_slli_epi32(_mm_sub_epi32(_mm_set1_epi32(127), k), 23));
    const __m128 low = addToExponent(_mm_sub_ps(_mm_sub_ps(one, inverse), fMinusX), shiftedK);
    const __m128 high = addToExponent(_mm_add_ps(_mm_sub_ps(x, _mm_add_ps(f, inverse)), one), shiftedK);

    const __m128i isZero = _mm_cmpeq_epi32(k, _mm_setzero_si128());
    const __m128i isMinusOne = _mm_cmpeq_epi32(k, _mm_set1_epi32(-1));
    const __m128i isOne = _mm_cmpeq_epi32(k, _mm_set1_epi32(1));
    const __m128i isOuter =
        _mm_or_si128(_mm_cmplt_epi32(k, _mm_set1_epi32(-1)), _mm_cmpgt_epi32(k, _mm_set1_epi32(56)));
    const __m128i isLow = _mm_cmplt_epi32(k, _mm_set1_epi32(23));
    __m128 r = choose(isLow, low, high);
    r = choose(isOuter, outer, r);
    r = choose(isOne, atOne, r);
    r = choose(isMinusOne, atMinusOne, r);
    return choose(isZero, atZero, r);
}

// The library's tanh of four finite floats.
inline __m128 tanhFour(__m128 v) noexcept
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 signBit = bitsVector(0x80000000u);
    const __m128 magnitude = _mm_andnot_ps(signBit, v);
    const __m128i size = _mm_castps_si128(magnitude);

    const __m128i large = _mm_cmpgt_epi32(size, _mm_set1_epi32(tanhOne - 1));
    const __m128 argument =
        choose(large, _mm_mul_ps(two, magnitude), _mm_mul_ps(_mm_set1_ps(-2.0f), magnitude));
    const __m128 t = expm1Four(argument);
    const __m128 tPlusTwo = _mm_add_ps(t, two);
    const __m128 fromLarge = _mm_sub_ps(one, _mm_div_ps(two, tPlusTwo));
    const __m128 fromSmall = _mm_div_ps(_mm_xor_ps(t, signBit), tPlusTwo);
    __m128 z = choose(large, fromLarge, fromSmall);
    z = choose(_mm_cmpgt_epi32(size, _mm_set1_epi32(tanhFlat - 1)), one, z);
    z = _mm_or_ps(z, _mm_and_ps(v, signBit));
    // Below 2^-55 the library gives x (1 + x), sign and all.
    const __m128i tiny = _mm_cmplt_epi32(size, _mm_set1_epi32(tanhTiny));
    return choose(tiny, _mm_mul_ps(v, _mm_add_ps(one, v)), z);
}

// Lanes whose size is infinite or not a number, as a bit mask.
inline int offPath(__m128 v) noexcept
{
    const __m128i size = _mm_and_si128(_mm_castps_si128(v), _mm_set1_epi32(0x7fffffff));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(size, _mm_set1_epi32(notFinite - 1))));
}
} // namespace

void tanhRunLibrary(const float* x, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::tanh(x[i]);
}

void tanhRunFour(const float* x, float* out, int n) noexcept
{
    // out may be x itself: lanes off the path are taken from a copy of the input.
    alignas(16) float in[4];
    alignas(16) float got[4];
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 v = _mm_loadu_ps(x + i);
        const int off = offPath(v);
        if (off == 0)
        {
            _mm_storeu_ps(out + i, tanhFour(v));
            continue;
        }
        _mm_store_ps(in, v);
        _mm_store_ps(got, tanhFour(v));
        for (int k = 0; k < 4; ++k)
            out[i + k] = (off >> k & 1) != 0 ? std::tanh(in[k]) : got[k];
    }
    if (i < n)
    {
        const int rest = n - i;
        _mm_store_ps(in, _mm_setzero_ps());
        std::memcpy(in, x + i, sizeof(float) * static_cast<std::size_t>(rest));
        const __m128 v = _mm_load_ps(in);
        _mm_store_ps(got, tanhFour(v));
        const int off = offPath(v);
        for (int k = 0; k < rest; ++k)
            out[i + k] = (off >> k & 1) != 0 ? std::tanh(in[k]) : got[k];
    }
}

bool tanhRunFourMatchesLibrary() noexcept
{
    // Every 2^14th float up to past 22, both signs, each step on another part
    // of the mantissa; every branch of the library's steps falls in this.
    constexpr std::uint32_t last = 0x41c00000u;
    constexpr std::uint32_t stride = 1u << 14;
    constexpr int batch = 256;
    float in[batch];
    float got[batch];
    for (const std::uint32_t sign : {0u, 0x80000000u})
    {
        std::uint32_t bits = 0;
        while (bits <= last)
        {
            int count = 0;
            for (; count < batch && bits <= last; ++count, bits += stride)
            {
                const std::uint32_t b = (bits + static_cast<std::uint32_t>(count) * 7919u) | sign;
                std::memcpy(&in[count], &b, sizeof b);
            }
            tanhRunFour(in, got, count);
            for (int k = 0; k < count; ++k)
            {
                const float want = std::tanh(in[k]);
                if (std::memcmp(&want, &got[k], sizeof want) != 0)
                    return false;
            }
        }
    }
    return true;
}

TanhRun bestTanhRun() noexcept
{
    static const TanhRun best = tanhRunFourMatchesLibrary() ? &tanhRunFour : &tanhRunLibrary;
    return best;
}

} // namespace zarvo
