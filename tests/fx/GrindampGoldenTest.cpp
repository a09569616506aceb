/*
 * Renders a fixed sweep and noise burst through the amp under several settings and compares
 * fingerprints of both channels with stored figures. Each case fixes the sample rate, the starting
 * controls and a second gain and tone for the later part. render() turns a case into a pair of
 * fingerprints, and the golden helpers supply the signal, the block pattern and the comparison.
 * The stored figures hold only for this exact signal, block pattern and starting state.
 */
#include "fx/GoldenSupport.h"
#include "processor/fx/airwindows/Grindamp.h"
#include <gtest/gtest.h>
#include <string>

// Pins the amp's output on a fixed render, so that a rework of its inner
// loops keeps the sound within 1e-6 of full scale.
namespace
{

// One render's settings. The rate also changes the test signal, since the frame count is fixed:
// the sweep lasts 125 ms at 48 kHz but 31.25 ms at 192 kHz.
struct GrindCase
{
    double rate;
    float gain, tone, output, wet;
    float laterGain, laterTone; // written from the middle of the render on
};

// The order must match grindExpected, as the two are paired by index. The first case keeps its
// controls throughout, while the others change at least one during the render.
constexpr GrindCase grindCases[] = {
    {48000.0, 0.6f, 0.5f, 0.8f, 1.0f, 0.6f, 0.5f},
    {44100.0, 0.9f, 0.1f, 1.0f, 0.7f, 0.3f, 0.8f},
    {96000.0, 0.4f, 0.9f, 0.6f, 1.0f, 0.75f, 0.2f},
    {192000.0, 1.0f, 0.3f, 0.9f, 0.85f, 1.0f, 0.6f},
};

// Expected fingerprints, left then right, one entry per case.
const golden::StereoFingerprint grindExpected[] = {
    // case 0 at 48000.000000 Hz
    {
        {-30.701926680105569,
         3730.9265923282092,
         1794.1318413884808,
         -3.8874440170781086,
         {0.25142589618252165, -0.090888243015422893, 0.40929083515007442, -0.22666642650765603,
          0.51695330063368228, 0.052071615640319903, -0.41607316780690767, 0.03669896884054305}},
        {23.301264141190025,
         3688.2317235970841,
         1748.4588408962236,
         16.014870188198966,
         {-0.085148871274506446, -0.54165623348971703, -0.75892846160319327, 0.015784027530269494,
          -0.29431152863107501, -0.61580488818173429, -0.50470082093232327, 0.2498909679323085}},
    },
    // case 1 at 44100.000000 Hz
    {
        {8.8270327174647818,
         2910.3929296268439,
         1191.0553164580047,
         4.6082491591254273,
         {0.027321787389700536, -0.4324732605550185, -0.16757005274225165, 0.17685849101389842,
          0.1478854300071541, 0.24343559204348628, -0.52945262469116139, 0.35461711950404656}},
        {5.9564232578207603,
         2734.0468232394087,
         1044.8537740899492,
         16.081485909411427,
         {-0.081355484536974887, 0.54650319539354808, 0.041442098862047763, -0.017983880886368805,
          -0.51157088452373856, -0.40336291809965102, 0.13777577925179946, -0.3566923794588755}},
    },
    // case 2 at 96000.000000 Hz
    {
        {-59.465686959533052,
         1676.2099313253348,
         395.13426263519671,
         -22.996788319872117,
         {-0.21911033177976777, -0.22215361187827556, -0.42637252916995561, 0.19500386511357426,
          -0.1938793442407156, -0.030138105401516218, 0.16879561951984781, 0.061476322843354095}},
        {24.913454536173532,
         1629.0634920917075,
         381.75754469254906,
         10.059132641457138,
         {0.17252553359146441, 0.15242990201466136, 0.094353295920327318, -0.1782545302871606,
          0.060556194809617075, -0.068750575082908702, -0.037039623958775032, -0.0075681845136611478}},
    },
    // case 3 at 192000.000000 Hz
    {
        {-35.901215456646192,
         1966.0921960036178,
         531.76582464756757,
         -22.408046146420634,
         {-0.12267622019041113, -0.088550768082847731, 0.35305161475007585, 0.16519424815389719,
          -0.014886223826700072, 0.19894124476018576, 0.17576686064215752, 0.05647121395044246}},
        {156.42106102310706,
         1928.2671640616634,
         509.39511349373055,
         79.655448911608161,
         {0.049368605235777255, -0.45019164211209295, -0.15380754232890456, 0.099288711333065993,
          0.15107190467755754, 0.18200697238980346, 0.14419581916231936, 0.13204744058701079}},
    },
};

golden::StereoFingerprint render(const GrindCase& c)
{
    // Probes sit at 750, 2250 and so on up to 11250, four in the sweep and four in the burst.
    // Another length would move them and make the stored figures useless.
    constexpr int frames = 12000;
    const golden::Input in = golden::sweepAndBurst(c.rate, frames);
    std::vector<double> left = in.left;
    std::vector<double> right = in.right;

    aw::Grindamp amp;
    amp.sampleRate = c.rate;
    amp.reset();
    // Written after reset(), so that each render starts from the same two values whatever reset()
    // leaves there.
    amp.fpdL = 0x1234567u;
    amp.fpdR = 0x89abcdeu;
    amp.A = c.gain;
    amp.B = c.tone;
    amp.C = c.output;
    amp.D = c.wet;

    golden::inUnevenBlocks(frames,
                           [&](int start, int n)
                           {
                               // Checked once per block, at its start. The block sizes repeat
                               // every 909 frames, so blocks begin at 5748 and then 6260, and the
                               // new values first apply at 6260 instead of 6000. Changing the
                               // block pattern would move this point.
                               if (start >= frames / 2)
                               {
                                   amp.A = c.laterGain;
                                   amp.B = c.laterTone;
                               }
                               // Input and output are the same buffers, so the amp is also tested
                               // working in place.
                               double* io[2] = {left.data() + start, right.data() + start};
                               amp.process(io, io, n);
                           });
    return {golden::fingerprint(left), golden::fingerprint(right)};
}

} // namespace

TEST(GrindampGolden, RenderMatchesThePinnedOutput)
{
    // Both arrays must have the same length, or the template does not compile. The label reads
    // like "gain 0.600000 at 48000.000000 Hz" and names the failing case.
    golden::expectRendersMatch(
        grindCases, grindExpected, render,
        [](const GrindCase& c)
        { return "gain " + std::to_string(c.gain) + " at " + std::to_string(c.rate) + " Hz"; });
}
