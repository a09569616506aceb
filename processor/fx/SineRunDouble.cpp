/*
 * Holds the plain one-value-at-a-time sine run and decides which run callers get. The choice asks
 * the processor first, then compares the four-lane run with std::sin bit for bit over a sweep of
 * patterns and the branch edges. One differing result is enough to fall back to the library loop.
 */
#include "processor/fx/SineRunDouble.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace zarvo
{

void sineRunDoubleLibrary(const double* x, double* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::sin(x[i]);
}

bool sineRunDoubleMatchesLibrary(SineRunDouble run) noexcept
{
    // Every 2^46th bit pattern from zero up to 4 (past the last branch of the
    // fast path, so the hand-over to the library is checked too), about 65000
    // of each sign, shifted by a prime so the low bits vary, and the branch
    // edges themselves.
    constexpr std::uint64_t last = 0x4010000000000000ull;
    constexpr std::uint64_t stride = std::uint64_t{1} << 46;
    constexpr int batch = 256;
    double in[batch];
    double got[batch];
    auto matches = [&](int count)
    {
        run(in, got, count);
        for (int k = 0; k < count; ++k)
        {
            const double want = std::sin(in[k]);
            // Comparing bytes tells -0.0 from +0.0, which == would let pass.
            if (std::memcmp(&want, &got[k], sizeof want) != 0)
                return false;
        }
        return true;
    };
    for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63})
    {
        std::uint64_t bits = 0;
        while (bits <= last)
        {
            int count = 0;
            for (; count < batch && bits <= last; ++count, bits += stride)
            {
                // The shift is at most 255 * 1000003, about 2^28, far below the stride of 2^46, so
                // the patterns stay in ascending order.
                const std::uint64_t b =
                    (bits + static_cast<std::uint64_t>(count) * std::uint64_t{1000003}) | sign;
                std::memcpy(&in[count], &b, sizeof b);
            }
            if (!matches(count))
                return false;
        }
        int count = 0;
        for (const std::uint64_t high : {0x3e500000u, 0x3fc020c4u, 0x3feb6000u, 0x400368fdu})
            for (const std::int64_t step : {-2, -1, 0, 1})
                in[count++] = [&]
                {
                    // A step of -2 wraps as unsigned and so lands two patterns below the edge.
                    const std::uint64_t b = ((high << 32) + static_cast<std::uint64_t>(step)) | sign;
                    double d;
                    std::memcpy(&d, &b, sizeof b);
                    return d;
                }();
        if (!matches(count))
            return false;
    }
    return true;
}

SineRunDouble bestSineRunDouble() noexcept
{
    static const SineRunDouble best = []
    {
        __builtin_cpu_init();
        // The order matters: the match check executes the four-lane code, so it may run only after
        // both processor features are confirmed.
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
            sineRunDoubleMatchesLibrary(&sineRunDoubleFour))
            return &sineRunDoubleFour;
        return &sineRunDoubleLibrary;
    }();
    return best;
}

} // namespace zarvo
