#pragma once
#include <cstdint>

namespace aw
{

// Moves a record's xorshift noise state (13, 17, 5) on by any number of
// steps at once, so a record that rests through silence resumes with the
// noise a running record would have. One step is linear over the state's
// bits, so n steps are a bit matrix; one is kept for every power of two.
void jumpNoise(std::uint32_t& state, std::uint64_t steps) noexcept;

} // namespace aw
