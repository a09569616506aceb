/*
 * Checks how a pad hit becomes a voice: which sample it reads, at what gain and from which frame,
 * and which sounding voices it fades or replaces. The tests publish sample sets to a pad's slots,
 * set the pad's parameters, queue hits with a frame time and then render, since the results are
 * there to read after rendering. They look at the engine's voices, its output buses or its pad
 * flashes. A rig keeps its clock and voices across render calls, so hits added later are queued at
 * the current clock.
 */
#include "engine/EngineRig.h"
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace enginetest;

namespace
{
// Sample i is a constant level of 0.1 x (i + 1), but the tests tell samples apart by object and
// not by level, so each entry must be its own allocation.
std::vector<std::shared_ptr<zv::Sample>> distinctSamples(int count, int frames = 48000)
{
    std::vector<std::shared_ptr<zv::Sample>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(constantSample(0.1f * static_cast<float>(i + 1), frames));
    return out;
}

// Compares addresses, so it works on the very objects that were published. A null pointer or a
// sample from another set gives -1, which the callers treat as a failure.
int indexOf(const std::vector<std::shared_ptr<zv::Sample>>& samples, const zv::Sample* s)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i].get() == s)
            return static_cast<int>(i);
    return -1;
}
} // namespace

struct GainCase
{
    const char* what;
    int layers;
    bool synth;
    float sens;
    float velocity;
    float level;
    float expected;
};

TEST(VoiceStart, VelocityGainFollowsSensitivityAndLayering)
{
    // The single-layer rows fit (1 - sens) + 1.3 x sens x velocity squared: at sens 0.5 and
    // velocity 0.5 that is 0.5 + 0.1625 = 0.6625. With three layers velocity moves the gain much
    // less, from 0.55 to 1.0 at full sensitivity. The last row publishes three layers and still
    // expects 1.3 x 0.25 = 0.325, because the pad's source is the synth.
    const GainCase cases[] = {
        {"sens 0 ignores velocity", 1, false, 0.0f, 0.2f, 1.0f, 1.0f},
        {"sens 0 at velocity 1", 1, false, 0.0f, 1.0f, 1.0f, 1.0f},
        {"sens 1 full velocity is 1.3", 1, false, 1.0f, 1.0f, 1.0f, 1.3f},
        {"sens 1 velocity 0 is silent", 1, false, 1.0f, 0.0f, 1.0f, 0.0f},
        {"sens 0.5 squares velocity", 1, false, 0.5f, 0.5f, 1.0f, 0.5f + 1.3f * 0.5f * 0.25f},
        {"level scales after the cap", 1, false, 1.0f, 1.0f, 0.5f, 0.65f},
        {"layered pad keeps most level", 3, false, 1.0f, 0.0f, 1.0f, 0.55f},
        {"layered pad at full velocity", 3, false, 1.0f, 1.0f, 1.0f, 1.0f},
        {"808 uses the single-layer curve", 3, true, 1.0f, 0.5f, 1.0f, 1.3f * 0.25f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineRig rig;
        std::vector<std::vector<std::shared_ptr<zv::Sample>>> layers;
        // One sample per layer is enough here, since the number of layers is what selects the gain
        // curve.
        for (int i = 0; i < c.layers; ++i)
            layers.push_back(distinctSamples(1));
        rig.publish(0, 0, layeredSet(layers));
        rig.pad(0).velSens = c.sens;
        rig.pad(0).gain = c.level;
        rig.pad(0).source = c.synth ? 1 : 0;
        rig.hit(0, 0, c.velocity);
        // One frame covers frame 0, where the hit is queued, so the voice exists and its gain can
        // be read.
        rig.render(1);
        const auto* v = rig.newestVoice(0);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->gain, c.expected, 1e-5f);
    }
}

TEST(VoiceStart, VelocityGainReachesTheBus)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    rig.pad(0).velSens = 1.0f;
    rig.hit(0, 0, 1.0f);
    rig.render(2000);
    // Past the 0.3 ms attack the constant sample comes through at 0.5 x 1.3.
    EXPECT_NEAR(rig.left(zv::cleanBus)[1000], 0.65f, 1e-4f);
    EXPECT_NEAR(rig.right(zv::cleanBus)[1000], 0.65f, 1e-4f);
}

TEST(VoiceStart, LayersByVelocityPickQuietestFirst)
{
    // The expected layer equals velocity x 3, truncated and capped at 2: 0.33 gives 0.99 and layer
    // 0, 0.34 gives 1.02 and layer 1, and 0.67 gives 2.01 and layer 2. Velocities 1.0 and 1.5
    // would land past the last layer without the cap.
    const struct
    {
        float velocity;
        int layer;
    } cases[] = {{0.0f, 0}, {0.33f, 0}, {0.34f, 1}, {0.66f, 1}, {0.67f, 2}, {1.0f, 2}, {1.5f, 2}};

    const auto samples = distinctSamples(3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.velocity);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{samples[0]}, {samples[1]}, {samples[2]}}));
        rig.hit(0, 0, c.velocity);
        rig.render(1);
        ASSERT_NE(rig.newestVoice(0), nullptr);
        EXPECT_EQ(indexOf(samples, rig.newestVoice(0)->sample), c.layer);
    }
}

