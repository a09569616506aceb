/*
 * Drives the lo-fi bus as a whole and compares its output with filter formulas, with measured
 * delays and levels, or with a second rig fed differently. A Rig owns one bus, its bridge and a
 * block buffer; it cuts a signal into blocks, processes each in place and copies it back, so the
 * bus state carries over from one run to the next. Tests that need identical noise and modulation
 * build a fresh rig per render, since bit-for-bit comparisons hold only when both rigs start from
 * the same state. Parameter sets come from small builders that start from the defaults or name
 * every value.
 */
#include "processor/fx/LofiBus.h"
#include "LofiTestSupport.h"
#include "support/AllocationCounter.h"
#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace lofi_testing;

namespace
{

using Signal = std::vector<float>;

// A lo-fi bus with its bridge, fed in blocks through a bus buffer the way
// the effect chain feeds it.
class Rig
{
public:
    // The bus, the bridge and the buffer must agree on the same largest block, because run() fills
    // the buffer up to that length.
    explicit Rig(double rate, int maxBlock = 512) : sampleRate(rate), block(maxBlock)
    {
        bus.prepare(rate, maxBlock);
        bridge.prepare(maxBlock);
        buffer.resize(static_cast<std::size_t>(maxBlock));
    }

    // Processes l and r in place; both must have the same length, as n is taken from l. A
    // blockSize of 0 means the prepared block, and a larger one than that would overrun the
    // buffer. State is kept between calls, so two runs in a row act like one longer signal.
    void run(Signal& l, Signal& r, const zarvo::LofiParams& p, int blockSize = 0)
    {
        const int step = blockSize > 0 ? blockSize : block;
        const int n = static_cast<int>(l.size());
        for (int start = 0; start < n; start += step)
        {
            // The last piece may be short: 6000 frames in steps of 512 give 11 full blocks and one
            // of 368.
            const int len = std::min(step, n - start);
            std::copy_n(l.begin() + start, len, buffer.left.begin());
            std::copy_n(r.begin() + start, len, buffer.right.begin());
            bus.process(buffer, len, p, bridge);
            std::copy_n(buffer.left.begin(), len, l.begin() + start);
            std::copy_n(buffer.right.begin(), len, r.begin() + start);
        }
    }

