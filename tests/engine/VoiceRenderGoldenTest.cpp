// A fixed scene rendered through every part of the voice engine (filters,
// second layer, pitch envelope, glide, choke, the 808, grains, reverse,
// repeats), compared with figures taken from a known-good render. Any change
// to the voice code that alters the sound beyond float rounding shows here.
#include "engine/EngineRig.h"
#include "processor/engine/LeanRead.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace enginetest;

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr int sceneLength = 96000; // two seconds

std::shared_ptr<zv::Sample> mixedSample(int frames, double sampleRate, double hz, std::uint32_t seed)
{
    auto s = std::make_shared<zv::Sample>();
    s->sampleRate = sampleRate;
    s->left.resize(static_cast<size_t>(frames));
    s->right.resize(static_cast<size_t>(frames));
    std::uint32_t x = seed;
    for (int i = 0; i < frames; ++i)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double noise = static_cast<double>(x >> 8) / 16777216.0 - 0.5;
        const double fall = std::exp(-3.0 * i / frames);
        const double tone = std::sin(2.0 * pi * hz * i / sampleRate);
        s->left[static_cast<size_t>(i)] = static_cast<float>(fall * (0.5 * tone + 0.3 * noise));
        s->right[static_cast<size_t>(i)] = static_cast<float>(fall * (0.4 * tone - 0.35 * noise));
    }
    return s;
}

struct ChannelFigures
{
    double sum;
    double energy;
    float at[6];
};

constexpr int probeAt[6] = {1200, 9000, 23456, 40001, 61234, 88888};

struct Scene
{
    EngineRig rig;
    int voiceBlocks = 0; // active voices summed over the ends of all blocks

    Scene()
    {
        const auto a = mixedSample(26460, 44100.0, 180.0, 0x1234567u);
        const auto b = mixedSample(57600, 48000.0, 95.0, 0x2345671u);
        const auto c = mixedSample(76800, 96000.0, 440.0, 0x3456712u);
        const auto setA = layeredSet({{a}});
        const auto setB = layeredSet({{b}});
        const auto setC = layeredSet({{c}});

        auto& e = rig.engine();
        e.beatsPerSample = 2.0 / rate; // 120 BPM
        e.params.pitchBend = 0.3f;
        auto& g = e.params;
        g.grainSize = 0.03f;
        g.grainDensity = 60.0f;
        g.grainSpray = 0.2f;
        g.grainPitch = 5.0f;
        g.grainReverse = 0.3f;
        g.grainStretch = 0.5f;
        g.grainStereo = 0.7f;
        g.repeatOn = true;
        g.repeatChance = 1.0f;
        g.repeatCount = 4;
        g.repeatDivision = 7;
        g.repeatPitchChance = 0.5f;
        g.repeatReverseChance = 0.4f;

        // Filters, second layer at another rate, pitch envelope, decay and sends.
        auto& p0 = rig.pad(0);
        p0.cutoff = 2500.0f;
        p0.resonance = 0.6f;
        p0.highPass = 150.0f;
        p0.layer2 = 0.5f;
        p0.pitchEnv = 7.0f;
        p0.pitchEnvTime = 0.04f;
        p0.decay = 0.8f;
        p0.attack = 0.002f;
        p0.dist = 0.3f;
        p0.reverb = 0.2f;
        p0.toLofi = true;
        p0.velSens = 0.7f;
        rig.publish(0, 0, setA);
        rig.publish(0, 1, setC);

        // Pad reverse through an open-damped low-pass.
        auto& p1 = rig.pad(1);
        p1.reverse = true;
        p1.cutoff = 8000.0f;
        p1.resonance = -0.2f;
        p1.delay = 0.4f;
        p1.pan = -0.4f;
        p1.start = 0.2f;
        rig.publish(1, 0, setB);

        // The 808 with its click, a pitch envelope and both filters.
        auto& p2 = rig.pad(2);
        p2.source = 1;
        p2.tune = -5.0f;
        p2.pitchEnv = 12.0f;
        p2.pitchEnvTime = 0.06f;
        p2.decay = 1.5f;
        p2.start = 0.6f;
        p2.cutoff = 1200.0f;
        p2.highPass = 40.0f;
        p2.resonance = 0.3f;
        p2.pan = 0.3f;

        // Grains beside the direct sound, and grains alone.
        auto& p3 = rig.pad(3);
        p3.gran = 0.6f;
        p3.highPass = 300.0f;
        p3.reverb = 0.5f;
        rig.publish(3, 0, setB);
        auto& p4 = rig.pad(4);
        p4.gran = 1.0f;
        p4.pan = 0.7f;
        rig.publish(4, 0, setA);

        // Glide.
        auto& p5 = rig.pad(5);
        p5.glide = 0.05f;
        p5.decay = 2.0f;
        p5.cutoff = 5000.0f;
        p5.resonance = 1.0f;
        rig.publish(5, 0, setB);

        // A choke pair.
        rig.pad(6).choke = 1;
        rig.pad(7).choke = 1;
        rig.pad(7).tune = 3.0f;
        rig.publish(6, 0, setA);
        rig.publish(7, 0, setB);

        // Repeats with pitch jumps and reversed repeats.
        auto& p8 = rig.pad(8);
        p8.gen = 1.0f;
        p8.decay = 0.3f;
        p8.cutoff = 6000.0f;
        rig.publish(8, 0, setA);

        for (int pad = 0; pad < 9; ++pad)
            rig.hit(pad, 100 + 777 * pad, 0.6f + 0.04f * static_cast<float>(pad), pad % 3 - 1);
        auto reversed = rig.trigger(0, 30000, 0.9f, 2);
        reversed.reverse = true;
        reversed.reverseLength = 9000.0;
        rig.queue(reversed);
        rig.hit(5, 20000, 0.8f, 5);
        rig.hit(5, 26000, 0.7f, -3);
        rig.hit(7, 33000);
        rig.hit(6, 36000, 0.5f);
        rig.hit(2, 50000, 1.0f, 7);
        rig.hit(3, 52000, 0.9f, 2);
        rig.hit(4, 60000, 0.9f, -2);
        rig.hit(8, 70000, 1.0f, 0);
        rig.hit(1, 72000, 0.7f, 4);

        constexpr int step = 512;
        for (int done = 0; done < sceneLength; done += step)
        {
            rig.render(step);
            voiceBlocks += rig.activeVoices();
        }
    }

