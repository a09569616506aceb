/*
 * A stereo reverb built from stages of five delay lines, with a mixing matrix after each stage and
 * feedback from the last stage to the first. process() filters every frame, but runs the network
 * once per cycle of cycleLength() frames, and fillReferences() interpolates its output for the
 * frames between. Delay cells, line positions, filter states and the cycle counter persist between
 * calls. The constructor calls reset(), which sizes the delay store the network writes to.
 */
#include "processor/fx/airwindows/Verbity2.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace aw
{

namespace
{
// Longest delay of each line at full room size, stage by stage (balanced primes).
constexpr std::array<int, Verbity2::numLines> lineBases = {
    5003, 4349, 3323, 2141, 677, // first stage
    4951, 4157, 2791, 1811, 643, //
    4919, 3929, 2767, 1733, 439, //
    4799, 3529, 2389, 1171, 349, //
    4751, 3329, 2347, 787,  281, // last stage
};
// Each line holds two cells more than its longest delay.
constexpr int lineSpare = 2;

constexpr std::array<int, Verbity2::numLines + 1> lineOffsets()
{
    std::array<int, Verbity2::numLines + 1> o{};
    for (int i = 0; i < Verbity2::numLines; ++i)
        o[static_cast<std::size_t>(i) + 1] =
            o[static_cast<std::size_t>(i)] + lineBases[static_cast<std::size_t>(i)] + lineSpare;
    return o;
}
constexpr auto offsets = lineOffsets();
constexpr int perChannel = offsets[Verbity2::numLines];
static_assert(perChannel == 67415, "delay store per channel");

constexpr double guardLevel = 1.18e-23;
constexpr double guardNoise = 1.18e-17;
constexpr double filterFloor = 1.18e-37;
constexpr double outputScale = 0.0016; // undoes the gain of the mixing matrices
constexpr double noiseRange = 4294967295.0;

// The product wraps modulo 2^32, so a random value of 5 becomes 4294967291. A draw of 0 stays 0
// and is repeated, since xorshift could never leave zero.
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

using Pair = double __attribute__((vector_size(16))); // left and right

// Each output is three times its own input less twice the sum of the others
// (summed in line order).
void householder(const Pair* in, Pair* out) noexcept
{
    for (int i = 0; i < Verbity2::linesPerStage; ++i)
    {
        Pair others{};
        bool first = true;
        for (int j = 0; j < Verbity2::linesPerStage; ++j)
        {
            if (j == i)
                continue;
            others = first ? in[j] : others + in[j];
            first = false;
        }
        // This is a reflection scaled by 5: a lone input of 1 gives 3 and four times -2, whose
        // squares sum to 25. in and out must be separate arrays, as every output reads all inputs.
        out[i] = (in[i] * 3.0) - (others * 2.0);
    }
}

// Stops a decaying filter state from lingering in ever smaller values once the signal has died
// away.
void onePoleFloor(double& state) noexcept
{
    if (std::fabs(state) < filterFloor)
        state = 0.0;
}
} // namespace

int Verbity2::lineStorePerChannel() noexcept
{
    return perChannel;
}

Verbity2::Verbity2()
{
    reset();
}

void Verbity2::reset()
{
    // Sets the store's size, two cells per position for left and right. The clearing methods only
    // fill the cells that exist.
    store.assign(static_cast<std::size_t>(perChannel) * 2, 0.0);
    clearHistory();
    fpdL = seedNoise();
    fpdR = seedNoise();
}

void Verbity2::clearHistory() noexcept
{
    std::fill(store.begin(), store.end(), 0.0);
    channels = {};
    counts.fill(1);
    delays.fill(0);
    cycle = 0;
}

// Silences the tail but, unlike clearHistory(), keeps the line positions, delay lengths and cycle
// phase.
void Verbity2::flushHistory() noexcept
{
    std::fill(store.begin(), store.end(), 0.0);
    channels = {};
}

// Frames per network run: 44100 Hz gives 1, 96000 Hz gives floor(2.18) = 2. Lower rates are held
// at 1.
int Verbity2::cycleLength() const noexcept
{
    return std::clamp(static_cast<int>(std::floor(sampleRate / 44100.0)), 1, maxCycle);
}

void Verbity2::skipFrames(int sampleFrames) noexcept
{
    if (sampleFrames <= 0)
        return;
    const int cycleEnd = cycleLength();
    // Ends on the phase process() would reach: with a cycle of 4, phase 3 plus 6 frames gives 9 %
    // 4 = 1. The network itself does not run, so the delay lines stay as they were.
    cycle = (std::min(cycle, cycleEnd - 1) + sampleFrames) % cycleEnd;
    jumpNoise(fpdL, fpdR, sampleFrames);
}

// Both channels side by side: the same operations in the same order on each,
// so each lane rounds as a channel on its own would. The lines hold the two
// channels' cells next to each other, so one cache line serves both.
void Verbity2::runNetwork(double inL, double inR, double regen, double& outL, double& outR) noexcept
{
    double* const cells = store.data();
    Pair stageIn[linesPerStage];
    Pair stageOut[linesPerStage];
    const Pair in = {inL, inR};
    const Pair signBits = {-0.0, -0.0};

    for (std::size_t i = 0; i < linesPerStage; ++i)
    {
        const Pair fb = {channels[0].feedback[i], channels[1].feedback[i]};
        const Pair scaled = fb * regen;
        Pair magnitude;
        using Bits = std::uint64_t __attribute__((vector_size(16)));
        Bits bits;
        Bits sign;
        std::memcpy(&bits, &scaled, sizeof bits);
        std::memcpy(&sign, &signBits, sizeof sign);
        // Clearing the sign bit gives the absolute value of both lanes at once.
        bits &= ~sign;
        std::memcpy(&magnitude, &bits, sizeof magnitude);
        // Louder feedback is returned with less gain: a scaled value of 0.25 enters as 0.25 * 0.75
        // = 0.1875.
        stageIn[i] = in + (fb * (regen * (1.0 - magnitude)));
    }

    for (int stage = 0; stage < stages; ++stage)
    {
        for (int i = 0; i < linesPerStage; ++i)
        {
            const auto line = static_cast<std::size_t>(stage * linesPerStage + i);
            int& count = counts[line];
            std::memcpy(cells + 2 * (offsets[line] + count), &stageIn[i], sizeof(Pair));
            ++count;
            // The position cycles through 0 to delays[line], so the cell read next was written
            // that many network runs ago. If the delay has just shrunk, a position beyond it
            // returns to 0 here.
            if (count < 0 || count > delays[line])
                count = 0;
            std::memcpy(&stageOut[i], cells + 2 * (offsets[line] + count), sizeof(Pair));
        }
        householder(stageOut, stageIn);
        if (stage + 1 == stages)
            for (std::size_t i = 0; i < linesPerStage; ++i)
            {
                channels[0].feedback[i] = stageIn[i][0];
                channels[1].feedback[i] = stageIn[i][1];
            }
    }

    // stageOut still holds the last stage's outputs before their matrix, so this signal has passed
    // four matrices of gain 5: 5^4 = 625, and 1 / 625 = 0.0016.
    const Pair* o = stageOut;
    const Pair sums = (o[0] + o[1] + o[2] + o[3] + o[4]) * outputScale;
    outL = sums[0];
    outR = sums[1];
}

// Spreads the new network sample over the undersampling cycle, starting
// from the previous one. (At a cycle of three the two middle points follow
// the published order: two thirds of the old value first.)
void Verbity2::fillReferences(Channel& ch, double wet, int cycleEnd) noexcept
{
    auto& r = ch.lastRef;
    switch (cycleEnd)
    {
    case 4:
        // Going from 0 to 1, the four frames read 0, 0.25, 0.5 and 0.75. r[4] keeps the new value
        // as the next cycle's start, so the output trails by one cycle.
        r[0] = r[4];
        r[2] = (r[0] + wet) / 2;
        r[1] = (r[0] + r[2]) / 2;
        r[3] = (r[2] + wet) / 2;
        r[4] = wet;
        break;
    case 3:
        r[0] = r[3];
        r[2] = (r[0] + r[0] + wet) / 3;
        r[1] = (r[0] + wet + wet) / 3;
        r[3] = wet;
        break;
    case 2:
        r[0] = r[2];
        r[1] = (r[0] + wet) / 2;
        r[2] = wet;
        break;
    default:
        r[0] = wet;
        break;
    }
}

void Verbity2::process(double** inputs, double** outputs, int sampleFrames)
{
    const double* inL = inputs[0];
    const double* inR = inputs[1];
    double* outL = outputs[0];
    double* outR = outputs[1];

    const double overallScale = sampleRate / 44100.0;
    const int cycleEnd = cycleLength();
    // After a drop in sample rate the old phase could lie past the new cycle's end; the equality
    // test below would then never match and lastRef would be indexed too far.
    if (cycle > cycleEnd - 1)
        cycle = cycleEnd - 1;

    // A from 0 to 1 gives sizes from 0.1 to 1. Larger values would push a line past its own cells.
    const double size = (std::pow(A, 2.0) * 0.9) + 0.1;
    // The feedback passes five matrices of gain 5, and the ceiling 0.00032 is 1 / 5^5, so B = 1
    // brings the loop to about unity before softening.
    const double regen = (1.0 - std::pow(1.0 - B, 3.0)) * 0.00032;
    const double mulch = C;
    const double rootScale = std::sqrt(overallScale);
    const double lowPass = (1.0 - (mulch * 0.75)) / rootScale;
    const double highPass = (0.007 + (mulch * 0.022)) / rootScale;
    const double interpolateMax = 0.07 + (mulch * 0.4);
    // Both parts are at full level when D is 0.5. At 0.25 wet is 0.5 and dry 1; at 0.75 wet is 1
    // and dry 0.5.
    const double wet = std::clamp(D * 2.0, 0.0, 1.0);
    const double dry = std::clamp(2.0 - D * 2.0, 0.0, 1.0);

    for (std::size_t i = 0; i < numLines; ++i)
        delays[i] = static_cast<int>(lineBases[i] * size);

    std::uint32_t* noise[2] = {&fpdL, &fpdR};
    const double* in[2] = {inL, inR};

    for (int n = 0; n < sampleFrames; ++n)
    {
        double x[2];
        double drySample[2];
        double interpolate[2];
        for (std::size_t c = 0; c < 2; ++c)
        {
            Channel& ch = channels[c];
            x[c] = in[c][n];
            if (std::fabs(x[c]) < guardLevel)
                x[c] = *noise[c] * guardNoise;
            drySample[c] = x[c];
            onePoleFloor(ch.highPassState);
            ch.highPassState = (ch.highPassState * (1.0 - highPass)) + (x[c] * highPass);
            x[c] -= ch.highPassState;
            // The feedback softening wanders with the noise state.
            interpolate[c] =
                interpolateMax + (interpolateMax * (static_cast<double>(*noise[c]) / noiseRange));
        }

        ++cycle;
        if (cycle == cycleEnd)
        {
            for (std::size_t c = 0; c < 2; ++c)
            {
                Channel& ch = channels[c];
                for (std::size_t i = 0; i < linesPerStage; ++i)
                {
                    // A one-pole low-pass on each feedback path, run just before the network reads
                    // it. With C from 0 to 1 the blend stays below 1, peaking near 2 * 0.47 =
                    // 0.94.
                    ch.feedback[i] =
                        (ch.feedback[i] * (1.0 - interpolate[c])) + (ch.previous[i] * interpolate[c]);
                    ch.previous[i] = ch.feedback[i];
                }
            }
            double wetL = 0.0;
            double wetR = 0.0;
            runNetwork(x[0], x[1], regen, wetL, wetR);
            fillReferences(channels[0], wetL, cycleEnd);
            fillReferences(channels[1], wetR, cycleEnd);
            cycle = 0;
        }

        for (std::size_t c = 0; c < 2; ++c)
        {
            Channel& ch = channels[c];
            double y = ch.lastRef[static_cast<std::size_t>(cycle)];
            onePoleFloor(ch.lowPassState);
            ch.lowPassState = (ch.lowPassState * (1.0 - lowPass)) + (y * lowPass);
            y = ch.lowPassState;
            if (wet < 1.0)
                y *= wet;
            if (dry < 1.0)
                drySample[c] *= dry;
            x[c] = y + drySample[c];
        }

        // One step per frame, after both the guard and the interpolation have used the current
        // state.
        advance(fpdL);
        advance(fpdR);
        outL[n] = x[0];
        outR[n] = x[1];
    }
}

} // namespace aw
