#include "processor/fx/TanhRun.h"
#include "processor/fx/TanhLanes.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

// Every product and sum below rounds on its own, as in the library.
#pragma GCC optimize("fp-contract=off")

namespace zarvo
{

namespace
{
using FourFloats = float __attribute__((vector_size(16)));
using FourInts = std::int32_t __attribute__((vector_size(16)));
} // namespace

void tanhRunLibrary(const float* x, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = std::tanh(x[i]);
}

void tanhRunFour(const float* x, float* out, int n) noexcept
{
    TanhLanes<FourFloats, FourInts>::run(x, out, n);
}

bool tanhRunMatchesLibrary(TanhRun run) noexcept
{
    // Every 2^16th float up to past 22, both signs, each step on another part
    // of the mantissa; every branch of the library's steps falls in this.
    constexpr std::uint32_t last = 0x41c00000u;
    constexpr std::uint32_t stride = 1u << 16;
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
            run(in, got, count);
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
    static const TanhRun best = []
    {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2") && tanhRunMatchesLibrary(&tanhRunEight))
            return &tanhRunEight;
        return tanhRunMatchesLibrary(&tanhRunFour) ? &tanhRunFour : &tanhRunLibrary;
    }();
    return best;
}

} // namespace zarvo
