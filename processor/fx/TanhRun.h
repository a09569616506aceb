#pragma once

// Runs of the C library's single-precision tanh for the stages that shape
// whole blocks with it (the tape drive, the delay's feedback, the master's
// ceiling): four floats at a time with the library's own steps where it
// gives the same bits (eight where the processor allows), the library one
// value at a time otherwise.
namespace zarvo
{

using TanhRun = void (*)(const float* x, float* out, int n) noexcept;

// out[i] = std::tanh(x[i]) through the library, one by one.
void tanhRunLibrary(const float* x, float* out, int n) noexcept;

// The same floats four at a time. The library's tanh takes e^(2|x|) - 1 from
// its own expm1 (a split of the argument into k ln 2 and a remainder, a short
// rational approximation and k added to the exponent, in float) and finishes
// with one division; this takes the same float steps with the same constants,
// each lane by itself, so each lane rounds as the library's does. Below 2^-55
// it is x (1 + x) and from 22 on +-1, as in the library; infinite and
// not-a-number inputs go to the library one by one.
void tanhRunFour(const float* x, float* out, int n) noexcept;

// The same floats eight at a time, for processors with AVX2 (only then).
void tanhRunEight(const float* x, float* out, int n) noexcept;

// Whether a run gives this library's floats over a spread of inputs across
// every branch of its path; checked once, before a run is chosen.
bool tanhRunMatchesLibrary(TanhRun run) noexcept;

// tanhRunEight where the processor has AVX2 and it matches the library here,
// else tanhRunFour where that matches, else tanhRunLibrary. Call it off the
// audio thread (stages take it when they are made).
TanhRun bestTanhRun() noexcept;

} // namespace zarvo
