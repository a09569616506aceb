#include "processor/fx/airwindows/ToVinyl4.h"
#include "processor/fx/airwindows/RecordNoise.h"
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

// Runs the high-pass on a copy of the signal and returns what it removes.
double highPassCorrection(double (&state)[stages], const Cascade& c, double x) noexcept
{
    double temp = x;
    for (int i = 0; i < stages; ++i)
    {
        state[i] = state[i] * c.keep[i] + temp * c.amount[i];
        temp -= state[i];
    }
    return x - temp;
}

// One wear average on the slope of x; returns the part of the slope the
// average takes away.
double wearCorrection(double (&history)[taps], double& prev, const double (&weights)[taps], double x) noexcept
{
    for (int i = taps - 1; i > 0; --i)
        history[i] = history[i - 1];
    const double slope = x - prev;
    history[0] = slope;
    double averaged = slope * weights[0];
    for (int i = 1; i < taps; ++i)
        averaged += history[i] * weights[i];
    prev = x;
    return slope - averaged;
}

// Everything the mid or side path takes away from its input.
double bandCorrection(ToVinyl4::Band& b, const Cascade& c, const double (&weights)[taps], double x) noexcept
{
    double correction = highPassCorrection(b.highPass, c, x);
    double y = x - correction;
    const double first = wearCorrection(b.wearA, b.prevA, weights, y);
    correction += first;
    y -= first;
    // The second average reads the same signal again and only adds its
    // correction; its own output is not passed on.
    correction += wearCorrection(b.wearB, b.prevB, weights, y);
    return correction;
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

    for (int i = 0; i < sampleFrames; ++i)
    {
        double xL = guardTiny(inL[i], fpdL);
        double xR = guardTiny(inR[i], fpdR);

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

        const double m = xL + xR;
        const double s = xL - xR;
        const double midOut = m - bandCorrection(mid, midCascade, midWear, m);
        const double sideOut = s - bandCorrection(side, sideCascade, sideWear, s);
        xL = (midOut + sideOut) / 2.0;
        xR = (midOut - sideOut) / 2.0;

        outL[i] = smoothOutput(senseL, xL, sL / 2.0);
        outR[i] = smoothOutput(senseR, xR, sR / 2.0);

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