TEST(VoiceStart, RandomLayersReachEveryLayer)
{
    const auto samples = distinctSamples(3);
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{samples[0]}, {samples[1]}, {samples[2]}}));
    // In this mode velocity must not decide the layer: every hit below has velocity 1.0, which
    // would otherwise pick layer 2 each time.
    rig.pad(0).velMode = 1;
    std::set<int> seen;
    // With even odds, the chance that 60 picks miss a given layer is (2/3) to the power 60, about
    // 3 in 100 billion, so a failure points to the picking and not to bad luck.
    for (int i = 0; i < 60; ++i)
    {
        // The clock is the next frame to be rendered, so the hit falls on the single frame that
        // follows and the newest voice is the one it started.
        rig.hit(0, rig.engine().clock, 1.0f);
        rig.render(1);
        seen.insert(indexOf(samples, rig.newestVoice(0)->sample));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(VoiceStart, RoundRobinNeverRepeatsWithSeveralAndRepeatsWithOne)
{
    for (const int robins : {1, 2, 4})
    {
        SCOPED_TRACE(robins);
        const auto samples = distinctSamples(robins);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({samples}));
        std::set<int> seen;
        int previous = -1;
        for (int i = 0; i < 200; ++i)
        {
            rig.hit(0, rig.engine().clock);
            rig.render(1);
            const int now = indexOf(samples, rig.newestVoice(0)->sample);
            ASSERT_GE(now, 0);
            // With one sample a repeat is unavoidable, so the check applies from two upwards. The
            // set of seen indices then shows that no sample is left out.
            if (robins > 1)
            {
                EXPECT_NE(now, previous) << "hit " << i;
            }
            seen.insert(now);
            previous = now;
        }
        EXPECT_EQ(static_cast<int>(seen.size()), robins);
    }
}

// The main slot has a single sample and must repeat, while the second slot has three and must
// change on every hit. A rotation shared between the slots could not satisfy both.
TEST(VoiceStart, SecondLayerKeepsItsOwnRoundRobin)
{
    const auto mains = distinctSamples(1);
    const auto seconds = distinctSamples(3);
    EngineRig rig;
    rig.publish(0, 0, layeredSet({mains}));
    rig.publish(0, 1, layeredSet({seconds}));
    rig.pad(0).layer2 = 0.4f;
    int previous = -1;
    for (int i = 0; i < 50; ++i)
    {
        rig.hit(0, rig.engine().clock);
        rig.render(1);
        const auto* v = rig.newestVoice(0);
        EXPECT_EQ(v->sample, mains[0].get());
        EXPECT_FLOAT_EQ(v->layer2Gain, 0.4f);
        const int now = indexOf(seconds, v->sample2);
        ASSERT_GE(now, 0);
        EXPECT_NE(now, previous);
        previous = now;
    }

    // A level of 0.001 or less leaves the second layer out.
    rig.pad(0).layer2 = 0.001f;
    rig.hit(0, rig.engine().clock);
    rig.render(1);
    EXPECT_EQ(rig.newestVoice(0)->sample2, nullptr);
}

TEST(VoiceStart, StartPointIsCappedAndNeverNegative)
{
    // With 10000 frames a start of 0.5 is frame 5000. Anything above 0.95 stops at 9500, so that
    // some sound is left to play, and a negative start becomes frame 0.
    const struct
    {
        float start;
        double position;
    } cases[] = {{0.0f, 0.0},     {0.5f, 5000.0}, {0.9f, 9000.0}, {0.95f, 9500.0},
                 {0.99f, 9500.0}, {3.0f, 9500.0}, {-0.2f, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.start);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 10000)}}));
        rig.pad(0).start = c.start;
        rig.hit(0, 0);
        rig.render(1);
        const auto* v = rig.newestVoice(0);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->start, c.position, 1e-3);
        EXPECT_NEAR(v->position, c.position + 1.0, 1e-3); // one sample has played
        // The end is the index of the last frame, 10000 - 1, and not the frame count.
        EXPECT_DOUBLE_EQ(v->end, 9999.0);
    }
}

