// A voice at exactly its own rate reads its frames as they are rather than
// through the 4-point read. At whole frames that read gives the frame itself,
// so both must give the same output bit for bit: forwards and reversed, from
// start points on and off whole frames, up to the ends of the samples, with
// one layer or two, decaying or not, with the direct sound scaled beside grains.
#include "engine/EngineRig.h"
#include "processor/engine/LeanRead.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace enginetest;

namespace
{
std::shared_ptr<zv::Sample> noiseSample(int frames, double sampleRate, std::uint32_t seed)
{
    auto s = std::make_shared<zv::Sample>();
    s->sampleRate = sampleRate;
    s->left.resize(static_cast<size_t>(frames));
    s->right.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const auto u = static_cast<float>(nextNoise(seed));
        s->left[static_cast<size_t>(i)] = u;
        s->right[static_cast<size_t>(i)] = 0.7f * u - 0.1f;
    }
    return s;
}

// Frames that the voices read one by one, counted as they go through the kernels below.
int directFrames = 0;
const zv::LeanReadKernels* countedBase = nullptr;

template <int Second, int Decaying, int Scaled>
void countedDirect(zv::LeanRead& read, int span, float* out) noexcept
{
    directFrames += span;
    countedBase->direct[Second][Decaying][Scaled](read, span, out);
}

zv::LeanReadKernels counting(const zv::LeanReadKernels& base)
{
    zv::LeanReadKernels k = base;
    k.direct[0][0][0] = &countedDirect<0, 0, 0>;
    k.direct[0][0][1] = &countedDirect<0, 0, 1>;
    k.direct[0][1][0] = &countedDirect<0, 1, 0>;
    k.direct[0][1][1] = &countedDirect<0, 1, 1>;
    k.direct[1][0][0] = &countedDirect<1, 0, 0>;
    k.direct[1][0][1] = &countedDirect<1, 0, 1>;
    k.direct[1][1][0] = &countedDirect<1, 1, 0>;
    k.direct[1][1][1] = &countedDirect<1, 1, 1>;
    return k;
}

zv::LeanReadKernels interpolatingOnly(const zv::LeanReadKernels& base)
{
    zv::LeanReadKernels k = base;
    std::memcpy(k.direct, k.run, sizeof k.direct);
    return k;
}

struct Case
{
    const char* name;
    bool layer2;
    bool reverse;
    float start;       // share of the sample skipped; 0.3 of 9000 frames is off whole frames
    float decay;       // seconds
    float gran;        // just above 0: the direct sound scaled, no grains
    int frames2;       // length of the second layer, shorter or longer than the main one
    int pitch = 0;     // semitones; a struck pitch moves the voice off its own rate
    bool both = false; // every pad struck a second time while the first hits sound
};

std::vector<float> render(const Case& c, const zv::LeanReadKernels& kernels)
{
    EngineRig rig;
    rig.engine().leanReads = &kernels;
    const auto main = layeredSet({{noiseSample(9000, rate, 0x1234567u)}});
    const auto second = layeredSet({{noiseSample(c.frames2, rate, 0x7654321u)}});
    for (int pad = 0; pad < 3; ++pad)
    {
        auto& p = rig.pad(pad);
        p = plainPad();
        p.layer2 = c.layer2 ? 0.6f : 0.0f;
        p.reverse = c.reverse && pad != 1;
        p.start = pad == 2 ? 0.0f : c.start;
        p.decay = c.decay;
        p.gran = c.gran;
        p.pan = 0.3f * static_cast<float>(pad - 1);
        rig.publish(pad, 0, main);
        rig.publish(pad, 1, second);
        rig.hit(pad, 37 + 301 * pad, 1.0f, c.pitch);
        if (c.both)
            rig.hit(pad, 5000 + 17 * pad, 0.8f, c.pitch);
    }
    rig.render(24000); // past the ends of every sample, even an octave down
    EXPECT_EQ(rig.activeVoices(), 0);
    std::vector<float> out;
    for (int bus = 0; bus < zv::numBuses; ++bus)
        for (const auto* ch :
             {&rig.left(static_cast<zv::BusIndex>(bus)), &rig.right(static_cast<zv::BusIndex>(bus))})
            out.insert(out.end(), ch->begin(), ch->end());
    return out;
}
} // namespace

TEST(DirectRead, SameBitsAsTheInterpolatedRead)
{
    const Case cases[] = {
        {"forwards, one layer", false, false, 0.0f, 10.0f, 0.0f, 4000},
        {"reversed, one layer", false, true, 0.0f, 10.0f, 0.0f, 4000},
        {"start point on a whole frame", false, false, 0.25f, 10.0f, 0.0f, 4000},
        {"start point between frames", false, true, 0.3f, 10.0f, 0.0f, 4000},
        {"two layers, the second shorter", true, false, 0.25f, 0.05f, 0.0f, 4000},
        {"two layers reversed, the second longer", true, true, 0.0f, 0.05f, 0.0f, 12000},
        {"direct sound scaled beside grains", true, false, 0.0f, 10.0f, 0.0005f, 9000},
        {"pads struck again over themselves", true, true, 0.25f, 0.2f, 0.0f, 7000, 0, true},
    };
    for (const auto* base : {&zv::narrowLeanReads(), &zv::bestLeanReads()})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            countedBase = base;
            const zv::LeanReadKernels counted = counting(*base);
            directFrames = 0;
            const std::vector<float> direct = render(c, counted);
            const int framesReadDirectly = directFrames;
            const std::vector<float> interpolated = render(c, interpolatingOnly(*base));
            ASSERT_EQ(direct.size(), interpolated.size());
            EXPECT_EQ(std::memcmp(direct.data(), interpolated.data(), direct.size() * sizeof(float)), 0);
            // Most of each sample goes through the direct read, else nothing was compared.
            EXPECT_GT(framesReadDirectly, 4000);
        }
}

// A transposed voice is not at its own rate: it never takes the direct read.
TEST(DirectRead, TransposedVoicesInterpolate)
{
    countedBase = &zv::narrowLeanReads();
    const zv::LeanReadKernels counted = counting(zv::narrowLeanReads());
    for (const int pitch : {12, -12, 1})
    {
        directFrames = 0;
        render({"transposed", true, false, 0.0f, 10.0f, 0.0f, 4000, pitch}, counted);
        EXPECT_EQ(directFrames, 0) << pitch;
    }
}
