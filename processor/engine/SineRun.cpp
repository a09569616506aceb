#include "processor/engine/LibraryRuns.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

// Every product and sum below rounds on its own unless written as a fused multiply-add.
#pragma GCC optimize("fp-contract=off")

namespace zv::synth
{

namespace
{
// The reduction's constants: 2^24 * 2 / pi (the quadrant then sits above bit
// 24 of the truncated product) and pi / 2.
const double quadrantScale = 0x1.45f306dc9c883p+23;
const double halfPi = 0x1.921fb54442d18p+0;
// Minimax polynomials on [-pi/4, pi/4]: sine as x + s1 x^3 + (s2 + s3 x^2) x^5,
// cosine as c0 + c1 x^2 + c2 x^4 + (c3 + c4 x^2) x^6.
const double s1 = -0x1.555545995a603p-3;
const double s2 = 0x1.1107605230bc4p-7;
const double s3 = -0x1.994eb3774cf24p-13;
const double c0 = 1.0;
const double c1 = -0x1.ffffffd0c621cp-2;
const double c2 = 0x1.55553e1068f19p-5;
const double c3 = -0x1.6c087e89a359dp-10;
const double c4 = 0x1.99343027bf8c3p-16;
constexpr float fastFrom = 0x1p-12f; // smaller inputs are their own sine to float precision
constexpr float fastBelow = 120.0f;  // larger ones need the long reduction

__attribute__((target("avx2,fma"))) inline __m128 sineFour(__m128 xf) noexcept
{
    const __m256d x = _mm256_cvtps_pd(xf);
    const __m128i truncated = _mm256_cvttpd_epi32(_mm256_mul_pd(x, _mm256_set1_pd(quadrantScale)));
    const __m128i quadrant = _mm_srai_epi32(_mm_add_epi32(truncated, _mm_set1_epi32(1 << 23)), 24);
    const __m256d r = _mm256_fnmadd_pd(_mm256_cvtepi32_pd(quadrant), _mm256_set1_pd(halfPi), x);
    const __m256d r2 = _mm256_mul_pd(r, r);

    // Quadrants 2 and 3 negate; odd quadrants take the cosine.
    const __m256i q = _mm256_cvtepi32_epi64(quadrant);
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256d negate = _mm256_castsi256_pd(
        _mm256_cmpeq_epi64(_mm256_and_si256(q, _mm256_set1_epi64x(2)), _mm256_set1_epi64x(2)));
    const __m256d useCosine = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(q, one), one));
    const __m256d sign = _mm256_blendv_pd(_mm256_set1_pd(1.0), _mm256_set1_pd(-1.0), negate);

    const __m256d a = _mm256_mul_pd(r, sign);
    const __m256d a3 = _mm256_mul_pd(r2, a);
    const __m256d sHigh = _mm256_fmadd_pd(r2, _mm256_set1_pd(s3), _mm256_set1_pd(s2));
    const __m256d a5 = _mm256_mul_pd(a3, r2);
    const __m256d sLow = _mm256_fmadd_pd(a3, _mm256_set1_pd(s1), a);
    const __m256d sine = _mm256_fmadd_pd(sHigh, a5, sLow);

    const __m256d r4 = _mm256_mul_pd(r2, r2);
    const __m256d cLow = _mm256_fmadd_pd(r2, _mm256_set1_pd(c1), _mm256_set1_pd(c0));
    const __m256d cHigh = _mm256_fmadd_pd(r2, _mm256_set1_pd(c4), _mm256_set1_pd(c3));
    const __m256d r6 = _mm256_mul_pd(r2, r4);
    const __m256d cMid = _mm256_fmadd_pd(r4, _mm256_set1_pd(c2), cLow);
    const __m256d cosine = _mm256_mul_pd(_mm256_fmadd_pd(cHigh, r6, cMid), sign);

    return _mm256_cvtpd_ps(_mm256_blendv_pd(sine, cosine, useCosine));
}
} // namespace

__attribute__((target("avx2,fma"))) void sineRunFma(const float* x, float* out, int n) noexcept
{
    const __m128 magnitudeBits = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 from = _mm_set1_ps(fastFrom);
    const __m128 below = _mm_set1_ps(fastBelow);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 xf = _mm_loadu_ps(x + i);
        _mm_storeu_ps(out + i, sineFour(xf));
        const __m128 magnitude = _mm_and_ps(xf, magnitudeBits);
        // Not a number fails both tests, so it goes to the library too.
        const __m128 fast = _mm_and_ps(_mm_cmpge_ps(magnitude, from), _mm_cmplt_ps(magnitude, below));
        const int off = _mm_movemask_ps(fast) ^ 0xf;
        if (off != 0)
            for (int k = 0; k < 4; ++k)
                if ((off >> k & 1) != 0)
                    out[i + k] = std::sin(x[i + k]);
    }
    for (; i < n; ++i)
        out[i] = std::sin(x[i]);
}

bool sineRunFmaMatchesLibrary() noexcept
{
    // Every 2^15th float from 2^-13 to past 9 turns (the click's ninth harmonic), and the edges.
    constexpr std::uint32_t first = 0x39000000u;
    constexpr std::uint32_t last = 0x42700000u;
    constexpr std::uint32_t stride = 1u << 15;
    constexpr int batch = 256;
    float in[batch];
    float got[batch];
    std::uint32_t bits = first;
    while (bits <= last)
    {
        int count = 0;
        for (; count < batch && bits <= last; ++count, bits += stride)
        {
            // Each step lands on another part of the mantissa.
            const std::uint32_t b = bits + static_cast<std::uint32_t>(count) * 7919u;
            std::memcpy(&in[count], &b, sizeof b);
        }
        sineRunFma(in, got, count);
        for (int k = 0; k < count; ++k)
        {
            const float want = std::sin(in[k]);
            if (std::memcmp(&want, &got[k], sizeof want) != 0)
                return false;
        }
    }
    return true;
}

} // namespace zv::synth
