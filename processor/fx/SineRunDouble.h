#pragma once

// Runs of the C library's double sine for the stages that fold or shape a
// block with it: four doubles at a time with the library's own steps where
// the processor allows and it gives the same bits, the library one value at
// a time otherwise.
namespace zarvo
{

using SineRunDouble = void (*)(const double* x, double* out, int n) noexcept;

// out[i] = std::sin(x[i]) through the library, one by one.
void sineRunDoubleLibrary(const double* x, double* out, int n) noexcept;

// The same doubles four at a time, for processors with AVX2 and fused
// multiply-adds (only then). On such a processor the library's sine takes,
// below about 2.43 in size, sin and cos of the nearest multiple of 1/128 from
// a table (each a double and its remainder) and corrects them with short
// polynomials of the distance, with fused multiply-adds; below 0.126 a short
// odd polynomial, below 2^-26 x itself. This takes the same steps with the
// same constants and the same fused operations, each lane by itself; larger,
// infinite and not-a-number inputs go to the library one by one.
void sineRunDoubleFour(const double* x, double* out, int n) noexcept;

// Whether a run gives this library's doubles over a spread of inputs across
// every branch of its path; checked once, before a run is chosen.
bool sineRunDoubleMatchesLibrary(SineRunDouble run) noexcept;

// sineRunDoubleFour where the processor has AVX2 and FMA and it matches the
// library here, else sineRunDoubleLibrary. Call it off the audio thread
// (stages take it when they are made).
SineRunDouble bestSineRunDouble() noexcept;

} // namespace zarvo
