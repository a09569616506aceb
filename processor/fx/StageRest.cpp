/*
 * Tests a stereo block for exact silence by its sample bits and measures its peak, with no state
 * kept between calls.
 */
#include "processor/fx/StageRest.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zarvo
{

namespace
{
constexpr std::uint32_t magnitudeBits = 0x7fffffffu;

std::uint32_t magnitudeOr(const float* x, int n) noexcept
{
    std::uint32_t bits = 0;
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t b;
        std::memcpy(&b, x + i, sizeof b);
        // Clearing the sign makes -0.0 (0x80000000) count as zero, while even the smallest
        // denormal leaves a bit set.
        bits |= b & magnitudeBits;
    }
    return bits;
}
} // namespace

bool isSilent(const float* left, const float* right, int n) noexcept
{
    return (magnitudeOr(left, n) | magnitudeOr(right, n)) == 0;
}

float peakOf(const float* left, const float* right, int n) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

} // namespace zarvo