    double sampleRate;
    int block;
    zarvo::LofiBus bus;
    zarvo::AirwindowsBridge bridge;
    zv::StereoBus buffer;
};

std::unique_ptr<Rig> makeRig(double rate, int maxBlock = 512)
{
    return std::make_unique<Rig>(rate, maxBlock);
}

zarvo::LofiParams onDefaults()
{
    zarvo::LofiParams p;
    p.on = true;
    return p;
}

// Only the tape section's linear path: no drive, no low boost, warmth wide open.
zarvo::LofiParams plainTape()
{
    zarvo::LofiParams p = onDefaults();
    p.warm = 0.0f;
    p.drive = 0.0f;
    return p;
}

struct Recipe
{
    const char* name;
    zarvo::LofiParams params;
};

// All fifteen arguments are positional floats, so two swapped values still compile; keep the order
// in step with the assignments below. lo and hi are in Hz.
zarvo::LofiParams recipe(float rate, float bits, float wreck, float dust, float vinyl, float warm,
                         float drive, float wow, float flutter, float hiss, float crackle, float lo, float hi,
                         float width, float mix)
{
    zarvo::LofiParams p;
    p.on = true;
    p.rate = rate;
    p.bits = bits;
    p.wreck = wreck;
    p.dust = dust;
    p.vinyl = vinyl;
    p.warm = warm;
    p.drive = drive;
    p.wow = wow;
    p.flutter = flutter;
    p.hiss = hiss;
    p.crackle = crackle;
    p.lo = lo;
    p.hi = hi;
    p.width = width;
    p.mix = mix;
    return p;
}

// The LO-FI page's recipes.
std::vector<Recipe> recipes()
{
    // The order matters: the block-splitting test picks the second entry by index.
    return {
        {"DUSKA", recipe(0, 0.12f, 0, 0, 0, 0.6f, 0.3f, 0.05f, 0, 0.05f, 0, 20, 9000, 0.9f, 0.8f)},
        {"FROSTA", recipe(0.25f, 0.35f, 0.2f, 0.1f, 0, 0.3f, 0.4f, 0, 0.1f, 0, 0.25f, 40, 16000, 1.2f, 0.7f)},
        {"CASSETTA", recipe(0, 0, 0, 0.05f, 0, 0.65f, 0.45f, 0.35f, 0.3f, 0.35f, 0, 40, 11000, 0.85f, 1)},
        {"VINILE", recipe(0, 0, 0, 0.1f, 0.6f, 0.5f, 0.2f, 0.15f, 0.05f, 0.1f, 0.55f, 30, 12000, 0.9f, 1)},
        {"TELEFONO", recipe(0.2f, 0.3f, 0, 0, 0, 0.2f, 0.6f, 0, 0, 0.1f, 0, 450, 3200, 0, 1)},
        {"8 BIT", recipe(0.65f, 0.75f, 0, 0, 0, 0.1f, 0.2f, 0, 0, 0, 0, 20, 20000, 1, 1)},
    };
}

// Each amount lies beyond its stage's threshold, including the band limits (200 is above 22, 8000
// is below 19500), so no stage is skipped.
zarvo::LofiParams everythingOn()
{
    return recipe(0.6f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 200, 8000, 1.3f, 0.9f);
}

Signal noiseSignal(int n, std::uint32_t seed, double amplitude = 0.5)
{
    // The same seed gives the same signal, which lets two rigs hear identical input. The seed must
    // not be 0: the xorshift would stay at 0 and yield a constant -amplitude.
    return noise<float>(n, seed, amplitude);
}

// Both rigs hear the same first and last stretch, and only a gets the bypassed one in between. Any
// filter, delay position or noise generator that advanced while off would make the last stretches
// differ.
TEST(LofiBus, OffPassesTheBusBitForBitAndFreezesEveryState)
{
    constexpr int n = 4096;
    auto a = makeRig(48000.0);
    auto b = makeRig(48000.0);
    const auto on = everythingOn();
    auto off = on;
    off.on = false;

    Signal l1 = noiseSignal(n, 1), r1 = noiseSignal(n, 2);
    Signal l1b = l1, r1b = r1;
    a->run(l1, r1, on);
    b->run(l1b, r1b, on);

    Signal l2 = noiseSignal(n, 3), r2 = noiseSignal(n, 4);
    const Signal l2In = l2, r2In = r2;
    a->run(l2, r2, off);
    EXPECT_EQ(l2, l2In);
    EXPECT_EQ(r2, r2In);

    // Switching back on resumes exactly where the first block stopped.
    Signal l3 = noiseSignal(n, 5), r3 = noiseSignal(n, 6);
    Signal l3b = l3, r3b = r3;
    a->run(l3, r3, on);
    b->run(l3b, r3b, on);
    EXPECT_EQ(l3, l3b);
    EXPECT_EQ(r3, r3b);
}

// At the defaults only the tape section runs: drive 0.2 is linear for small
// signals with gain (0.15 d + 1) = 1.03 followed by the DC tracker, then the
// two-pole warmth low-pass (20 kHz x 0.08^0.3) plus 0.35 x 0.3 of a 180 Hz
// one-pole low-pass.
TEST(LofiBus, DefaultsAreFilteredByWarmthWithTheLowBoostAdded)
{
    constexpr double rate = 48000.0;
    constexpr int n = 96000;
    constexpr double amplitude = 0.01;
    const auto p = onDefaults();
    // 0.08^0.3 is about 0.469, so the corner lies near 9.4 kHz. That is below the 0.45 x rate
    // limit of 21.6 kHz, which therefore does not act here.
    const double warmHz = 20000.0 * std::pow(0.08, 0.3);
    const double a = std::exp(-twoPi * std::min(warmHz, 0.45 * rate) / rate);
    const double b = std::exp(-twoPi * 180.0 / rate);
    const double boost = 0.35 * 0.3;
    const double driveGain = 0.15 * 0.2 + 1.0;
    constexpr double dcFollow = 0.0005;

    for (double freq : {100.0, 10000.0})
    {
        auto rig = makeRig(rate);
        Signal l = sine<float>(freq, rate, amplitude, n), r = l;
        rig->run(l, r, p);
        const double w = twoPi * freq / rate;
        // The tracker subtracts a slow average that moves 0.0005 of the way to the input per
        // sample. Its response is 1 minus that average's low-pass, which is zero at DC and close
        // to 1 at both test tones.
        const std::complex<double> dcTracker =
            1.0 - dcFollow / (1.0 - (1.0 - dcFollow) * std::polar(1.0, -w));
        const std::complex<double> warm = onePoleLowPass(a, w) * onePoleLowPass(a, w);
        // The low boost is added beside the warmth filter, not after it, so the two responses add
        // while the drive gain and the DC tracker multiply both.
        const std::complex<double> expected = driveGain * dcTracker * (warm + boost * onePoleLowPass(b, w));
        // The first second lets the filters settle. The second one holds whole cycles of both
        // tones (100 and 10000), which makes the phasor exact.
        const std::complex<double> measured = phasorAt(l, n / 2, n / 2, freq, rate) / amplitude;
        // The distance between complex values covers phase as well as level, so a stray sample of
        // delay would fail even with the right loudness.
        EXPECT_NEAR(std::abs(measured - expected), 0.0, 0.003 * std::abs(expected))
            << freq << " Hz: measured " << std::abs(measured) << ", expected " << std::abs(expected);
        EXPECT_EQ(l, r);
    }
}

TEST(LofiBus, WidthZeroIsMonoAndOnePointFiveWidensTheSideByHalf)
{
    constexpr int n = 8192;
    const Signal inL = noiseSignal(n, 10), inR = noiseSignal(n, 11);
    auto run = [&](float width)
    {
        // A new rig for each width restarts the hiss and the flutter from the same point, so the
        // renders differ by width alone and can be compared sample by sample.
        auto rig = makeRig(44100.0);
        auto p = onDefaults();
        p.width = width;
        p.hiss = 0.3f;
        p.flutter = 0.4f;
        std::pair<Signal, Signal> out{inL, inR};
        rig->run(out.first, out.second, p);
        return out;
    };
    const auto mono = run(0.0f);
    // Without a side signal both channels are the same mid value, hence the exact comparison.
    EXPECT_EQ(mono.first, mono.second);

    const auto normal = run(1.0f);
    const auto wide = run(1.5f);
    for (std::size_t i = 0; i < normal.first.size(); ++i)
    {
        // With left 0.3 and right 0.1, mid is 0.2 and side is 0.1. Width 1.5 then gives 0.35 and
        // 0.05, whose mid is still 0.2 and whose side is 0.15.
        const double mid = 0.5 * (normal.first[i] + normal.second[i]);
        const double side = 0.5 * (normal.first[i] - normal.second[i]);
        ASSERT_NEAR(0.5 * (wide.first[i] + wide.second[i]), mid, 1e-6) << i;
        ASSERT_NEAR(0.5 * (wide.first[i] - wide.second[i]), 1.5 * side, 1e-6) << i;
        ASSERT_NEAR(mono.first[i], mid, 1e-6) << i;
    }
}

// Two rigs get the same input, one at mix 0 and one at mix 1. When both then run at mix 1 they
// must agree bit for bit, which fails if the dry setting had skipped any stage that keeps state.
TEST(LofiBus, MixZeroReturnsTheDryBusWhileTheStatesKeepRunning)
{
    constexpr int n = 6000;
    auto dryRig = makeRig(48000.0);
    auto wetRig = makeRig(48000.0);
    auto wet = everythingOn();
    wet.mix = 1.0f;
    auto dry = wet;
    dry.mix = 0.0f;

    for (std::uint32_t block = 0; block < 3; ++block)
    {
        // The seed ranges do not overlap (20 to 22 on the left, 40 to 42 on the right), so the
        // channels and the blocks carry different noise.
        Signal l = noiseSignal(n, 20 + block), r = noiseSignal(n, 40 + block);
        const Signal inL = l, inR = r;
        Signal wl = l, wr = r;
        dryRig->run(l, r, dry);
        wetRig->run(wl, wr, wet);
        EXPECT_EQ(l, inL);
        EXPECT_EQ(r, inR);
    }
    Signal l = noiseSignal(n, 99), r = noiseSignal(n, 98);
    Signal wl = l, wr = r;
    dryRig->run(l, r, wet);
    wetRig->run(wl, wr, wet);
    EXPECT_EQ(l, wl);
    EXPECT_EQ(r, wr);
}

// Impulses every 10 ms through the plain tape path; the delay of each one is
// the shift of its response's centroid against the unmodulated response.
struct DelayRange
{
    // The limits start inverted, so the first measured delay replaces both.
    double minMs = 1e9;
    double maxMs = -1e9;
};

// Returns the left and right delay ranges in milliseconds. Two rigs get the same impulses, one
// without modulation and one with it; subtracting the centroids cancels the delay of the filters
// and leaves that of the wow and flutter line.
std::pair<DelayRange, DelayRange> measureDelay(float wow, float flutter, double seconds)
{
    constexpr double rate = 48000.0;
    // 480 samples are 10 ms, longer than the largest expected delay of 7.2 ms, so a response ends
    // inside its own window and does not leak into the next.
    constexpr int spacing = 480;
    const int n = static_cast<int>(seconds * rate);
    auto impulses = [&]
    {
        Signal s(static_cast<std::size_t>(n), 0.0f);
        for (int i = 0; i < n; i += spacing)
            s[static_cast<std::size_t>(i)] = 1.0f;
        return s;
    };
    auto centroids = [&](Signal& y, int start)
    {
        double weighted = 0.0, sum = 0.0;
        for (int i = 0; i < spacing; ++i)
        {
            weighted += i * static_cast<double>(y[static_cast<std::size_t>(start + i)]);
            sum += y[static_cast<std::size_t>(start + i)];
        }
        // The mean position weighted by amplitude, which resolves fractions of a sample: equal
        // halves at 240 and 241 give 240.5. It needs a sum that is not zero.
        return weighted / sum;
    };
    // The centroid shift equals the delay only for a linear path, so drive stays off.
    auto p = plainTape();
    Signal refL = impulses(), refR = impulses();
    makeRig(rate)->run(refL, refR, p);
    p.wow = wow;
    p.flutter = flutter;
    Signal l = impulses(), r = impulses();
    makeRig(rate)->run(l, r, p);

    std::pair<DelayRange, DelayRange> out;
    // Skip the first 20 ms: the delay line starts empty.
    for (int start = 2 * spacing; start + spacing <= n; start += spacing)
    {
        // Samples to milliseconds: a shift of 240 samples at 48 kHz is 5 ms.
        const double dl = (centroids(l, start) - centroids(refL, start)) / rate * 1000.0;
        const double dr = (centroids(r, start) - centroids(refR, start)) / rate * 1000.0;
        out.first.minMs = std::min(out.first.minMs, dl);
        out.first.maxMs = std::max(out.first.maxMs, dl);
        out.second.minMs = std::min(out.second.minMs, dr);
        out.second.maxMs = std::max(out.second.maxMs, dr);
    }
    return out;
}

TEST(LofiBus, WowAndFlutterDelayTheBusByFiveMillisecondsPlusTheirSwing)
{
    struct Case
    {
        float wow, flutter;
        // Long enough for the modulation to pass through both ends of its swing, since the checks
        // ask for each end to be reached.
        double seconds;
        double lowMs, highMs; // right channel; the left reads at 0.97 of the delay
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0, 4.82, 5.18},              // flutter alone: 5 +- 0.18 ms
        {0.5f, 0.0f, 2.5, 5.0, 7.2},                // wow: 5 + 1.1 (1 + sin) ms, drift negligible
        {0.0f, 0.0011f, 0.5, 5.0 - 0.0002, 5.0002}, // just above the threshold: the 5 ms base appears
    };
    constexpr double slack = 0.01; // ms: wander within one response and the drift term
    for (const auto& c : cases)
    {
        const auto [left, right] = measureDelay(c.wow, c.flutter, c.seconds);
        EXPECT_GE(right.minMs, c.lowMs - slack) << c.wow << " / " << c.flutter;
        EXPECT_LE(right.maxMs, c.highMs + slack) << c.wow << " / " << c.flutter;
        // The two checks above keep the delay inside the range; this one and the next make sure it
        // fills the range, so a sweep that is too shallow fails as well.
        EXPECT_LE(right.minMs, c.lowMs + 0.03) << "the swing reaches its lower end";
        EXPECT_GE(right.maxMs, c.highMs - 0.03) << "the swing reaches its upper end";
        // At the 5 ms base the left channel reads at 4.85 ms, or 232.8 samples instead of 240.
        EXPECT_NEAR(left.minMs, 0.97 * right.minMs, 0.01);
        EXPECT_NEAR(left.maxMs, 0.97 * right.maxMs, 0.01);
    }
}

