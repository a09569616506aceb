#include "processor/fx/airwindows/TapeDust.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include <cmath>

namespace aw
{

namespace
{
struct Shape
{
    double range;  // spread of the random depth
    double offset; // smallest depth
    double fuzz;   // level of the added noise
};

// In the published code the history of past inputs never shifts (its loop
// runs zero times), so the slope is measured against a cell that stays zero
// and only the newest input passes the tap sum, scaled by 1 / depth.
double dustChannel(double x, std::uint32_t& state, bool negative, const Shape& s) noexcept
{
    const double r = drawUnit(state);
    const double depth = r * s.range + s.offset;
    double noise = r * ((1.0 - std::fabs(x)) * s.fuzz);
    if (negative)
        noise = -noise;
    const double tap = (depth > 1.0 ? 1.0 : depth) / depth;
    return noise + x * tap;
}
} // namespace

void TapeDust::reset()
{
    flip = true;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void TapeDust::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    Shape s{};
    const double a = A;
    s.range = a * a * 5.0;
    s.fuzz = s.range * 0.002;
    s.offset = s.range * 0.4 + 1.0;
    const double wet = B;

    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    for (int i = 0; i < sampleFrames; ++i)
    {
        const double dryL = guardTiny(inL[i], fpdL);
        const double dryR = guardTiny(inR[i], fpdR);

        double xL = dustChannel(dryL, fpdL, flip, s);
        double xR = dustChannel(dryR, fpdR, flip, s);
        flip = !flip;

        if (wet < 1.0)
        {
            xL = xL * wet + dryL * (1.0 - wet);
            xR = xR * wet + dryR * (1.0 - wet);
        }

        outL[i] = xL;
        outR[i] = xR;

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
