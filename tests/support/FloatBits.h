#pragma once
#include <cstdint>
#include <cstring>

namespace testbits
{
// A float's bit pattern and back, for comparisons bit for bit.
inline std::uint32_t bitsOf(float x)
{
    std::uint32_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float fromBits(std::uint32_t b)
{
    float x = 0.0f;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
} // namespace testbits
