// The sample reads and filters come in a four-lane form and, on processors
// with AVX2, an eight-lane form. Both must give the same output bit for bit,
// whatever mix of layers, filters, decays and group sizes is sounding.
#include "engine/EngineRig.h"
#include "processor/engine/LeanRead.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace enginetest;

namespace
{
// The noise is added to one channel and subtracted from the other, so a kernel that mixed up left
// and right would change the output. The caller fixes the seed because both renders have to read
// identical data.
std::shared_ptr<zv::Sample> toneSample(double hz, int frames, double sampleRate, std::uint32_t seed)
{
    auto s = std::make_shared<zv::Sample>();
    s->sampleRate = sampleRate;
    s->left.resize(static_cast<size_t>(frames));
    s->right.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double noise = nextNoise(seed);
        const double tone = std::sin(6.283185307179586 * hz * i / sampleRate);
        s->left[static_cast<size_t>(i)] = static_cast<float>(0.4 * tone + 0.2 * noise);
        s->right[static_cast<size_t>(i)] = static_cast<float>(0.3 * tone - 0.25 * noise);
    }
    return s;
}

// The last two members have defaults, so rows that need neither glides nor 808s can leave them
// out.
struct Case
{
    const char* name;
    int voices;      // odd counts leave groups part-filled
    int filterEvery; // every n-th pad filtered; 1 all, 0 none
    bool layer2;
    float decay;    // seconds
    float pitchEnv; // semitones
    float gran;     // a share just above 0 scales the direct sound without grains
    bool someReverse;
    float glide = 0.0f; // seconds; pads struck again while sounding glide
    bool some808 = false;
};

// Here voices is the sum of the active counts taken after each 1000 frames, so it also reflects
// when voices end and not just how many started.
struct Render
{
    std::vector<float> out;
    int voices = 0;
    std::uint32_t random = 0;
};

// Builds a fresh rig for each call, so two calls with the same case differ in nothing but the
// kernels.
Render render(const Case& c, const zv::LeanReadKernels& kernels)
{
    EngineRig rig;
    // The engine is given an address, so the kernels must outlive the rig. It is set before the
    // first hit, so that the whole render uses one form.
    rig.engine().leanReads = &kernels;
    // The two layers have different sample rates, so they are read at different steps through
    // their data.
    const auto a = layeredSet({{toneSample(220.0, 96000, 44100.0, 0x1234567u)}});
    const auto b = layeredSet({{toneSample(97.0, 80000, 32000.0, 0x7654321u)}});
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        auto& p = rig.pad(pad);
        // Testing for 0 first matters, as the remainder by zero is undefined.
        const bool filtered = c.filterEvery > 0 && pad % c.filterEvery == 0;
        p.cutoff = filtered ? 2000.0f + 300.0f * static_cast<float>(pad) : 20000.0f;
        p.highPass = filtered ? 90.0f : 20.0f;
        p.resonance = 0.5f;
        p.layer2 = c.layer2 ? 0.6f : 0.0f;
        p.decay = c.decay;
        p.pitchEnv = c.pitchEnv;
        p.gran = c.gran;
        // The remainders for reverse, 808, distortion and reverb differ, so neighbouring voices in
        // a group need different treatment.
        p.reverse = c.someReverse && pad % 3 == 1;
        p.glide = c.glide;
        p.source = c.some808 && pad % 4 == 2 ? 1 : 0;
        p.pan = static_cast<float>(pad - 8) / 9.0f;
        p.dist = pad % 4 == 0 ? 0.4f : 0.0f;
        p.reverb = pad % 5 == 0 ? 0.3f : 0.0f;
        rig.publish(pad, 0, a);
        rig.publish(pad, 1, b);
    }
    // Hits 53 frames apart start voices at many offsets within a block; the 64th starts at frame
    // 3339, well inside the 24000 rendered. Once v passes the number of pads, sounding pads are
    // struck again, which the glide case depends on.
    for (int v = 0; v < c.voices; ++v)
        rig.hit(v % zv::numPads, 53 * v, 0.5f + 0.03f * static_cast<float>(v % 16), v % 9 - 4);
    Render r;
    for (int done = 0; done < 24000; done += 1000)
    {
        rig.render(1000);
        r.voices += rig.activeVoices();
    }
    for (int bus = 0; bus < zv::numBuses; ++bus)
        for (const auto* ch :
             {&rig.left(static_cast<zv::BusIndex>(bus)), &rig.right(static_cast<zv::BusIndex>(bus))})
            r.out.insert(r.out.end(), ch->begin(), ch->end());
    // The random state reveals a kernel path that draws a different number of random values, even
    // where the audio happens to agree.
    r.random = rig.engine().randomState;
    return r;
}
} // namespace

