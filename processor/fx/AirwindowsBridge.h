#pragma once
#include <cmath>
#include <limits>
#include <vector>

namespace zarvo
{

// Runs an Airwindows-style algorithm over two float channels in double
// precision. The algorithm is any callable taking (double** inputs,
// double** outputs, int frames); it is handed the scratch channels as both,
// so it works in place. Its result is blended with the input by `mix`, and a
// non-finite result becomes silence for that sample. The scratch is sized in
// prepare(); a block longer than that passes through untouched.
class AirwindowsBridge
{
public:
    void prepare(int maxBlock);
    int capacity() const noexcept { return static_cast<int>(scratchLeft.size()); }

    template <typename Algorithm>
    void run(float* left, float* right, int n, Algorithm&& algorithm, float mix) noexcept
    {
        if (n <= 0 || n > capacity())
            return;
        float* channels[2] = {left, right};
        double* scratch[2] = {scratchLeft.data(), scratchRight.data()};

        // A non-finite input would stick in the algorithm's filters; it
        // enters as silence instead.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                scratch[c][i] = finiteOrZero(channels[c][i]);

        algorithm(scratch, scratch, n);

        const double wet = mix;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                const double y = toFiniteFloat(scratch[c][i]);
                const double x = finiteOrZero(channels[c][i]);
                channels[c][i] = static_cast<float>(x + wet * (y - x));
            }
    }

private:
    static float finiteOrZero(float v) noexcept { return std::isfinite(v) ? v : 0.0f; }

    // The result as a float, or 0 where it is NaN or beyond the float range
    // (where the conversion would give an infinity).
    static float toFiniteFloat(double v) noexcept
    {
        return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
    }

    std::vector<double> scratchLeft, scratchRight;
};

} // namespace zarvo