// Each stage is skipped entirely at or below its threshold and acts just above it.
TEST(LofiBus, StagesAtOrBelowTheirThresholdAreSkipped)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets one loop set a different parameter in each case.
        float zarvo::LofiParams::*field;
        // The hi field runs the other way round: 20000 is off, 19500 is still off, and the stage
        // acts as the value falls to 19400.
        float off;       // the value that means "stage off"
        float threshold; // at this value the stage is still off
        float active;    // just beyond it
    };
    const Case cases[] = {
        {"rate", &zarvo::LofiParams::rate, 0.0f, 0.005f, 0.006f},
        {"bits", &zarvo::LofiParams::bits, 0.0f, 0.005f, 0.006f},
        {"wreck", &zarvo::LofiParams::wreck, 0.0f, 0.005f, 0.006f},
        {"dust", &zarvo::LofiParams::dust, 0.0f, 0.005f, 0.006f},
        {"vinyl", &zarvo::LofiParams::vinyl, 0.0f, 0.005f, 0.006f},
        {"crackle", &zarvo::LofiParams::crackle, 0.0f, 0.005f, 0.006f},
        {"drive", &zarvo::LofiParams::drive, 0.0f, 0.001f, 0.0011f},
        {"hiss", &zarvo::LofiParams::hiss, 0.0f, 0.001f, 0.0011f},
        {"wow", &zarvo::LofiParams::wow, 0.0f, 0.001f, 0.0011f},
        {"flutter", &zarvo::LofiParams::flutter, 0.0f, 0.001f, 0.0011f},
        {"lo", &zarvo::LofiParams::lo, 20.0f, 22.0f, 23.0f},
        {"hi", &zarvo::LofiParams::hi, 20000.0f, 19500.0f, 19400.0f},
    };
    constexpr int n = 48000; // a second, so that even rare crackles start
    for (const auto& c : cases)
    {
        // Each call uses a fresh rig and the same input seeds, so two renders are equal bit for
        // bit unless the stage under test acted.
        auto render = [&](float value)
        {
            auto p = onDefaults();
            p.*(c.field) = value;
            Signal l = noiseSignal(n, 7), r = noiseSignal(n, 8);
            makeRig(44100.0)->run(l, r, p);
            return l;
        };
        const Signal reference = render(c.off);
        EXPECT_EQ(render(c.threshold), reference) << c.name;
        // One differing sample is enough for the vectors to be unequal.
        EXPECT_NE(render(c.active), reference) << c.name;
    }
}

