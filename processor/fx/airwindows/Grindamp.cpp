#include "processor/fx/airwindows/Grindamp.h"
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
constexpr int maxUndersampling = 4;

constexpr std::array<double, 6> lowpassQ{4.46570214, 1.51387132, 0.93979296,
                                         0.70710678, 0.52972649, 0.50316379};

// One cabinet tap adds sign × b × (base + slope × |b|) for the delayed sample b,
// so the speaker's response softens as it is pushed.
struct CabinetTap
{
    double sign, base, slope;
};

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

double clampUnit(double x)
{
    if (x > 1.0)
        x = 1.0;
    if (x < -1.0)
        x = -1.0;
    return x;
}

// The averaging overdrive: the two older taps are weighted by the control value
// (the rectified signal, or the bass path's saturated level).
template <typename Smoother>
double averageOverdrive(Smoother& s, double x, double control)
{
    const double inverse = (control + 1.0) / 2.0;
    const double out = s.smooth + (s.second * inverse) + (s.third * control) + x;
    s.third = s.second;
    s.second = s.smooth;
    s.smooth = x;
    return out;
}

} // namespace

Grindamp::Grindamp()
{
    reset();
}

void Grindamp::reset()
{
    channels = {};
    cycle = 0;
    fpdL = freshNoiseSeed();
    fpdR = freshNoiseSeed();
}

double Grindamp::runLowpass(int stage, BiquadState& state, double x) const
{
    const Biquad& f = lowpass[static_cast<size_t>(stage)];
    const double out = (x * f.a0) + state.s1;
    state.s1 = (x * f.a1) - (out * f.b1) + state.s2;
    state.s2 = (x * f.a2) - (out * f.b2);
    return out;
}

double Grindamp::amp(Channel& ch, double x, double dry, const BlockSettings& s, uint32_t fpd) const
{
    auto& lp = ch.lowpass;
    auto& sm = ch.smoothers;

    // Two pre-amp stages: gain, a partial one-pole high-pass, clip, averaging overdrive.
    x = runLowpass(0, lp[0], x);
    x *= s.inputLevel;
    ch.iir[0] = (ch.iir[0] * (1.0 - s.eq)) + (x * s.eq);
    x = clampUnit(x - (ch.iir[0] * firstHighpassDepth));
    x = averageOverdrive(sm[0], x, std::fabs(x));
    double bass = x;

    x = runLowpass(1, lp[1], x);
    x *= s.inputLevel;
    ch.iir[1] = (ch.iir[1] * (1.0 - s.eq)) + (x * s.eq);
    x = clampUnit(x - (ch.iir[1] * secondHighpassDepth));
    x = averageOverdrive(sm[1], x, std::fabs(x));

    // Seven bass stages: the bass path is smoothed and sine-saturated, and its
    // level steers the averaging overdrive of the main path.
    auto bassStage = [&](size_t index)
    {
        ch.iir[index] = (ch.iir[index] * (1.0 - s.bassEQ)) + (bass * s.bassEQ);
        bass = ch.iir[index] * s.bassDrive;
        const double level = std::sin(std::min(std::fabs(bass), sineLimit));
        bass = bass > 0.0 ? level : -level;
        x = averageOverdrive(sm[index], clampUnit(x), level);
    };
    bassStage(2);
    x = runLowpass(2, lp[2], x);
    bassStage(3);
    x = runLowpass(3, lp[3], x);
    bassStage(4);
    bassStage(5);
    x = runLowpass(4, lp[4], x);
    bassStage(6);
    bassStage(7);
    x = runLowpass(5, lp[5], x);
    bassStage(8);
    x = averageOverdrive(sm[9], x, std::fabs(x));
    x = averageOverdrive(sm[10], x, std::fabs(x));

    // Power section: half the bass joins before and after the final saturation.
    bass /= 2.0;
    x = (x * s.toneEQ) + bass;
    const double level = std::sin(std::min(std::fabs(x * s.outputLevel), sineLimit));
    x = x > 0.0 ? level : -level;
    x += bass;
    x /= (1.0 + s.toneEQ);

    const double blend = (static_cast<double>(fpd) / noiseRange) * ampBlendDepth;
    x = ((x * (1.0 - blend)) + (ch.storeSample * blend)) * s.outputLevel;
    ch.storeSample = x;

    if (s.wet != 1.0)
        x = (x * s.wet) + (dry * (1.0 - s.wet));
    return x;
}

