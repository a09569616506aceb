// Built with AVX2 (and without fused multiply-adds, so every sum rounds as in
// the SSE build): the sample reads two samples at a time.
#include "processor/engine/LeanRead.h"

namespace zv
{
constexpr LeanReadKernels wideLeanReadKernels = lean::leanKernels<2>();
} // namespace zv
