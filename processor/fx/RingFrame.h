#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace pm
{

// Writes one stereo frame into a pair of rings. A non-finite sample is
// remembered as silence so it is never replayed.
inline void recordFrame(std::vector<float>& ringL, std::vector<float>& ringR, std::size_t at, float left,
                        float right) noexcept
{
    ringL[at] = std::isfinite(left) ? left : 0.0f;
    ringR[at] = std::isfinite(right) ? right : 0.0f;
}

} // namespace pm