// The crackle's own generator decides each start; an onset shows as a jump
// of the click signal v that its decay cannot explain. v is recovered from
// the output by undoing the tilt (y = v - 0.5 f, f following v by 0.35);
// the grain noise leaves an uncertainty of at most 0.0012.
int countCrackleOnsets(const Signal& y, double rate)
{
    // Allowed error in the recovered v, applied to the current and the previous sample so that
    // grain noise alone is not counted.
    constexpr double uncertainty = 0.0012;
    // The click envelope falls by a factor e in 0.25 ms, which is 12 samples at 48 kHz, so decay
    // is about 0.92 per sample.
    const double decay = std::exp(-1.0 / (0.00025 * rate));
    constexpr double jitterRange = 5.0; // within one click |v| changes by at most 1 / 0.2 per sample
    double f = 0.0;
    double previous = 0.0;
    int onsets = 0;
    for (float sample : y)
    {
        // The filter moves before the tilt is taken: f_new = 0.65 f + 0.35 v. So y = v - 0.5 f_new
        // = 0.825 v - 0.325 f, solved here for v. The next line must come after this one, because
        // the formula needs f from before the step.
        const double v = (sample + 0.325 * f) / 0.825;
        f += (v - f) * 0.35;
        // After silence, previous is 0 and at 48 kHz the limit is 5 x 0.92 x 0.0012 = 0.0055. With
        // the uncertainty added, v must exceed about 0.0067 to count as a start.
        const bool loud =
            std::fabs(v) - uncertainty > jitterRange * decay * (std::fabs(previous) + uncertainty);
        // Within one click the jitter and the decay scale v but do not turn its sign, so a clear
        // change of sign is a new click even when it is no louder. Both samples must stand well
        // above the uncertainty.
        const bool flipped =
            v * previous < 0.0 && std::fabs(previous) > 2.0 * uncertainty && std::fabs(v) > 6.0 * uncertainty;
        if (loud || flipped)
            ++onsets;
        previous = v;
    }
    return onsets;
}

