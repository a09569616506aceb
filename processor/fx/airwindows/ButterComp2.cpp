/*
 * Compresses a stereo signal by weighting gain controls for the positive and negative half-waves.
 * process() turns the knobs into one Settings record per call, then processSample() adds the
 * residue, updates the targets and one control, and applies gain, make-up, output and dry/wet mix.
 * The channels keep separate state but share the flip flag, which selects the A or B pair of
 * controls. atRest(), settle() and skipFrames() let a caller test for, restore and step through
 * the silent state without running the audio path.
 */
#include "processor/fx/airwindows/ButterComp2.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace aw
{

namespace
{
// Starting points of the two residue counters (right starts half-way round).
constexpr long long residueStartLeft = 0;
constexpr long long residueStartRight = 850010;
constexpr double residueScale = 0.00000001;
constexpr double residueFloor = 1.2e-38;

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

constexpr long long residuePeriod = 1700021;

// The counter steps on, and its square is folded through a chain of prime
// moduli down to a value of 0 to 16.
double nextResidue(long long& counter) noexcept
{
    // Wrapping before the increment keeps the counter in 1 to 1700021 after a call. A counter of 1
    // becomes 2, whose square folds through 4, 16, 256, 142 and 2, giving a residue of 2e-16.
    counter = counter % residuePeriod;
    ++counter;
    long long r = counter * counter;
    r %= 170003;
    r *= r;
    r %= 17011;
    r *= r;
    r %= 1709;
    r *= r;
    r %= 173;
    r *= r;
    r %= 17;
    return static_cast<double>(r) * residueScale * residueScale;
}
} // namespace

ButterComp2::ButterComp2()
{
    reset();
}

void ButterComp2::reset()
{
    left = Channel{};
    right = Channel{};
    left.residueCounter = residueStartLeft;
    right.residueCounter = residueStartRight;
    flip = false;
    fpdL = seedNoise();
    fpdR = seedNoise();
}

double ButterComp2::processSample(Channel& ch, double x, const Settings& s) const noexcept
{
    const double residue = nextResidue(ch.residueCounter);
    x += residue;
    if (std::fabs(x) < residueFloor)
        x -= residue;
    // The dry signal includes the residue but not the input gain.
    const double dry = x;

    x *= s.inputGain;

    // Recovery slows while the output is loud.
    const double remainder = s.compFactor / (1.0 + std::fabs(ch.lastOutput)) / s.overallScale;
    const double keep = 1.0 - remainder;

    double inPos = x + 1.0;
    if (inPos < 0.0)
        inPos = 0.0;
    // The weight is taken before inPos is squared. For x = 0.5 the weights are 0.75 and 0.25; with
    // the clamps they add up to 1 even beyond full scale, so controls at unity leave the level
    // unchanged.
    double outPos = inPos / 2.0;
    if (outPos > 1.0)
        outPos = 1.0;
    inPos *= inPos;
    ch.targetPos = ch.targetPos * keep + inPos * remainder;
    // A louder half-wave raises its target and so lowers its gain goal: x held at 0.5 pulls
    // targetPos towards 2.25, for a goal near 0.2. Silence pulls both back to 1.
    const double calcPos = std::pow(1.0 / ch.targetPos, 2);

    double inNeg = -x + 1.0;
    if (inNeg < 0.0)
        inNeg = 0.0;
    double outNeg = inNeg / 2.0;
    if (outNeg > 1.0)
        outNeg = 1.0;
    inNeg *= inNeg;
    ch.targetNeg = ch.targetNeg * keep + inNeg * remainder;
    const double calcNeg = std::pow(1.0 / ch.targetNeg, 2);

    // Only the control of the active half-wave and the current turn moves.
    if (x > 0)
    {
        double& control = flip ? ch.controlAPos : ch.controlBPos;
        control = control * keep + calcPos * remainder;
    }
    else
    {
        double& control = flip ? ch.controlANeg : ch.controlBNeg;
        control = control * keep + calcNeg * remainder;
    }

    const double multiplier = flip ? ch.controlAPos * outPos + ch.controlANeg * outNeg
                                   : ch.controlBPos * outPos + ch.controlBNeg * outNeg;

    x *= multiplier;
    x /= s.makeUp;
    if (s.output != 1.0)
        x *= s.output;
    if (s.wet != 1.0)
        x = x * s.wet + dry * (1.0 - s.wet);
    // Stored after make-up, output level and mix, so those settings also affect how fast the next
    // sample's controls move.
    ch.lastOutput = x;
    return x;
}

void ButterComp2::process(double** inputs, double** outputs, int sampleFrames)
{
    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    Settings s{};
    s.overallScale = sampleRate / 44100.0;
    s.inputGain = std::pow(10.0, (A * 14.0) / 20.0);
    s.compFactor = 0.012 * (A / 135.0);
    s.output = B * 2.0;
    s.wet = C;
    // Gives back part of the input gain: at A = 1 the gain is about 5.01 and the divisor about
    // 3.67, and at A = 0 both are 1.
    s.makeUp = (s.inputGain - 1.0) / 1.5 + 1.0;

    for (int i = 0; i < sampleFrames; ++i)
    {
        const double xl = inL[i];
        const double xr = inR[i];
        const double yl = processSample(left, xl, s);
        const double yr = processSample(right, xr, s);
        // Both channels must be done before the turn changes, or they would use different control
        // pairs.
        flip = !flip;
        advance(fpdL);
        advance(fpdR);
        outL[i] = yl;
        outR[i] = yr;
    }
}

bool ButterComp2::atRest(double tolerance) const noexcept
{
    auto near = [tolerance](const Channel& ch)
    {
        const double controls[] = {ch.controlAPos, ch.controlANeg, ch.controlBPos,
                                   ch.controlBNeg, ch.targetPos,   ch.targetNeg};
        for (const double c : controls)
            if (!(std::fabs(c - 1.0) < tolerance))
                return false;
        return std::fabs(ch.lastOutput) < tolerance;
    };
    return near(left) && near(right);
}

void ButterComp2::settle() noexcept
{
    for (Channel* ch : {&left, &right})
    {
        // The fresh Channel would zero the counter, so it is carried across to keep the residue
        // sequence unbroken.
        const long long counter = ch->residueCounter;
        *ch = Channel{};
        ch->residueCounter = counter;
    }
}

void ButterComp2::skipFrames(int sampleFrames) noexcept
{
    // The formula below needs at least one frame; with zero it would turn a counter of 1700021
    // into 0.
    if (sampleFrames <= 0)
        return;
    // Each sample folds the counter into the period and steps it on by one.
    for (Channel* ch : {&left, &right})
        ch->residueCounter = (ch->residueCounter % residuePeriod + sampleFrames - 1) % residuePeriod + 1;
    jumpNoiseAndFlip(fpdL, fpdR, flip, sampleFrames);
}

} // namespace aw
