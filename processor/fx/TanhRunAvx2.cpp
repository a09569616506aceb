#include "processor/fx/TanhRun.h"
#include <cmath>
#include <cstdint>
#include <cstring>

// Eight lanes in the AVX2 registers, for processors that have them; reached
// only through bestTanhRun, which asks the processor first.
#pragma GCC push_options
#pragma GCC target("avx2")
// Every product and sum rounds on its own, as in the library.
#pragma GCC optimize("fp-contract=off")
#include "processor/fx/TanhLanes.h"

namespace zarvo
{

namespace
{
using EightFloats = float __attribute__((vector_size(32)));
using EightInts = std::int32_t __attribute__((vector_size(32)));
} // namespace

void tanhRunEight(const float* x, float* out, int n) noexcept
{
    TanhLanes<EightFloats, EightInts>::run(x, out, n);
}

} // namespace zarvo
#pragma GCC pop_options
