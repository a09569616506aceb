/*
 * Takes the sine of the input, splits it into a low-passed bass part and a treble part left over
 * from another low-pass, scales and sums the two, and takes the arcsine. process() derives gains
 * and coefficients once per call, then works in runs of up to 64 frames: guard and output gain,
 * sines, then the filters sample by sample. Both channels share the flip flag, which picks the
 * filter histories in use. Noise states and flag move one step per frame, which lets skipFrames()
 * stand in for process() by frame count alone.
 */
#include "processor/fx/airwindows/Baxandall.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace aw
{

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double guardLevel = 1.18e-43;
constexpr double trebleCorner = 4410.0;
constexpr double bassCorner = 8820.0;
constexpr double maxFrequency = 0.45; // of the sample rate
constexpr double trebleQ = 0.4;
constexpr double bassQ = 0.2;

std::uint32_t seedNoise() noexcept
{
    std::uint32_t s = 1;
    // The multiplier equals -1 modulo 2^32, so a small positive draw becomes a large seed, while a
    // draw of 0 stays 0 and is drawn again. A zero state would stay zero for good in advance().
    while (s < 16386)
        s = static_cast<std::uint32_t>(std::rand()) * 4294967295u;
    return s;
}

void advance(std::uint32_t& s) noexcept
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
}

// Maps 0-1 onto -15 to +15 dB as a linear gain.
double knobGain(float v) noexcept
{
    return std::pow(10.0, ((v * 30.0) - 15.0) / 20.0);
}
} // namespace

Baxandall::Baxandall()
{
    reset();
}

void Baxandall::reset()
{
    left = Channel{};
    right = Channel{};
    flip = false;
    fpdL = seedNoise();
    fpdR = seedNoise();
}

double Baxandall::lowPass(double x, History& h, const Coefficients& c) noexcept
{
    const double y = (x * c.b0) + h.s1;
    // s1 takes the old s2, so it has to be updated before s2 is overwritten.
    h.s1 = (x * c.b1) - (y * c.a1) + h.s2;
    h.s2 = (x * c.b2) - (y * c.a2);
    return y;
}

double Baxandall::shapeSample(Channel& ch, double sine, const Coefficients& treble, const Coefficients& bass,
                              double trebleGain, double bassGain) const noexcept
{
    double x = sine;

    // The low-pass has unity gain at DC, so steady input cancels out of the treble part and passes
    // through the bass part alone.
    double trebleSample = x - lowPass(x, flip ? ch.trebleA : ch.trebleB, treble);
    double bassSample = lowPass(x, flip ? ch.bassA : ch.bassB, bass);
    trebleSample *= trebleGain;
    bassSample *= bassGain;
    x = bassSample + trebleSample;

    // Clamped so the arcsine cannot return NaN.
    if (x > 1.0)
        x = 1.0;
    if (x < -1.0)
        x = -1.0;
    return std::asin(x);
}

void Baxandall::process(double** inputs, double** outputs, int sampleFrames)
{
    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    const double trebleGain = knobGain(A);
    double trebleFreq = (trebleCorner * trebleGain) / sampleRate;
    // At A = 1 and 44.1 kHz the corner would be about 24.8 kHz, or 0.56 of the rate; the cap holds
    // it below 0.5, where the tangent in design() diverges.
    if (trebleFreq > maxFrequency)
        trebleFreq = maxFrequency;
    const double bassGain = knobGain(B);
    // The bass corner moves against the gain: B = 1 lowers it to about 1568 Hz, and B = 0 raises
    // it to about 49.6 kHz before the cap.
    double bassFreq = std::pow(10.0, -((B * 30.0) - 15.0) / 20.0);
    bassFreq = (bassCorner * bassFreq) / sampleRate;
    if (bassFreq > maxFrequency)
        bassFreq = maxFrequency;
    const double output = knobGain(C);

    auto design = [](double freq, double q)
    {
        const double k = std::tan(pi * freq);
        const double norm = 1.0 / (1.0 + k / q + k * k);
        Coefficients c;
        c.b0 = k * k * norm;
        c.b1 = 2.0 * c.b0;
        c.b2 = c.b0;
        c.a1 = 2.0 * (k * k - 1.0) * norm;
        c.a2 = (1.0 - k / q + k * k) * norm;
        return c;
    };
    const Coefficients treble = design(trebleFreq, trebleQ);
    const Coefficients bass = design(bassFreq, bassQ);

    // The sines of a run of samples at once: they depend on the input alone.
    constexpr int run = 64;
    double sineL[run];
    double sineR[run];
    for (int start = 0; start < sampleFrames; start += run)
    {
        const int n = std::min(run, sampleFrames - start);
        for (int i = 0; i < n; ++i)
        {
            double xl = inL[start + i];
            double xr = inR[start + i];
            // Near-silent input is replaced by noise of at most about 5e-34, so exact zeros do not
            // reach the filters.
            if (std::fabs(xl) < guardLevel)
                xl = fpdL * guardLevel;
            if (std::fabs(xr) < guardLevel)
                xr = fpdR * guardLevel;
            if (output != 1.0)
            {
                xl *= output;
                xr *= output;
            }
            sineL[i] = xl;
            sineR[i] = xr;
            advance(fpdL);
            advance(fpdR);
        }
        sines(sineL, sineL, n);
        sines(sineR, sineR, n);
        for (int i = 0; i < n; ++i)
        {
            const double yl = shapeSample(left, sineL[i], treble, bass, trebleGain, bassGain);
            const double yr = shapeSample(right, sineR[i], treble, bass, trebleGain, bassGain);
            // Flipped only after both channels have run, so left and right use the same set of
            // histories for a frame.
            flip = !flip;
            outL[start + i] = yl;
            outR[start + i] = yr;
        }
    }
}

bool Baxandall::historyBelow(double level) const noexcept
{
    // The test is written as a negated "less than" so that a NaN in a history counts as not
    // silent.
    for (const Channel* ch : {&left, &right})
        for (const History* h : {&ch->trebleA, &ch->trebleB, &ch->bassA, &ch->bassB})
            if (!(std::fabs(h->s1) < level && std::fabs(h->s2) < level))
                return false;
    return true;
}

void Baxandall::clearHistory() noexcept
{
    // Unlike reset(), this leaves the noise states and the flip flag where they are.
    left = Channel{};
    right = Channel{};
}

void Baxandall::skipFrames(int sampleFrames) noexcept
{
    jumpNoiseAndFlip(fpdL, fpdR, flip, sampleFrames);
}

} // namespace aw
