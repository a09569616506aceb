// Built with AVX2 and fused multiply-adds: the 808's saturation with the
// exponential's series in multiply-adds.
#include "processor/engine/SynthShape.h"

namespace zv::synth
{

void synthShapeFma(const float* x, float* out, int n) noexcept
{
    synthShapeRun(x, out, n);
}

} // namespace zv::synth