TEST(LofiBus, FullCrackleStartsAboutSixtyTwoCracklesPerSecond)
{
    constexpr double seconds = 30.0;
    // Two rates show that the starts are spread over time and not over samples: a fixed chance per
    // sample would double the count at 96 kHz.
    for (double rate : {48000.0, 96000.0})
    {
        const int n = static_cast<int>(seconds * rate);
        auto p = onDefaults();
        p.crackle = 1.0f;
        // The input is silent, so the counted jumps come from the crackle and not from the signal.
        Signal l(static_cast<std::size_t>(n), 0.0f), r = l;
        makeRig(rate)->run(l, r, p);
        const double perSecond = countCrackleOnsets(l, rate) / seconds;
        // 30 seconds hold about 1860 starts, and the allowance is 10 per cent either way.
        EXPECT_NEAR(perSecond, 62.0, 6.2) << rate;
        // The right channel carries 0.9 of the same crackle.
        for (std::size_t i = 0; i < l.size(); i += 97)
            ASSERT_NEAR(r[i], 0.9f * l[i], 1e-7f);
    }
}

TEST(LofiBus, TapeDriveTracksItsDcAway)
{
    constexpr double rate = 48000.0;
    // Two seconds are 48 time constants of a tracker that moves 0.0005 per sample, so the last
    // sample counts as settled.
    constexpr int n = 96000;
    struct Case
    {
        float drive;
        double expected; // settled output for a constant 0.3
    };
    const Case cases[] = {
        {0.0f, 0.3 * (1.0 + 0.35 * 0.3)}, // drive off: DC passes warmth and the low boost
        {1.0f, 0.0},                      // the DC tracker after the drive removes it
    };
    for (const auto& c : cases)
    {
        auto p = onDefaults();
        p.drive = c.drive;
        Signal l(static_cast<std::size_t>(n), 0.3f), r = l;
        makeRig(rate)->run(l, r, p);
        EXPECT_NEAR(l.back(), c.expected, 1e-4) << c.drive;
    }
}

