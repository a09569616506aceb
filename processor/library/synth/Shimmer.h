#pragma once

#include "processor/library/synth/Dsp.h"

#include <vector>

namespace zarvo::synth
{

// A shimmering swell: a stack of sine partials, each with its own slow tremolo, over a breath
// of airy noise; fades in and out.
struct ShimmerVoicing
{
    double rootHz = 440.0;
    std::vector<double> ratios{1.0, 1.5, 2.0, 3.0, 4.0};
    double tremoloHz = 6.0;
    double air = 0.15;
    double riseSeconds = 0.35;
    double lengthSeconds = 1.5;
};

Audio renderShimmer(const ShimmerVoicing& voicing, uint32_t seed);

} // namespace zarvo::synth