TEST(WideKernel, SameOutputAsFourLanes)
{
    __builtin_cpu_init();
    // Skipping leaves the test at once, so the wide kernels are not run on a processor that would
    // fault on their instructions.
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "this processor has no AVX2 with fused multiply-adds";

    // Counts such as 29, 11 and 3 are multiples of neither four nor eight: 29 voices make three
    // groups of eight and a remainder of five.
    const Case cases[] = {
        {"many voices, filters, second layer", 64, 1, true, 10.0f, 0.0f, 0.0f, false},
        {"some filtered, decaying, reversed", 29, 3, true, 0.4f, 0.0f, 0.0f, true},
        {"one voice, no filters", 1, 0, false, 10.0f, 0.0f, 0.0f, false},
        {"three voices, pitch envelope", 3, 2, true, 2.0f, 7.0f, 0.0f, false},
        {"eleven voices, scaled direct sound", 11, 1, false, 1.0f, 0.0f, 0.0005f, true},
        {"grains beside the direct sound", 13, 2, true, 3.0f, 0.0f, 0.4f, false},
        {"glides and 808s among the samples", 40, 2, true, 1.5f, 0.0f, 0.0f, false, 0.05f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Render narrow = render(c, zv::narrowLeanReads());
        const Render wide = render(c, zv::wideLeanReadKernels);
        // Two silent renders would also match, so this makes sure that something sounded.
        EXPECT_GT(narrow.voices, 0);
        EXPECT_EQ(wide.voices, narrow.voices);
        EXPECT_EQ(wide.random, narrow.random);
        ASSERT_EQ(wide.out.size(), narrow.out.size());
        // Comparing bytes is stricter than comparing floats: it tells 0.0 from -0.0 and does not
        // fail on NaNs with equal bits.
        EXPECT_EQ(std::memcmp(wide.out.data(), narrow.out.data(), narrow.out.size() * sizeof(float)), 0);
    }
}

TEST(WideKernel, GrainWindowsMatchTheFourLaneRun)
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "this processor has no AVX2";

    // Lengths whose eight ages span many table points, two, or one, and so
    // long that the last ages round onto the table's end; runs that are no
    // multiple of eight.
    for (const int length : {64, 100, 441, 2048, 24000, 40000001})
    {
        SCOPED_TRACE(length);
        for (const int from : {0, 5, length / 2 - 3, std::max(length - 70, 0)})
            for (const int n : {1, 8, 67, 256})
            {
                float narrow[256];
                float wide[256];
                // Trims the run to the end of the window: for length 64 and from 29, a request for
                // 67 becomes 35. Just these entries are compared, as the rest of both arrays is
                // uninitialised.
                const int count = std::min(n, length - from);
                zv::narrowLeanReads().windows(from, length, count, narrow);
                zv::wideLeanReadKernels.windows(from, length, count, wide);
                ASSERT_EQ(std::memcmp(narrow, wide, static_cast<std::size_t>(count) * sizeof(float)), 0)
                    << from << " + " << n;
            }
    }
}
