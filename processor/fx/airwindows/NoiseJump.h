#pragma once
#include <cstdint>

namespace aw
{

// Moves a record's xorshift noise state (13, 17, 5) on by any number of
// steps at once, so a record that rests through silence resumes with the
// noise a running record would have. One step is linear over the state's
// bits, so n steps are a bit matrix; one is kept for every power of two.
void jumpNoise(std::uint32_t& state, std::uint64_t steps) noexcept;

// Both channels' noise states on by `frames` samples (none for frames <= 0).
void jumpNoise(std::uint32_t& left, std::uint32_t& right, int frames) noexcept;

// The same, with a flag that flips every sample.
void jumpNoiseAndFlip(std::uint32_t& left, std::uint32_t& right, bool& flip, int frames) noexcept;

} // namespace aw
