#pragma once
#include <cmath>

// Runs of the C library's sine and exp2 for the 808: the library one value at
// a time, and four at a time in the library's own steps where the processor
// allows, with the same bits.
namespace zv::synth
{

// f of n values into out, one by one through the library.
template <typename T, T (*f)(T)>
void libraryRun(const T* x, T* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = f(x[i]);
}

inline float librarySine(float x) noexcept
{
    return std::sin(x);
}

inline double libraryExp2(double x) noexcept
{
    return std::exp2(x);
}

inline constexpr auto sineRunLibrary = &libraryRun<float, librarySine>;
inline constexpr auto exp2RunLibrary = &libraryRun<double, libraryExp2>;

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

// The same doubles four at a time, for processors with AVX2. The C library's
// exp2 splits x into k / 128 and a remainder r, takes 2^(k/128) from a table
// (a double and its remainder) and 2^r from a short polynomial, all in plain
// products and sums; this takes the same steps with the same constants, so
// every lane rounds exactly as the library's does. Inputs off that path (below
// 2^-54 in size, from 512 on, not finite) go to the library one by one.
void exp2RunAvx2(const double* x, double* out, int n) noexcept;

// Whether exp2RunAvx2 gives this library's doubles over a spread of the
// transpositions a voice can have; checked once, before the wide kernels are chosen.
bool exp2RunMatchesLibrary() noexcept;

} // namespace zv::synth
