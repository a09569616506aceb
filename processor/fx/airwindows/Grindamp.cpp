/*
 * Simulates a guitar amp and its speaker cabinet in stereo, with left and right held as the two
 * lanes of one vector. process cuts a block into chunks and sends each through two pre-amp stages,
 * a separate bass path, overdrives steered by that path's levels, and a power section, handing
 * signals on in the Chunk arrays. The cabinet then runs frame by frame at a reduced rate and its
 * results are interpolated. Filter and delay history lives in state and carries across chunks and
 * calls, so the passes must run in their given order. skipFrames moves only the cabinet's cycle
 * and the noise forward.
 */
#include "processor/fx/airwindows/Grindamp.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include "processor/fx/airwindows/RecordNoise.h"

#include <algorithm>
#include <cmath>

namespace aw
{
namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr double referenceRate = 44100.0;
constexpr double noiseRange = 4294967295.0;

// Sine saturation stops at this (slightly rounded) quarter turn.
constexpr double sineLimit = 1.57079633;
constexpr double firstHighpassDepth = 0.92;
constexpr double secondHighpassDepth = 0.79;
constexpr double ampBlendDepth = 0.061;
constexpr double cabinetBlendDepthLeft = 0.044;
constexpr double cabinetBlendDepthRight = 0.04;
// The interpolation in process has cases up to 4, and its smoothing stages use the lastRef slots
// from 5 up, so raising this means extending both.
constexpr int maxUndersampling = 4;

constexpr std::array<double, 6> lowpassQ{4.46570214, 1.51387132, 0.93979296,
                                         0.70710678, 0.52972649, 0.50316379};

// One cabinet tap adds sign × b × (base + slope × |b|) for the delayed sample b,
// so the speaker's response softens as it is pushed.
struct CabinetTap
{
    double sign, base, slope;
};

// Ordered from the newest delayed sample to the oldest: entry 0 applies to the input one cabinet
// step back, entry 82 to the one 83 steps back.
constexpr std::array<CabinetTap, 83> cabinetTable{{
    {+1.0, 1.29550481610475132, +0.19713872057074355}, {+1.0, 1.42302569895462616, +0.30599505521284787},
    {+1.0, 1.28728195804197565, +0.23168333460446133}, {+1.0, 0.88553784290822690, +0.14263256172918892},
    {+1.0, 0.37129054918432319, +0.00150040944205920}, {-1.0, 0.12150959412556320, +0.32776273620569107},
    {-1.0, 0.44900065463203775, +0.74101214925298819}, {-1.0, 0.54058781908186482, +1.07821707459008387},
    {-1.0, 0.49361966401791391, +1.23540109014850508}, {-1.0, 0.39819495093078133, +1.11247213730917749},
    {-1.0, 0.31379279985435521, +0.80330360359638298}, {-1.0, 0.30744359242808555, +0.42132528876858205},
    {-1.0, 0.33943170284673974, +0.09183418349389982}, {-1.0, 0.33838775119286391, -0.06453051658561271},
    {-1.0, 0.30682305697961665, -0.09549380253249232}, {-1.0, 0.23408741339295336, -0.08083404732361277},
    {-1.0, 0.10411746814025019, +0.00253651281245780}, {+1.0, 0.00133623776084696, -0.04447267870865820},
    {+1.0, 0.02461903992114161, +0.07530671732655550}, {+1.0, 0.02086715842475373, +0.22795860236804899},
    {+1.0, 0.02761433637100917, +0.26108320417844094}, {+1.0, 0.04475285369162533, +0.19160705011061663},
    {+1.0, 0.09447338372862381, +0.03681550508743799}, {+1.0, 0.13445890343722280, -0.13713036462146147},
    {+1.0, 0.13872868945088121, -0.22401242373298191}, {+1.0, 0.14915650097434549, -0.26718804981526367},
    {+1.0, 0.12766643217091783, -0.27745664795660430}, {+1.0, 0.03675849788393101, -0.18338278173550679},
    {-1.0, 0.06307306864232835, +0.06089480869040766}, {-1.0, 0.14947389348962944, +0.04642103054798480},
    {-1.0, 0.25235266566401526, +0.08423062596460507}, {-1.0, 0.33496344048679683, +0.09808328256677995},
    {-1.0, 0.36590030482175445, +0.10622650888958179}, {-1.0, 0.35015197011464372, +0.08982043516016047},
    {-1.0, 0.26808437585665090, +0.00735561860229533}, {-1.0, 0.11624318543291220, -0.07142484314510467},
    {+1.0, 0.05617084165377551, +0.11785854050350089}, {+1.0, 0.20540028692589385, +0.20479174663329586},
    {+1.0, 0.30455415003043818, +0.29074864580096849}, {+1.0, 0.33810750937829476, +0.29182307921316802},
    {+1.0, 0.31936133365277430, +0.26535537727394987}, {+1.0, 0.27388548321981876, +0.19735049990538350},
    {+1.0, 0.21454597517994098, +0.06415909270247236}, {+1.0, 0.15001045817707717, -0.03831118543404573},
    {+1.0, 0.07283437284653138, -0.09281952429543777}, {-1.0, 0.03917872184241358, +0.14306291461398810},
    {-1.0, 0.16695932032148642, +0.19138995946950504}, {-1.0, 0.27055854466909462, +0.22531296466343192},
    {-1.0, 0.33256357307578271, +0.23305840475692102}, {-1.0, 0.33459770116834442, +0.24091822618917569},
    {-1.0, 0.27156687236338090, +0.24062938573512443}, {-1.0, 0.17197093288412094, +0.19083085091993421},
    {-1.0, 0.06738628195910543, +0.10268609751019808}, {+1.0, 0.00222429218204290, +0.01439664435720548},
    {+1.0, 0.01346992803494091, +0.15947137113534526}, {-1.0, 0.02038911881377448, -0.26763170752416160},
    {-1.0, 0.08233579178189687, -0.29415931086406055}, {-1.0, 0.15447855089824883, -0.26489186990840807},
    {-1.0, 0.20518281113362655, -0.16135382257522859}, {-1.0, 0.22244686050232007, +0.00847180390247432},
    {-1.0, 0.21849243134998034, +0.14460595245753741}, {-1.0, 0.20256105734574054, +0.18932793221831667},
    {-1.0, 0.18604070054295399, +0.17250665610927965}, {-1.0, 0.17222844322058231, +0.12992472027850357},
    {-1.0, 0.14447856616566443, +0.09089219002147308}, {-1.0, 0.10385520794251019, +0.08600465834570559},
    {-1.0, 0.07124435678265063, +0.09071532210549428}, {-1.0, 0.05216857461197572, +0.06794061706070262},
    {-1.0, 0.05235381920184123, +0.02818101717909346}, {-1.0, 0.07569701245553526, -0.00634228544764946},
    {-1.0, 0.10320125382718826, -0.02751486906644141}, {-1.0, 0.12122120969079088, -0.05434007312178933},
    {-1.0, 0.13438969117200902, -0.09135218559713874}, {-1.0, 0.13534390437529981, -0.10437672041458675},
    {-1.0, 0.11424128854188388, -0.08693450726462598}, {-1.0, 0.08166894518596159, -0.06949989431475120},
    {-1.0, 0.04293976378555305, -0.05718625137421843}, {+1.0, 0.00933076320644409, +0.01728285211520138},
    {+1.0, 0.06450430362918153, -0.02492994833691022}, {+1.0, 0.10187400687649277, -0.03578455940532403},
    {+1.0, 0.11039763294094571, -0.03995523517573508}, {+1.0, 0.08557960776024547, -0.03482514309492527},
    {+1.0, 0.02730881850805332, -0.00514750108411127},
}};

using LaneBits = long long __attribute__((vector_size(16)));

TwoLanes lanes(double v) noexcept
{
    return TwoLanes{v, v};
}

// Clears the sign bit of each lane; the casts reinterpret the bits and convert nothing.
TwoLanes absolute(TwoLanes x) noexcept
{
    const LaneBits magnitude = (LaneBits)x & LaneBits{0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    return (TwoLanes)magnitude;
}

// The comparisons yield a mask per lane, so each channel is clamped on its own without a branch.
TwoLanes clampUnit(TwoLanes x) noexcept
{
    x = x > 1.0 ? lanes(1.0) : x;
    return x < -1.0 ? lanes(-1.0) : x;
}

// The sine of a value in [0, sineLimit], by its Taylor series up to the 19th
// power, the powers grouped in pairs so the sums do not wait on each other:
// within 5e-16 of the C library's sine over that range, and free of calls,
// so both lanes are computed together.
TwoLanes quarterSine(TwoLanes a) noexcept
{
    constexpr double c3 = -1.0 / 6.0;
    constexpr double c5 = 1.0 / 120.0;
    constexpr double c7 = -1.0 / 5040.0;
    constexpr double c9 = 1.0 / 362880.0;
    constexpr double c11 = -1.0 / 39916800.0;
    constexpr double c13 = 1.0 / 6227020800.0;
    constexpr double c15 = -1.0 / 1307674368000.0;
    constexpr double c17 = 1.0 / 355687428096000.0;
    constexpr double c19 = -1.0 / 121645100408832000.0;
    const TwoLanes z = a * a;
    const TwoLanes z2 = z * z;
    const TwoLanes z4 = z2 * z2;
    const TwoLanes low = (c3 + c5 * z) + (c7 + c9 * z) * z2;
    const TwoLanes high = (c11 + c13 * z) + (c15 + c17 * z) * z2;
    const TwoLanes p = (low + high * z4) + c19 * (z4 * z4);
    // The leading a is added last, outside the series, so small angles lose no precision to the
    // larger sums.
    return a + a * z * p;
}

// sin(min(|x|, sineLimit)) per lane: the saturation's level.
TwoLanes sineLevel(TwoLanes x) noexcept
{
    const TwoLanes limit = lanes(sineLimit);
    const TwoLanes a = absolute(x);
    return quarterSine(limit < a ? limit : a);
}

// Zero takes the negative branch. Both callers pass a level derived from the same x, so it is zero
// too and the result is only a negative zero.
TwoLanes signedLike(TwoLanes x, TwoLanes level) noexcept
{
    return x > 0.0 ? level : -level;
}

// The averaging overdrive: the two older taps are weighted by the control value
// (the rectified signal, or the bass path's saturated level).
template <typename Smoother>
TwoLanes averageOverdrive(Smoother& s, TwoLanes x, TwoLanes control) noexcept
{
    // The weights of the four samples, newest first, are 1, 1, (1 + control) / 2 and control. A
    // steady input is therefore gained by 2.5 at control 0 and by 4 at control 1, which is why
    // later stages clamp again.
    const TwoLanes inverse = (control + 1.0) / 2.0;
    const TwoLanes out = s.smooth + (s.second * inverse) + (s.third * control) + x;
    // The history shifts oldest first, so no value is overwritten before it has moved on. It
    // stores inputs, not results, so there is no feedback.
    s.third = s.second;
    s.second = s.smooth;
    s.smooth = x;
    return out;
}

// The cabinet's taps with their signs folded in (exact, as the signs are +-1),
// each value in both lanes.
struct LaneTap
{
    TwoLanes base, slope;
};

constexpr std::array<LaneTap, 83> makeLaneTaps()
{
    std::array<LaneTap, 83> taps{};
    for (std::size_t i = 0; i < taps.size(); ++i)
    {
        // Entry 5, for example, has sign -1, base 0.1215 and slope 0.3278, so both become negative
        // here. A delayed sample of 0.5 then adds 0.5 * (-0.1215 - 0.1639), about -0.143, and one
        // of -0.5 adds +0.143.
        const CabinetTap& t = cabinetTable[i];
        taps[i].base = TwoLanes{t.sign * t.base, t.sign * t.base};
        taps[i].slope = TwoLanes{t.sign * t.slope, t.sign * t.slope};
    }
    return taps;
}

const std::array<LaneTap, 83> laneTaps = makeLaneTaps();

} // namespace

Grindamp::Grindamp()
{
    reset();
}

// Clears the audio history and restarts the cabinet cycle. The low-pass coefficients and the tone
// and rate they were made for stay, since they depend on settings and not on past audio.
void Grindamp::reset()
{
    state = State{};
    cycle = 0;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

void Grindamp::updateLowpass()
{
    const double tone = B;
    // The coefficients depend on nothing but these two values, so a block with unchanged settings
    // skips the tangent and the divisions.
    if (tone == lowpassTone && sampleRate == lowpassRate)
        return;
    lowpassTone = tone;
    lowpassRate = sampleRate;
    // The corner moves from 18 to 19 kHz with tone. At 44.1 kHz and tone 0.5 this is 18500 /
    // 44100, about 0.42; at low sample rates the 0.49 bound takes over, because the tangent below
    // has its pole at 0.5.
    const double cutoff = std::clamp((18000.0 + (tone * 1000.0)) / sampleRate, 0.001, 0.49);
    const double k = std::tan(pi * cutoff);
    for (size_t i = 0; i < lowpass.size(); ++i)
    {
        const double q = lowpassQ[i];
        const double norm = 1.0 / (1.0 + k / q + k * k);
        const double a0 = k * k * norm;
        Biquad& f = lowpass[i];
        f.a0 = lanes(a0);
        f.a1 = lanes(2.0 * a0);
        f.a2 = lanes(a0);
        f.b1 = lanes(2.0 * (k * k - 1.0) * norm);
        f.b2 = lanes((1.0 - k / q + k * k) * norm);
    }
}

// Each pass below runs one short piece of the amp over the whole chunk with
// that piece's states held locally, so the frames of a chunk overlap instead
// of each frame waiting on the whole chain; every value is computed as in the
// frame-by-frame order.

void Grindamp::preAmpStage(Chunk& c, int n, int stage, const BlockSettings& s) noexcept
{
    const Biquad f = lowpass[static_cast<size_t>(stage)];
    BiquadState filter = state.lowpass[static_cast<size_t>(stage)];
    Smoother sm = state.smoothers[static_cast<size_t>(stage)];
    TwoLanes iir = state.iir[static_cast<size_t>(stage)];
    const TwoLanes gain = lanes(s.inputLevel);
    const TwoLanes keep = lanes(1.0 - s.eq);
    const TwoLanes eq = lanes(s.eq);
    const TwoLanes depth = lanes(stage == 0 ? firstHighpassDepth : secondHighpassDepth);
    const TwoLanes* in = stage == 0 ? c.dry : c.x;
    for (int i = 0; i < n; ++i)
    {
        TwoLanes x = runBiquad(f, filter, in[i]);
        x *= gain;
        iir = (iir * keep) + (x * eq);
        // Subtracting only part of the smoothed signal (0.92, then 0.79) leaves some low end in,
        // unlike a full high-pass.
        x = clampUnit(x - (iir * depth));
        x = averageOverdrive(sm, x, absolute(x));
        c.x[i] = x;
    }
    // The bass path branches off here, before stage 1 overwrites c.x.
    if (stage == 0)
        std::copy(c.x, c.x + n, c.bass);
    // The local copies must go back, or the next chunk would start from stale history and click at
    // the seam.
    state.lowpass[static_cast<size_t>(stage)] = filter;
    state.smoothers[static_cast<size_t>(stage)] = sm;
    state.iir[static_cast<size_t>(stage)] = iir;
}

// Seven bass stages, each smoothing and sine-saturating the bass path. The
// path never hears the main signal, so each stage runs over the whole chunk
// before the next, and its levels are kept for the main path.
void Grindamp::bassPath(Chunk& c, int n, const BlockSettings& s) noexcept
{
    const TwoLanes keep = lanes(1.0 - s.bassEQ);
    const TwoLanes eq = lanes(s.bassEQ);
    const TwoLanes drive = lanes(s.bassDrive);
    for (int stage = 0; stage < bassStages; ++stage)
    {
        // Slots 0 and 1 belong to the pre-amp stages, hence the offset of 2.
        TwoLanes smoothed = state.iir[static_cast<size_t>(stage + 2)];
        TwoLanes* level = c.level[stage];
        for (int i = 0; i < n; ++i)
        {
            smoothed = (smoothed * keep) + (c.bass[i] * eq);
            const TwoLanes bass = smoothed * drive;
            // The level is the unsigned sine, from 0 to about 1, which is the range the steered
            // overdrives take as their control. With B = 0.5 the drive is about 3.14, so a
            // smoothed value of 0.5 already reaches the quarter turn and gives a level of 1.
            level[i] = sineLevel(bass);
            // The saturated result replaces the input, so the next stage smooths and saturates
            // this one's output.
            c.bass[i] = signedLike(bass, level[i]);
        }
        state.iir[static_cast<size_t>(stage + 2)] = smoothed;
    }
}

// `count` bass-steered overdrives from `first` on, then the low-pass `filterIndex`.
template <int count>
void Grindamp::steeredStages(Chunk& c, int n, int first, int filterIndex) noexcept
{
    std::array<Smoother, static_cast<size_t>(count)> sm;
    for (int k = 0; k < count; ++k)
        sm[static_cast<size_t>(k)] = state.smoothers[static_cast<size_t>(first + k + 2)];
    const Biquad f = lowpass[static_cast<size_t>(filterIndex)];
    BiquadState filter = state.lowpass[static_cast<size_t>(filterIndex)];
    for (int i = 0; i < n; ++i)
    {
        TwoLanes x = c.x[i];
        for (int k = 0; k < count; ++k)
            x = averageOverdrive(sm[static_cast<size_t>(k)], clampUnit(x), c.level[first + k][i]);
        c.x[i] = runBiquad(f, filter, x);
    }
    for (int k = 0; k < count; ++k)
        state.smoothers[static_cast<size_t>(first + k + 2)] = sm[static_cast<size_t>(k)];
    state.lowpass[static_cast<size_t>(filterIndex)] = filter;
}

// The last steered overdrive and two plain ones, then the power section: half
// the bass joins before and after the final saturation.
void Grindamp::powerSection(Chunk& c, int n, const BlockSettings& s) noexcept
{
    Smoother steered = state.smoothers[8];
    Smoother first = state.smoothers[9];
    Smoother second = state.smoothers[10];
    const TwoLanes toneEQ = lanes(s.toneEQ);
    for (int i = 0; i < n; ++i)
    {
        TwoLanes x = averageOverdrive(steered, clampUnit(c.x[i]), c.level[bassStages - 1][i]);
        // These two steer themselves by their own magnitude and take their input unclamped, so the
        // signal can grow well past full scale before the sine stage bounds it.
        x = averageOverdrive(first, x, absolute(x));
        x = averageOverdrive(second, x, absolute(x));
        // Halved in place because the second loop adds the same half again after the saturation.
        c.bass[i] /= 2.0;
        c.x[i] = (x * toneEQ) + c.bass[i];
    }
    state.smoothers[8] = steered;
    state.smoothers[9] = first;
    state.smoothers[10] = second;

    const TwoLanes outputLevel = lanes(s.outputLevel);
    const TwoLanes shared = lanes(1.0 + s.toneEQ);
    const TwoLanes wet = lanes(s.wet);
    const TwoLanes dryShare = lanes(1.0 - s.wet);
    const bool mixed = s.wet != 1.0;
    TwoLanes store = state.storeSample;
    for (int i = 0; i < n; ++i)
    {
        TwoLanes x = c.x[i];
        // The output level sets how hard the sine is driven, and it also scales the result further
        // down.
        x = signedLike(x, sineLevel(x * outputLevel));
        x += c.bass[i];
        // The saturated signal reaches about 1 and the halved bass 0.5, so the sum peaks near 1.5.
        // With B = 0.5, toneEQ is 0.5 and the divisor 1.5, which brings that peak back to 1.
        x /= shared;

        // A noise-driven share of up to 6.1 percent comes from the previous result, a slight
        // smoothing that varies from frame to frame.
        const TwoLanes blend = c.noise[i] * ampBlendDepth;
        x = ((x * (1.0 - blend)) + (store * blend)) * outputLevel;
        // Stored after the output level but before the dry mix, so dry signal never enters this
        // feedback.
        store = x;

        if (mixed)
            x = (x * wet) + (c.dry[i] * dryShare);
        c.x[i] = x;
    }
    state.storeSample = store;
}

// Advances the speaker by one step of its own reduced rate: light smoothing, the 83 delayed taps,
// smoothing again, then the dry mix and output level. It must run once per cabinet turn and not
// once per frame, because each call moves the delay line.
TwoLanes Grindamp::cabinetStage(TwoLanes x, TwoLanes dry, TwoLanes noise, const BlockSettings& s) noexcept
{
    State& st = state;
    const TwoLanes averaged = (x + st.cabinetSmoothA) / 3.0;
    st.cabinetSmoothA = x;
    x = averaged;
    // The write position moves downwards, so older samples sit at rising indices, in the order of
    // the tap table.
    st.cabinetWrite = st.cabinetWrite == 0 ? cabinetLength - 1 : st.cabinetWrite - 1;
    const auto write = static_cast<size_t>(st.cabinetWrite);
    const TwoLanes magnitude = absolute(x);
    // Each sample is written twice, cabinetLength apart, so the taps read one contiguous stretch
    // from write + 1 without wrapping. cabinetLength must exceed the 83 taps: at exactly 83 the
    // last tap would read the second copy of the sample just written.
    st.cabinet[write] = x;
    st.cabinet[write + cabinetLength] = x;
    // Magnitudes are kept beside the samples so that each is computed once, not again for every
    // tap it passes.
    st.cabinetMagnitude[write] = magnitude;
    st.cabinetMagnitude[write + cabinetLength] = magnitude;

    // Each tap adds b × (base + slope × |b|) for its delayed sample b. Four
    // running sums break the chain of additions; the order differs from one
    // long sum only by rounding (about 1e-16 of full scale).
    const TwoLanes* delayed = st.cabinet.data() + write + 1;
    const TwoLanes* magnitudes = st.cabinetMagnitude.data() + write + 1;
    // The current sample enters the first sum at unit weight; the taps add only the delayed ones.
    TwoLanes sum[4] = {x, TwoLanes{}, TwoLanes{}, TwoLanes{}};
    size_t i = 0;
    for (; i + 4 <= laneTaps.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
        {
            const TwoLanes d = delayed[i + k];
            sum[k] += d * (laneTaps[i + k].base + (laneTaps[i + k].slope * magnitudes[i + k]));
        }
    // 83 taps make 20 groups of four, which leaves three for this loop.
    for (; i < laneTaps.size(); ++i)
    {
        const TwoLanes d = delayed[i];
        sum[0] += d * (laneTaps[i].base + (laneTaps[i].slope * magnitudes[i]));
    }
    x = (sum[0] + sum[1]) + (sum[2] + sum[3]);

    const TwoLanes blendDepth{cabinetBlendDepthLeft, cabinetBlendDepthRight};
    const TwoLanes smoothed = (x + st.cabinetSmoothB) / 3.0;
    st.cabinetSmoothB = x;
    // With the division by 3 above, a steady tap sum comes out at a sixth of its size.
    const TwoLanes cab = smoothed / 4.0;
    const TwoLanes blend = noise * blendDepth;
    x = ((((cab * (1.0 - blend)) + (st.lastCabinetSample * blend)) * s.wet) + (dry * (1.0 - s.wet))) *
        s.outputLevel;
    // Keeps the cabinet value from before the blend and the dry mix, so the noise blend reaches
    // back just one step and does not feed on itself, unlike the one in powerSection.
    st.lastCabinetSample = cab;
    return x;
}

void Grindamp::process(double** inputs, double** outputs, int sampleFrames)
{
    const double overallScale = (1.0 / referenceRate) * sampleRate;
    // The number of frames per cabinet turn: 1 at 48 kHz, 2 at 96 kHz and 4 at 192 kHz.
    const int cycleEnd = std::clamp(static_cast<int>(std::floor(overallScale)), 1, maxUndersampling);
    // After a drop in sample rate the old count could lie past the new end, and the equality test
    // in the frame loop would then never match.
    if (cycle > cycleEnd - 1)
        cycle = cycleEnd - 1;

    const double tone = B;
    double trimEQ = 1.1 - tone;
    BlockSettings s{};
    // With B = 0.5, toneEQ is 0.6 / 1.2 = 0.5 and trimEQ ends at 0.012 + 0.165 = 0.177. At 44.1
    // kHz that makes eq about 0.048 and bassEQ about 0.208. Dividing by the sample rate halves
    // both at twice the rate, which keeps the filter corners roughly in place.
    s.toneEQ = trimEQ / 1.2;
    trimEQ /= 50.0;
    trimEQ += 0.165;
    s.inputLevel = std::pow(static_cast<double>(A), 2.0);
    s.eq = ((trimEQ - (s.toneEQ / 6.1)) / sampleRate) * 22050.0;
    s.bassEQ = ((trimEQ + (s.toneEQ / 2.1)) / sampleRate) * 22050.0;
    s.outputLevel = C;
    s.wet = D;
    s.bassDrive = sineLimit * (2.5 - s.toneEQ);
    updateLowpass();

    // Inputs and outputs may be the same buffers: a chunk reads all its
    // inputs before it writes any output.
    Chunk c;
    for (int start = 0; start < sampleFrames; start += chunk)
    {
        const int n = std::min(chunk, sampleFrames - start);
        for (int i = 0; i < n; ++i)
        {
            c.dry[i] = TwoLanes{guardTiny(inputs[0][start + i], fpdL), guardTiny(inputs[1][start + i], fpdR)};
            // Taken once per frame, before the states advance; the power section and the cabinet
            // both use this value.
            c.noise[i] = TwoLanes{static_cast<double>(fpdL), static_cast<double>(fpdR)} / noiseRange;
            advanceNoise(fpdL);
            advanceNoise(fpdR);
        }

        // Stage 0 feeds both the main signal and the bass path, and the bass path must finish
        // before the steered passes read its levels.
        preAmpStage(c, n, 0, s);
        preAmpStage(c, n, 1, s);
        bassPath(c, n, s);
        steeredStages<1>(c, n, 0, 2);
        steeredStages<1>(c, n, 1, 3);
        steeredStages<2>(c, n, 2, 4);
        steeredStages<2>(c, n, 4, 5);
        powerSection(c, n, s);

        for (int i = 0; i < n; ++i)
        {
            // The cabinet runs once per 44.1 kHz period; in between, the output
            // steps through values interpolated from the last two cabinet results.
            ++cycle;
            const bool cabinetTurn = cycle == cycleEnd;
            TwoLanes x = c.x[i];
            if (cabinetTurn)
            {
                cycle = 0;
                x = cabinetStage(x, c.dry[i], c.noise[i], s);
            }
            for (size_t ch = 0; ch < 2; ++ch)
            {
                // The low slots hold the interpolated ramp, up to slot cycleEnd, and slots 5 to 7
                // hold the history of the averages further down.
                auto& ref = state.lastRef[ch];
                if (cabinetTurn)
                {
                    const double y = x[ch];
                    switch (cycleEnd)
                    {
                    // Runs from the previous result to the new one in quarters: from 0 to 1, the
                    // four frames play 0, 0.25, 0.5 and 0.75. The new value itself is heard at the
                    // next turn, so the output lags by one cabinet period.
                    case 4:
                        ref[0] = ref[4];
                        ref[2] = (ref[0] + y) / 2;
                        ref[1] = (ref[0] + ref[2]) / 2;
                        ref[3] = (ref[2] + y) / 2;
                        ref[4] = y;
                        break;
                    case 3:
                        ref[0] = ref[3];
                        ref[2] = (ref[0] + ref[0] + y) / 3;
                        ref[1] = (ref[0] + y + y) / 3;
                        ref[3] = y;
                        break;
                    case 2:
                        // The same idea in halves: the turn frame plays the previous result and
                        // the next frame the midpoint.
                        ref[0] = ref[2];
                        ref[1] = (ref[0] + y) / 2;
                        ref[2] = y;
                        break;
                    default:
                        // With a turn on each frame there is nothing to interpolate, so the result
                        // goes out at once.
                        ref[0] = y;
                        break;
                    }
                }
                double out = ref[static_cast<size_t>(cycle)];

                // Further two-point averages smooth the stepped output at high rates.
                for (int stage = cycleEnd; stage >= 2; --stage)
                {
                    double& previous = ref[static_cast<size_t>(stage + 3)];
                    const double current = out;
                    out = (out + previous) * 0.5;
                    previous = current;
                }
                outputs[ch][start + i] = out;
            }
        }
    }
}

// Leaves the cabinet cycle where process would have left it after this many frames, without
// computing audio; filter and delay history stays as it was. The count also goes to jumpNoise with
// both noise states. Zero or negative counts change nothing.
void Grindamp::skipFrames(int sampleFrames) noexcept
{
    if (sampleFrames <= 0)
        return;
    const double overallScale = (1.0 / referenceRate) * sampleRate;
    const int cycleEnd = std::clamp(static_cast<int>(std::floor(overallScale)), 1, maxUndersampling);
    // At a cycle of 4, position 3 plus 6 frames gives 9 % 4 = 1, the same as six single steps in
    // process. The min guards against a count left over from a higher sample rate.
    cycle = (std::min(cycle, cycleEnd - 1) + sampleFrames) % cycleEnd;
    jumpNoise(fpdL, fpdR, sampleFrames);
}

} // namespace aw
