#pragma once
#include <cstddef>
#include <vector>

namespace zv
{

// One block of stereo signal, sized when the processor is prepared.
struct StereoBus
{
    std::vector<float> left, right;

    void resize(std::size_t n)
    {
        left.assign(n, 0.0f);
        right.assign(n, 0.0f);
    }
    void clear(int n) noexcept;
    int size() const noexcept { return static_cast<int>(left.size()); }
    float* l() noexcept { return left.data(); }
    float* r() noexcept { return right.data(); }
};

} // namespace zv