void Grindamp::cabinetStage(double (&x)[2], const double (&dry)[2], const BlockSettings& s)
{
    // Both channels go through the taps together: two independent sums run side by side.
    for (size_t c = 0; c < 2; ++c)
    {
        Channel& ch = channels[c];
        const double averaged = (x[c] + ch.cabinetSmoothA) / 3.0;
        ch.cabinetSmoothA = x[c];
        x[c] = averaged;
        std::copy_backward(ch.cabinet.begin(), ch.cabinet.end() - 1, ch.cabinet.end());
        ch.cabinet[0] = x[c];
    }
    const auto& bL = channels[0].cabinet;
    const auto& bR = channels[1].cabinet;
    double sumL = x[0];
    double sumR = x[1];
    for (size_t i = 0; i < cabinetTable.size(); ++i)
    {
        const CabinetTap& tap = cabinetTable[i];
        const double dL = bL[i + 1];
        const double dR = bR[i + 1];
        sumL += tap.sign * (dL * (tap.base + (tap.slope * std::fabs(dL))));
        sumR += tap.sign * (dR * (tap.base + (tap.slope * std::fabs(dR))));
    }
    x[0] = sumL;
    x[1] = sumR;

    const double blendDepth[2] = {cabinetBlendDepthLeft, cabinetBlendDepthRight};
    const uint32_t noise[2] = {fpdL, fpdR};
    for (size_t c = 0; c < 2; ++c)
    {
        Channel& ch = channels[c];
        const double averaged = (x[c] + ch.cabinetSmoothB) / 3.0;
        ch.cabinetSmoothB = x[c];
        const double cab = averaged / 4.0;
        const double blend = (static_cast<double>(noise[c]) / noiseRange) * blendDepth[c];
        x[c] =
            ((((cab * (1.0 - blend)) + (ch.lastCabinetSample * blend)) * s.wet) + (dry[c] * (1.0 - s.wet))) *
            s.outputLevel;
        ch.lastCabinetSample = cab;
    }
}

void Grindamp::process(double** inputs, double** outputs, int sampleFrames)
{
    const double overallScale = (1.0 / referenceRate) * sampleRate;
    const int cycleEnd = std::clamp(static_cast<int>(std::floor(overallScale)), 1, maxUndersampling);
    if (cycle > cycleEnd - 1)
        cycle = cycleEnd - 1;

    const double tone = B;
    double trimEQ = 1.1 - tone;
    BlockSettings s{};
    s.toneEQ = trimEQ / 1.2;
    trimEQ /= 50.0;
    trimEQ += 0.165;
    s.inputLevel = std::pow(static_cast<double>(A), 2.0);
    s.eq = ((trimEQ - (s.toneEQ / 6.1)) / sampleRate) * 22050.0;
    s.bassEQ = ((trimEQ + (s.toneEQ / 2.1)) / sampleRate) * 22050.0;
    s.outputLevel = C;
    s.wet = D;
    s.bassDrive = sineLimit * (2.5 - s.toneEQ);

    const double cutoff = std::clamp((18000.0 + (tone * 1000.0)) / sampleRate, 0.001, 0.49);
    const double k = std::tan(pi * cutoff);
    for (size_t i = 0; i < lowpass.size(); ++i)
    {
        const double q = lowpassQ[i];
        const double norm = 1.0 / (1.0 + k / q + k * k);
        Biquad& f = lowpass[i];
        f.a0 = k * k * norm;
        f.a1 = 2.0 * f.a0;
        f.a2 = f.a0;
        f.b1 = 2.0 * (k * k - 1.0) * norm;
        f.b2 = (1.0 - k / q + k * k) * norm;
    }

    uint32_t* const noise[2] = {&fpdL, &fpdR};

    for (int i = 0; i < sampleFrames; ++i)
    {
        double x[2];
        double dry[2];
        for (size_t c = 0; c < 2; ++c)
        {
            x[c] = guardTiny(inputs[c][i], *noise[c]);
            dry[c] = x[c];
            x[c] = amp(channels[c], x[c], dry[c], s, *noise[c]);
        }

        // The cabinet runs once per 44.1 kHz period; in between, the output
        // steps through values interpolated from the last two cabinet results.
        ++cycle;
        const bool cabinetTurn = cycle == cycleEnd;
        if (cabinetTurn)
        {
            cycle = 0;
            cabinetStage(x, dry, s);
        }
        for (size_t c = 0; c < 2; ++c)
        {
            auto& ref = channels[c].lastRef;
            if (cabinetTurn)
            {
                const double y = x[c];
                switch (cycleEnd)
                {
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
                    ref[0] = ref[2];
                    ref[1] = (ref[0] + y) / 2;
                    ref[2] = y;
                    break;
                default:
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
            outputs[c][i] = out;
        }

        advanceNoise(fpdL);
        advanceNoise(fpdR);
    }
}

} // namespace aw