// Hiss is uniform noise n (variance 1/3) minus 0.6 of its 5 kHz one-pole
// low-pass, at 10^((40 h - 78) / 20).
TEST(LofiBus, HissHasItsFilteredLevel)
{
    constexpr double rate = 48000.0;
    constexpr int n = 96000;
    for (float hiss : {0.25f, 1.0f})
    {
        auto p = onDefaults();
        p.hiss = hiss;
        Signal l(static_cast<std::size_t>(n), 0.0f), r = l;
        makeRig(rate)->run(l, r, p);
        const double c = std::exp(-twoPi * 5000.0 / rate);
        // For unit noise n and its low-pass f, the variance of n - 0.6 f is 1 - 2 x 0.6 cov(n, f)
        // + 0.36 var(f), where cov is 1 - c and var is (1 - c) / (1 + c). At c = 0.52 this is
        // about 0.537, and the division by 3 brings in the variance of uniform noise.
        const double variance = (1.0 - 1.2 * (1.0 - c) + 0.36 * (1.0 - c) / (1.0 + c)) / 3.0;
        // Full hiss sits at -38 dB (0.0126) and a quarter at -68 dB (0.0004).
        const double level = std::pow(10.0, (40.0 * hiss - 78.0) / 20.0);
        EXPECT_NEAR(rms(l, 0, n) / (level * std::sqrt(variance)), 1.0, 0.02) << hiss;
        EXPECT_NEAR(rms(r, 0, n) / (level * std::sqrt(variance)), 1.0, 0.02) << hiss;
        double cross = 0.0;
        for (std::size_t i = 0; i < l.size(); ++i)
            cross += static_cast<double>(l[i]) * r[i];
        // Dividing the mean product by the power of one channel gives a correlation coefficient: 1
        // for identical channels, near 0 for independent ones.
        EXPECT_LT(std::fabs(cross / n) / (level * level * variance), 0.05)
            << "left and right hiss are independent";
    }
}

