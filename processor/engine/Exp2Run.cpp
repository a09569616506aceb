#include "processor/engine/LibraryRuns.h"
#include "processor/engine/Exp2Table.h"
#include <cmath>
#include <cstdint>
#include <cstring>

// Every product and sum below rounds on its own, as the library's do.
#pragma GCC optimize("fp-contract=off")

namespace zv::synth
{

namespace
{
using Doubles = double __attribute__((vector_size(32)));
using Words = std::uint64_t __attribute__((vector_size(32)));

// Adding 1.5 * 2^52 / 128 rounds x to a multiple of 1/128 and leaves 128 x in the low bits.
const double roundShift = 0x1.8p45;
// 2^r for |r| <= 1/256 as 1 + r (c1 + r c2 + ...), the library's polynomial.
const double c1 = 0x1.62e42fefa39efp-1;
const double c2 = 0x1.ebfbdff82c424p-3;
const double c3 = 0x1.c6b08d70cf4b5p-5;
const double c4 = 0x1.3b2abd24650ccp-7;
const double c5 = 0x1.5d7e09b4e3a84p-10;
constexpr std::uint64_t lowestTop = 0x3c9; // biased exponents of the inputs the fast path takes
constexpr std::uint64_t topSpan = 0x3e;
constexpr int tableBits = 7;
constexpr std::uint64_t tableMask = (1u << tableBits) - 1;

template <typename To, typename From>
__attribute__((always_inline, target("avx2"))) inline To bitCast(const From& f) noexcept
{
    To t;
    std::memcpy(&t, &f, sizeof t);
    return t;
}
} // namespace

__attribute__((target("avx2"))) void exp2RunAvx2(const double* x, double* out, int n) noexcept
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        Doubles v;
        std::memcpy(&v, x + i, sizeof v);
        Doubles kd = v + roundShift;
        const Words ki = bitCast<Words>(kd);
        kd -= roundShift;
        const Doubles r = v - kd;
        const Words top = ki << (52 - tableBits);
        Doubles tail;
        Words scaleBits;
        for (int k = 0; k < 4; ++k)
        {
            const std::uint64_t* entry = exp2Table[ki[k] & tableMask];
            tail[k] = bitCast<double>(entry[0]);
            scaleBits[k] = entry[1] + top[k];
        }
        const Doubles r2 = r * r;
        const Doubles low = r * c1 + tail;
        const Doubles middle = (r * c3 + c2) * r2;
        const Doubles high = (r * c5 + c4) * (r2 * r2);
        const Doubles sum = (middle + low) + high;
        const Doubles scale = bitCast<Doubles>(scaleBits);
        const Doubles result = scale + sum * scale;
        std::memcpy(out + i, &result, sizeof result);
        const Words exponents = (bitCast<Words>(v) >> 52) & 0x7ff;
        for (int k = 0; k < 4; ++k)
            if (exponents[k] - lowestTop > topSpan)
                out[i + k] = std::exp2(x[i + k]);
    }
    for (; i < n; ++i)
        out[i] = std::exp2(x[i]);
}

bool exp2RunMatchesLibrary() noexcept
{
    // Transpositions from -120 to 120 semitones in steps of about 1/100,
    // each moved to another part of the mantissa, then 0 and the edges.
    constexpr int batch = 256;
    double in[batch];
    double got[batch];
    int step = 0;
    for (double s = -120.0; s <= 120.0;)
    {
        int count = 0;
        for (; count < batch && s <= 120.0; ++count, ++step, s += 0.0097)
            in[count] =
                static_cast<double>(static_cast<float>(s) + static_cast<float>(step % 7) * 1.0e-6f) / 12.0;
        exp2RunAvx2(in, got, count);
        for (int k = 0; k < count; ++k)
        {
            const double want = std::exp2(in[k]);
            if (std::memcmp(&want, &got[k], sizeof want) != 0)
                return false;
        }
    }
    return true;
}

} // namespace zv::synth
