#pragma once
#include <cmath>

namespace pm
{

// One period of the raised-cosine (Hann) window, tabled so hundreds of grains
// can be shaped per sample without a cosine each. Linear steps between 2048
// points stay within 1e-6 of the exact curve.
struct HannTable
{
    static constexpr int size = 2048;
    float values[size + 1]{};

    HannTable() noexcept
    {
        constexpr double twoPi = 6.28318530717958647692;
        for (int i = 0; i <= size; ++i)
            values[i] = static_cast<float>(0.5 - 0.5 * std::cos(twoPi * i / size));
    }
};

inline const HannTable hannTable;

// 0.5 - 0.5 cos(2 pi age / length) for 0 <= age < length.
inline float hannWindow(int age, int length) noexcept
{
    const float x = static_cast<float>(age) / static_cast<float>(length) * static_cast<float>(HannTable::size);
    int i = static_cast<int>(x);
    i = i < 0 ? 0 : (i >= HannTable::size ? HannTable::size - 1 : i);
    const float f = x - static_cast<float>(i);
    const float a = hannTable.values[i];
    return a + f * (hannTable.values[i + 1] - a);
}

} // namespace pm