TEST(LofiBus, RecipesAndExtremesNeverProduceANonFiniteSample)
{
    std::vector<Recipe> cases = recipes();
    // The low cut at 1500 Hz lies above the high cut at 800 Hz, so the two band limits cross.
    auto allMax = recipe(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1500, 800, 1.5f, 1);
    auto allMin = recipe(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 20000, 0, 0);
    auto crossed = recipe(1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1500, 20000, 1.5f, 0.5f);
    cases.push_back({"all at maximum", allMax});
    cases.push_back({"all at minimum", allMin});
    cases.push_back({"alternating extremes", crossed});
    // The band open, so that overflowing input reaches the records themselves.
    cases.push_back(
        {"all at maximum, band open", recipe(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20, 20000, 1.5f, 1)});

    struct Input
    {
        const char* name;
        double amplitude;
    };
    // 1e30 still fits in a float, but its square does not.
    const Input inputs[] = {{"silence", 0.0}, {"tiny", 1e-30}, {"noise", 1.0}, {"hot", 8.0}, {"huge", 1e30}};
    for (double rate : {44100.0, 96000.0, 192000.0})
        for (const auto& c : cases)
            for (const auto& in : inputs)
            {
                // A quarter of a second per combination; ten parameter sets, five inputs and three
                // rates make 150 runs.
                const int n = static_cast<int>(rate / 4);
                auto rig = makeRig(rate);
                Signal l = noiseSignal(n, 50, in.amplitude), r = noiseSignal(n, 51, in.amplitude);
                // Clicks on top make the slopes as steep as they get.
                for (int i = 0; i < n; i += 1013)
                    l[static_cast<std::size_t>(i)] = static_cast<float>(in.amplitude);
                // Blocks of 480 are shorter than the prepared 512, so the bus also runs on blocks
                // that do not fill its buffers.
                rig->run(l, r, c.params, 480);
                ASSERT_TRUE(allFinite(l) && allFinite(r)) << c.name << " at " << rate << " with " << in.name;

                // Normal blocks afterwards are finite and audible again: nothing stays stuck.
                // (After a huge burst the telephone high-pass needs most of a second to ring out.)
                const int after = static_cast<int>(rate * (in.amplitude > 1e3 ? 1.2 : 0.1));
                Signal l2 = noiseSignal(after, 52), r2 = noiseSignal(after, 53);
                // The same rig goes on without a reset, so whatever the extreme input left in the
                // states is still there.
                rig->run(l2, r2, c.params);
                ASSERT_TRUE(allFinite(l2) && allFinite(r2))
                    << c.name << " at " << rate << " after " << in.name;
                // Only the last tenth is measured, after the stages have had time to recover. At
                // 44.1 kHz that is the final 441 of 4410 frames, or 5292 of 52920 after the huge
                // input.
                EXPECT_GT(rms(l2, after - after / 10, after / 10), 1e-3)
                    << c.name << " at " << rate << " after " << in.name;
            }
}

