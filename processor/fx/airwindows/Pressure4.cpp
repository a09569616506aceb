#include "processor/fx/airwindows/Pressure4.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace aw
{

namespace
{
constexpr double guardLevel = 1.18e-23;
constexpr double guardNoise = 1.18e-17;
constexpr double halfPi = 1.57079633;

std::uint32_t seedNoise() noexcept
{
    std::uint32_t s = 1;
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

// Sine soft clip: sin(x) within +-pi/2, +-1 beyond, from the sine of |x|
// (or of 0 beyond, where it is not used).
double sineOfSize(double x) noexcept
{
    const double m = std::fabs(x);
    return m > halfPi ? 0.0 : m;
}

double softClip(double x, double sine) noexcept
{
    const double m = std::fabs(x) > halfPi ? 1.0 : sine;
    return x > 0 ? m : -m;
}
} // namespace

Pressure4::Pressure4()
{
    reset();
}

void Pressure4::reset()
{
    setA = GainSet{};
    setB = GainSet{};
    flip = false;
    fpdL = seedNoise();
    fpdR = seedNoise();
}

void Pressure4::process(double** inputs, double** outputs, int sampleFrames)
{
    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    const double overallScale = sampleRate / 44100.0;
    const double threshold = 1.0 - (A * 0.95);
    const double makeUp = 1.0 / threshold;
    const double release = std::pow((1.28 - B), 5) * 32768.0 / overallScale;
    const double fastest = std::sqrt(release);
    double mewiness = (C * 2.0) - 1.0;
    const bool positiveMu = mewiness >= 0;
    mewiness = std::fabs(mewiness);
    const double unMewiness = 1.0 - mewiness;
    const double outputGain = D;

    // The clip's sines of a run of samples at once: the gain follows the
    // input alone.
    constexpr int run = 64;
    double levelL[run];
    double levelR[run];
    double sineL[run];
    double sineR[run];
    for (int start = 0; start < sampleFrames; start += run)
    {
        const int n = std::min(run, sampleFrames - start);
        for (int i = 0; i < n; ++i)
        {
            double xl = inL[start + i];
            double xr = inR[start + i];
            if (std::fabs(xl) < guardLevel)
                xl = fpdL * guardNoise;
            if (std::fabs(xr) < guardLevel)
                xr = fpdR * guardNoise;

            xl *= makeUp;
            xr *= makeUp;
            const double sense = std::fabs(xr) > std::fabs(xl) ? std::fabs(xr) : std::fabs(xl);

            GainSet& g = flip ? setA : setB;
            if (sense > threshold)
            {
                // Attack toward threshold / level, never deeper than the threshold itself.
                const double vary = threshold / sense;
                const double attack = std::sqrt(std::fabs(g.speed));
                g.coefficient = g.coefficient * (attack - 1.0);
                g.coefficient += vary < threshold ? threshold : vary;
                g.coefficient /= attack;
            }
            else
            {
                const double speedSquared = g.speed * g.speed;
                g.coefficient = (g.coefficient * (speedSquared - 1.0) + 1.0) / speedSquared;
            }
            g.speed = (g.speed * (g.speed - 1) + std::fabs(sense * release) + fastest) / g.speed;

            double gain = positiveMu ? std::pow(g.coefficient, 2) : std::sqrt(g.coefficient);
            gain = (gain * mewiness) + (g.coefficient * unMewiness);
            xl *= gain;
            xr *= gain;

            if (outputGain != 1.0)
            {
                xl *= outputGain;
                xr *= outputGain;
            }

            levelL[i] = xl;
            levelR[i] = xr;
            sineL[i] = sineOfSize(xl);
            sineR[i] = sineOfSize(xr);
            flip = !flip;
            advance(fpdL);
            advance(fpdR);
        }
        sines(sineL, sineL, n);
        sines(sineR, sineR, n);
        for (int i = 0; i < n; ++i)
        {
            outL[start + i] = softClip(levelL[i], sineL[i]);
            outR[start + i] = softClip(levelR[i], sineR[i]);
        }
    }
}

double Pressure4::restingSpeed() const noexcept
{
    const double overallScale = sampleRate / 44100.0;
    return std::sqrt(std::pow((1.28 - B), 5) * 32768.0 / overallScale);
}

bool Pressure4::atRest(double tolerance) const noexcept
{
    const double speed = restingSpeed();
    auto near = [tolerance, speed](const GainSet& g)
    { return std::fabs(g.coefficient - 1.0) < tolerance && std::fabs(g.speed - speed) < tolerance * speed; };
    return near(setA) && near(setB);
}

void Pressure4::settle() noexcept
{
    setA.coefficient = setB.coefficient = 1.0;
    setA.speed = setB.speed = restingSpeed();
}

void Pressure4::skipFrames(int sampleFrames) noexcept
{
    jumpNoiseAndFlip(fpdL, fpdR, flip, sampleFrames);
}

} // namespace aw