TEST(VoiceStart, ChokeGroupFadesItsMembersOverEightMs)
{
    EngineRig rig;
    for (int p = 0; p < 3; ++p)
        rig.publish(p, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    rig.pad(0).choke = 1;
    rig.pad(1).choke = 1;
    rig.pad(2).choke = 0;

    rig.hit(0, 0);
    rig.hit(2, 0);
    rig.hit(2, 10); // group 0 never chokes, not even itself
    rig.hit(1, 100);
    // Renders frames 0 to 100, so the choking hit at frame 100 has just started and the fade it
    // causes is one frame old.
    rig.render(101);

    const zv::Voice* choked = rig.newestVoice(0);
    ASSERT_NE(choked, nullptr);
    EXPECT_TRUE(choked->releasing);
    // Eight milliseconds at 48 kHz are 384 frames, and the fade drops by an equal share in each.
    EXPECT_NEAR(choked->releaseStep, 1.0f / 384.0f, 1e-7f);
    EXPECT_EQ(rig.activeVoices(2), 2);
    EXPECT_FALSE(rig.newestVoice(1)->releasing);

    // This brings the fade to 383 frames, one short of its full length. The two frames after it
    // take the count to 385, by which time the voice must be free.
    rig.render(382);
    EXPECT_EQ(rig.activeVoices(0), 1) << "still fading 383 samples after the choke";
    rig.render(2);
    EXPECT_EQ(rig.activeVoices(0), 0);

    // A pad in a group chokes its own earlier voice too.
    rig.hit(1, rig.engine().clock);
    rig.render(1);
    // Pad 1 still sounds from its hit at frame 100, so this second hit should leave two active
    // voices: the old one fading and the new one not. Pad 2 keeps both of its voices throughout.
    int releasing = 0;
    for (const auto& v : rig.engine().voices)
        if (v.active && v.pad == 1 && v.releasing)
            ++releasing;
    EXPECT_EQ(releasing, 1);
    EXPECT_EQ(rig.activeVoices(1), 2);
    EXPECT_EQ(rig.activeVoices(2), 2);
}

TEST(VoiceStart, SixtyFifthSoundStealsTheOldestVoice)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.01f, 96000)}}));
    rig.publish(1, 0, layeredSet({{constantSample(0.01f, 96000)}}));
    // Starting the voices one frame apart gives each a different age, so there is exactly one
    // oldest. The 96000-frame samples outlast the test, so no voice frees itself.
    for (int i = 0; i < zv::numVoices; ++i)
        rig.hit(0, i);
    rig.render(zv::numVoices);
    ASSERT_EQ(rig.activeVoices(0), zv::numVoices);
    // This points at a slot in the voice array and not at a sound. After the steal the same slot
    // must hold pad 1's voice, with an age of one frame.
    const auto* oldest = &rig.engine().voices[0];
    ASSERT_EQ(oldest->age, zv::numVoices);

    rig.hit(1, rig.engine().clock);
    rig.render(1);
    EXPECT_EQ(rig.activeVoices(), zv::numVoices);
    EXPECT_EQ(rig.activeVoices(0), zv::numVoices - 1);
    EXPECT_EQ(oldest->pad, 1);
    EXPECT_FALSE(oldest->releasing) << "taken over at once, without a fade";
    EXPECT_EQ(oldest->age, 1);
}

TEST(VoiceStart, NothingToPlayStartsNothingAndStealsNothing)
{
    // Pad 0 fills every voice first, so a start that wrongly claimed a voice would show as a
    // missing pad 0 voice. Pad 1 has nothing published at all, which is the third way to have
    // nothing to play.
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.01f, 96000)}}));
    rig.publish(2, 0, layeredSet({{}}));                        // a layer without samples
    rig.publish(3, 0, layeredSet({{constantSample(0.5f, 0)}})); // an empty sample
    for (int i = 0; i < zv::numVoices; ++i)
        rig.hit(0, i);
    rig.render(zv::numVoices);
    for (int pad : {1, 2, 3})
        rig.hit(pad, rig.engine().clock);
    rig.render(10);
    EXPECT_EQ(rig.activeVoices(0), zv::numVoices);
    for (int pad : {1, 2, 3})
        EXPECT_EQ(rig.engine().padFlash[static_cast<size_t>(pad)].load(), 0.0f) << pad;
}

TEST(VoiceStart, MutedPadIsSilentAndFlashesFollowHits)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 4800)}}));
    rig.publish(1, 0, layeredSet({{constantSample(0.5f, 4800)}}));
    rig.pad(1).mute = true;
    // A soft hit still flashes at no less than 0.25, so velocity 0.1 shows as 0.25 while 0.8 shows
    // as it is. The muted pad starts no voice and does not flash, although its hit is the harder
    // one.
    rig.hit(0, 0, 0.1f);
    rig.hit(1, 0, 0.8f);
    rig.render(100);
    EXPECT_EQ(rig.activeVoices(1), 0);
    EXPECT_FLOAT_EQ(rig.engine().padFlash[0].load(), 0.25f);
    EXPECT_FLOAT_EQ(rig.engine().padFlash[1].load(), 0.0f);
    rig.hit(0, rig.engine().clock, 0.8f);
    rig.render(1);
    EXPECT_FLOAT_EQ(rig.engine().padFlash[0].load(), 0.8f);
}