// Input far beyond full scale overflows Deckwrecka's cubic head-bump
// integrators; the record then starts afresh instead of staying silent.
TEST(LofiBus, EachRecordPassesSignalAgainAfterAnOverflowingBurst)
{
    struct Case
    {
        const char* name;
        float zarvo::LofiParams::*field;
    };
    const Case cases[] = {{"rate", &zarvo::LofiParams::rate},
                          {"wreck", &zarvo::LofiParams::wreck},
                          {"dust", &zarvo::LofiParams::dust},
                          {"vinyl", &zarvo::LofiParams::vinyl}};
    constexpr double rate = 48000.0;
    for (const auto& c : cases)
    {
        auto p = onDefaults();
        // One stage at full and the others at their defaults, so a failure points to a single
        // record.
        p.*(c.field) = 1.0f;
        auto rig = makeRig(rate);
        Signal burstL = noiseSignal(4800, 80, 1e30), burstR = noiseSignal(4800, 81, 1e30);
        rig->run(burstL, burstR, p);
        Signal l = noiseSignal(48000, 82), r = noiseSignal(48000, 83);
        rig->run(l, r, p);
        ASSERT_TRUE(allFinite(l) && allFinite(r)) << c.name;
        // The second half of the following second is measured. The input noise has an rms near
        // 0.29, so 0.05 asks for a clear signal and still leaves room for the stage's own
        // filtering.
        EXPECT_GT(rms(l, 24000, 24000), 0.05) << c.name;
    }
}

TEST(LofiBus, BlocksLongerThanPreparedAreTakenInPreparedPieces)
{
    constexpr int maxBlock = 256;
    // 785 frames: three full pieces and a remainder of 17, so the short last piece is tested too.
    constexpr int n = 3 * maxBlock + 17;
    const auto p = recipes()[1].params;
    auto whole = makeRig(48000.0, maxBlock);
    auto pieces = makeRig(48000.0, maxBlock);
    Signal l = noiseSignal(n, 60), r = noiseSignal(n, 61), lp = l, rp = r;

    // A buffer of its own, since the one in the rig holds only maxBlock frames.
    zv::StereoBus big;
    big.resize(static_cast<std::size_t>(n));
    std::copy(l.begin(), l.end(), big.left.begin());
    std::copy(r.begin(), r.end(), big.right.begin());
    // One call with all 785 frames, bypassing Rig::run so that the bus itself has to do the
    // splitting.
    whole->bus.process(big, n, p, whole->bridge);
    pieces->run(lp, rp, p, maxBlock);
    EXPECT_EQ(big.left, lp);
    EXPECT_EQ(big.right, rp);
}

TEST(LofiBus, ProcessDoesNotAllocate)
{
    auto rig = makeRig(48000.0);
    auto p = everythingOn();
    p.mix = 0.7f;
    zv::StereoBus& buffer = rig->buffer;
    std::fill(buffer.left.begin(), buffer.left.end(), 0.25f);
    std::fill(buffer.right.begin(), buffer.right.end(), -0.25f);
    // The counter starts after the rig, the parameters and the buffer are set up, because those
    // steps may allocate. Nothing but process() may run between here and the checks.
    testing_support::CountAllocations count;
    // The buffer is not refilled, so each pass works on the output of the one before.
    for (int i = 0; i < 20; ++i)
        rig->bus.process(buffer, rig->block, p, rig->bridge);
    EXPECT_EQ(count.news(), 0);
    EXPECT_EQ(count.deletes(), 0);
}

TEST(LofiBus, ResetReturnsToTheFreshState)
{
    constexpr int n = 4096;
    const auto p = everythingOn();
    auto fresh = makeRig(48000.0);
    auto used = makeRig(48000.0);
    Signal junkL = noiseSignal(n, 70), junkR = noiseSignal(n, 71);
    used->run(junkL, junkR, p);
    // Only the bus is reset. The bridge keeps whatever the first run left in it, so the exact
    // match below also shows that its contents do not affect the sound.
    used->bus.reset();
    Signal a = noiseSignal(n, 72), b = noiseSignal(n, 73), a2 = a, b2 = b;
    fresh->run(a, b, p);
    used->run(a2, b2, p);
    EXPECT_EQ(a, a2);
    EXPECT_EQ(b, b2);
}

} // namespace
