#include "processor/fx/airwindows/ToVinyl4.h"
#include "processor/fx/airwindows/HighPassRun.h"
#include "processor/fx/airwindows/RecordNoise.h"
#include "processor/fx/airwindows/TwoLanes.h"
#include <cmath>

namespace aw
{

namespace
{
constexpr double cutoffScale = 50000.0;
constexpr double resonance = 0.992; // each stage's coefficient is the previous one times this
constexpr int stages = ToVinyl4::highPassStages;
constexpr int taps = ToVinyl4::wearTaps;

struct Cascade
{
    double amount[stages];
    double keep[stages];
};

void makeCascade(Cascade& c, float control, double overallScale) noexcept
{
    // The square is taken in single precision, as the published code does.
    const double cutoff = static_cast<double>(control * control) * 290.0 + 10.0;
    double amount = cutoff / cutoffScale;
    amount /= overallScale;
    for (int i = 0; i < stages; ++i)
    {
        amount *= resonance;
        c.amount[i] = amount;
        c.keep[i] = 1.0 - amount;
    }
}

// A moving average over up to ten taps whose length (with a fractional last
// tap) is the given span, normalised by the span.
void makeWear(double (&weights)[taps], double span) noexcept
{
    double gain = span;
    for (double& w : weights)
    {
        if (gain > 1.0)
        {
            w = 1.0;
            gain -= 1.0;
        }
        else
        {
            w = gain;
            gain = 0.0;
        }
    }
    const double norm = span < 1.0 ? 1.0 : span;
    for (double& w : weights)
        w /= norm;
}

// Slope sense of one channel: how sharply the last three inputs bend,
// held at the strongest of the last three readings. Returns the blend
// between the raw and the three-point smoothed input.
double senseChannel(ToVinyl4::Sense& s, double x, double intensity, double& smooth) noexcept
{
    s.s3 = s.s2;
    s.s2 = s.s1;
    s.s1 = x;
    smooth = (s.s3 + s.s2 + s.s1) / 3.0;
    const double m1 = (s.s1 - s.s2) * ((s.s1 - s.s2) / 1.3);
    const double m2 = (s.s2 - s.s3) * ((s.s1 - s.s2) / 1.3);
    double sense = intensity * intensity * std::fabs(m1 - m2);
    s.o3 = s.o2;
    s.o2 = s.o1;
    s.o1 = sense;
    if (s.o2 > sense)
        sense = s.o2;
    if (s.o3 > sense)
        sense = s.o3;
    return sense;
}

constexpr int chunk = 64; // frames per pass; the passes keep their values on the stack

// Runs the high-pass on copies of the mid and side signals and leaves in
// them what it removes. The cascade never feeds back, so it runs as its own
// pass over a chunk, mid and side side by side.
void highPassCorrections(ToVinyl4::Band& mid, ToVinyl4::Band& side, const Cascade& cm, const Cascade& cs,
                         double* midIn, double* sideIn, int n) noexcept
{
    static_assert(stages == 26, "the run covers every stage");
    TwoLanes temp[chunk];
    for (int i = 0; i < n; ++i)
        temp[i] = TwoLanes{midIn[i], sideIn[i]};
    TwoLanes keep[stages];
    TwoLanes amount[stages];
    for (int k = 0; k < stages; ++k)
    {
        keep[k] = TwoLanes{cm.keep[k], cs.keep[k]};
        amount[k] = TwoLanes{cm.amount[k], cs.amount[k]};
    }
    highPassRun26(mid.highPass, side.highPass, keep, amount, temp, nullptr, n);
    for (int i = 0; i < n; ++i)
    {
        midIn[i] -= temp[i][0];
        sideIn[i] -= temp[i][1];
    }
}

// One groove-wear pass over a chunk: the weighted average of the last ten
// slopes of y, and what it takes away from the newest slope. The pass has no
// feedback, so it runs across the chunk; each frame's sum is taken in the
// same order as frame by frame. `history` holds the last slopes, newest
// first; `prev` the last input.
void wearPass(double (&history)[taps], double& prev, const double (&weights)[taps], const double* y,
              double* taken, int n) noexcept
{
    constexpr int older = taps - 1;
    double slopes[older + chunk];
    for (int j = 0; j < older; ++j)
        slopes[j] = history[older - 1 - j];
    slopes[older] = y[0] - prev;
    for (int i = 1; i < n; ++i)
        slopes[older + i] = y[i] - y[i - 1];
    prev = y[n - 1];

    for (int i = 0; i < n; ++i)
    {
        const double slope = slopes[older + i];
        double averaged = slope * weights[0];
        for (int k = 1; k < taps; ++k)
            averaged += slopes[older + i - k] * weights[k];
        taken[i] = slope - averaged;
    }
    for (int k = 0; k < taps; ++k)
        history[k] = slopes[older + n - 1 - k];
}

// Both wear passes on one high-passed path. The second pass reads the
// signal after the first one and only adds its correction; its own output
// is not passed on. `correction` enters holding the high-pass part.
void wearPasses(ToVinyl4::Band& b, const double (&weights)[taps], const double* x, double* correction,
                int n) noexcept
{
    double y[chunk], taken[chunk];
    for (int i = 0; i < n; ++i)
        y[i] = x[i] - correction[i];
    wearPass(b.wearA, b.prevA, weights, y, taken, n);
    for (int i = 0; i < n; ++i)
    {
        correction[i] += taken[i];
        y[i] -= taken[i];
    }
    wearPass(b.wearB, b.prevB, weights, y, taken, n);
    for (int i = 0; i < n; ++i)
        correction[i] += taken[i];
}

double smoothOutput(ToVinyl4::Sense& s, double x, double sense) noexcept
{
    const double y = s.lastOut * sense + x * (1.0 - sense);
    s.lastOut = x;
    return y;
}
} // namespace

void ToVinyl4::reset()
{
    mid = Band{};
    side = Band{};
    senseL = Sense{};
    senseR = Sense{};
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void ToVinyl4::process(double** inputs, double** outputs, int sampleFrames) noexcept
{
    const double overallScale = sampleRate / 44100.0;
    Cascade midCascade{};
    Cascade sideCascade{};
    makeCascade(midCascade, A, overallScale);
    makeCascade(sideCascade, B, overallScale);
    const double c = C;
    const double intensity = c * c * c * (32.0 / overallScale);
    double midWear[taps];
    double sideWear[taps];
    makeWear(midWear, D * 9.0 + 1.0);
    makeWear(sideWear, D * 4.5 + 1.0);

    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    for (int start = 0; start < sampleFrames; start += chunk)
    {
        const int n = sampleFrames - start < chunk ? sampleFrames - start : chunk;
        double midIn[chunk], sideIn[chunk];
        double midTaken[chunk], sideTaken[chunk];
        double senseLeft[chunk], senseRight[chunk];

        // Slope sense and de-essing, frame by frame, into mid and side.
        for (int i = 0; i < n; ++i)
        {
            double xL = guardTiny(inL[start + i], fpdL);
            double xR = guardTiny(inR[start + i], fpdR);

            double smoothL = 0.0;
            double smoothR = 0.0;
            double sL = senseChannel(senseL, xL, intensity, smoothL);
            double sR = senseChannel(senseR, xR, intensity, smoothR);
            if (sL > 1.0)
                sL = 1.0;
            if (sR > 1.0)
                sR = 1.0;
            xL = xL * (1.0 - sL) + smoothL * sL;
            xR = xR * (1.0 - sR) + smoothR * sR;
            senseLeft[i] = sL;
            senseRight[i] = sR;

            midIn[i] = midTaken[i] = xL + xR;
            sideIn[i] = sideTaken[i] = xL - xR;

            advanceNoise(fpdL);
            advanceNoise(fpdR);
        }

        highPassCorrections(mid, side, midCascade, sideCascade, midTaken, sideTaken, n);
        wearPasses(mid, midWear, midIn, midTaken, n);
        wearPasses(side, sideWear, sideIn, sideTaken, n);

        for (int i = 0; i < n; ++i)
        {
            const double midOut = midIn[i] - midTaken[i];
            const double sideOut = sideIn[i] - sideTaken[i];
            const double xL = (midOut + sideOut) / 2.0;
            const double xR = (midOut - sideOut) / 2.0;
            outL[start + i] = smoothOutput(senseL, xL, senseLeft[i] / 2.0);
            outR[start + i] = smoothOutput(senseR, xR, senseRight[i] / 2.0);
        }
    }
}

} // namespace aw