    ChannelFigures figures(zv::BusIndex bus, int channel) const
    {
        const auto& x = channel == 0 ? rig.left(bus) : rig.right(bus);
        ChannelFigures f{};
        for (float s : x)
        {
            f.sum += s;
            f.energy += static_cast<double>(s) * s;
        }
        for (int k = 0; k < 6; ++k)
            f.at[k] = x[static_cast<size_t>(probeAt[k])];
        return f;
    }
};

// Taken from the render before any speed work; see the print-out below to refresh.
// The clean and reverb buses were taken again when a reversed repeat that
// cannot reach its first line moved to the next one: pad 8's repeats then
// sound elsewhere, the voices that follow take other slots, and the grains of
// pads 3 and 4 draw the same random numbers in another order.
// One row per bus channel, as the print-out writes them.
// clang-format off
const ChannelFigures reference[zv::numBuses][2] = {
    {{0.96698637870806881, 91.104424056986204, {0.00977245066, 0.00824887492, 0.000345027802, 0, 0, 0}},
     {0.99779117173328125, 59.07344705528331, {0.0502931289, 0.00657595089, 0.000317529863, 0, 0, 0}}},
    {{304.80042362829863, 6392.6326360203011, {0.0297657866, 0.152950585, -0.331504464, 0.606317163, 0.0163673572, 0.0680601373}},
     {237.0623560232475, 8315.7953026928135, {0.00804402679, -0.0424114168, -0.314770281, 0.387565136, 0.0446066707, 0.0066052461}}},
    {{0.41442271621657234, 16.7334674815149, {0.00418819347, 0.00353523227, 0.000147869068, 0, 0, 0}},
     {0.42762478635201173, 10.850226158971521, {0.0215541981, 0.00281826477, 0.000136084243, 0, 0, 0}}},
    {{0.30858010928896817, 18.773877426795362, {0.00279212906, -0.00584569387, 0.00286684628, 0.000978777185, -0.0115654524, -0.0116269775}},
     {0.35234126202885818, 18.78971642657385, {0.0143694654, -0.000418789336, -0.00590878259, -0.00627943268, 0.0118435612, 0.00331303081}}},
    {{2.9255482946196594, 105.12323563565799, {0.0119063146, -0.0148222419, -0.00705934409, 0.104343586, 0, 0.0345416069}},
     {-1.1632888297579882, 17.557043825557823, {0.00321761076, -0.00637001125, -0.00430950476, 0.0355330743, 0, 0.011503716}}},
};
// clang-format on
constexpr int referenceVoiceBlocks = 1451;
constexpr std::uint32_t referenceRandomState = 665920201u;
} // namespace

