#pragma once

namespace aw
{

// Two doubles processed together (left and right, or mid and side): the
// compiler keeps them in one SIMD register, and each lane is computed
// exactly as its scalar expression would be.
using TwoLanes = double __attribute__((vector_size(16)));

} // namespace aw
