#pragma once

namespace zv::synth
{

// std::sin of n floats into out, one by one through the library.
void sineRunLibrary(const float* x, float* out, int n) noexcept;

// The same floats four at a time, for processors with AVX2 and fused
// multiply-adds. The C library picks its own single-precision sine on such a
// processor: a reduction by multiples of pi / 2 and short sine and cosine
// polynomials in double, with fused multiply-adds. This takes the same steps
// with the same constants, so each lane rounds exactly as the library's does;
// inputs off that path (below 2^-12, from 120 on, not finite) go to the
// library one by one.
void sineRunFma(const float* x, float* out, int n) noexcept;

// Whether sineRunFma gives this library's floats, over a spread of inputs the
// 808 makes; checked once, before the wide kernels are chosen.
bool sineRunFmaMatchesLibrary() noexcept;

} // namespace zv::synth