TEST(VoiceRenderGolden, FixedSceneSoundsAsBefore)
{
    Scene scene;
    if (std::getenv("ZARVO_PRINT_GOLDEN") != nullptr)
    {
        for (int b = 0; b < zv::numBuses; ++b)
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto f = scene.figures(static_cast<zv::BusIndex>(b), ch);
                std::printf("{%.17g, %.17g, {%.9g, %.9g, %.9g, %.9g, %.9g, %.9g}},\n", f.sum, f.energy,
                            f.at[0], f.at[1], f.at[2], f.at[3], f.at[4], f.at[5]);
            }
        std::printf("voices %d random %u\n", scene.voiceBlocks, scene.rig.engine().randomState);
    }

    // Voices live exactly as long as before and draw the same random numbers.
    EXPECT_EQ(scene.voiceBlocks, referenceVoiceBlocks);
    EXPECT_EQ(scene.rig.engine().randomState, referenceRandomState);

    for (int b = 0; b < zv::numBuses; ++b)
        for (int ch = 0; ch < 2; ++ch)
        {
            SCOPED_TRACE(testing::Message() << "bus " << b << " channel " << ch);
            const auto f = scene.figures(static_cast<zv::BusIndex>(b), ch);
            const ChannelFigures& r = reference[b][ch];
            const double rms = std::sqrt(r.energy / sceneLength);
            EXPECT_GT(r.energy, 1.0) << "every bus carries sound in this scene";
            EXPECT_NEAR(f.energy, r.energy, 1e-5 * r.energy);
            EXPECT_NEAR(f.sum, r.sum, 1e-5 * std::sqrt(r.energy * sceneLength));
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(f.at[k], r.at[k], 1e-5 * rms) << "at sample " << probeAt[k];
        }
}

// A voice whose sample holds a non-finite value is cut at the first output
// sample it would spoil; the voices beside it, in the same group, play on.
// At its own rate a voice reads frame 1000 at output 1000; through the
// four-point read (the voices at any other rate) it first touches it at 998.
TEST(VoiceRenderGolden, NonFiniteSampleCutsOnlyItsVoice)
{
    zv::LeanReadKernels interpolating = zv::bestLeanReads();
    std::memcpy(interpolating.direct, interpolating.run, sizeof interpolating.direct);
    struct Read
    {
        const char* name;
        const zv::LeanReadKernels* kernels;
        int firstSpoiled;
    };
    for (const Read& read : {Read{"frames as they are", &zv::bestLeanReads(), 1000},
                             Read{"four-point read", &interpolating, 998}})
        for (const bool filtered : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << read.name << (filtered ? ", with filters" : ", without filters"));
            EngineRig rig;
            rig.engine().leanReads = read.kernels;
            auto spoiled = constantSample(0.25f, 4000);
            spoiled->left[1000] = std::numeric_limits<float>::quiet_NaN();
            rig.publish(0, 0, layeredSet({{spoiled}}));
            rig.publish(1, 0, layeredSet({{constantSample(0.5f, 4000)}}));
            for (int pad = 0; pad < 2; ++pad)
                if (filtered)
                    rig.pad(pad).cutoff = 18000.0f; // passes the steady level as it is
            rig.hit(0, 0);
            rig.hit(1, 0);
            rig.render(2000);

            const auto& out = rig.left(zv::cleanBus);
            for (int i = 0; i < 2000; ++i)
                ASSERT_TRUE(std::isfinite(out[static_cast<size_t>(i)])) << i;
            const auto at = [&out](int i) { return out[static_cast<size_t>(i)]; };
            EXPECT_NEAR(at(990), 0.75f, 0.01f);
            EXPECT_NEAR(at(read.firstSpoiled - 1), 0.75f, 0.01f);
            EXPECT_NEAR(at(read.firstSpoiled), 0.5f, 0.01f);
            EXPECT_NEAR(at(1500), 0.5f, 0.01f);
            EXPECT_EQ(rig.activeVoices(0), 0);
            EXPECT_EQ(rig.activeVoices(1), 1);
        }
}

// Attack times that are not numbers or never end leave the render running:
// an endless attack stays silent, one that is not a number plays at full level.
TEST(VoiceRenderGolden, AttackWithoutEndStillRenders)
{
    auto levelAfter = [](float attack, float& level, int& voices)
    {
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
        rig.pad(0).attack = attack;
        rig.hit(0, 0);
        rig.render(3000);
        level = rig.left(zv::cleanBus)[2000];
        voices = rig.activeVoices(0);
    };
    float level = -1.0f;
    int voices = 0;
    levelAfter(std::numeric_limits<float>::infinity(), level, voices);
    EXPECT_EQ(level, 0.0f);
    EXPECT_EQ(voices, 1);
    levelAfter(std::numeric_limits<float>::quiet_NaN(), level, voices);
    EXPECT_NEAR(level, 0.5f, 1e-5f);
    EXPECT_EQ(voices, 1);
}
