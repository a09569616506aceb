/*
 * Checks how fast the engine's voices read their samples and how that speed moves, by playing pad
 * 0 of a rig and looking at the voice it leaves or at the clean bus. In each test the pad settings
 * and samples are in place before a hit is rendered. Hits are placed by output sample, at 48 kHz,
 * so 4800 samples are 100 ms. The glide tests follow a sounding voice through a second hit, and
 * the rest measure rate, position or oscillator frequency against worked-out values.
 */
#include "engine/EngineRig.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
// Rates multiply where pitch adds, so glides and envelopes are compared in semitones: 2.0 gives
// 12, 0.5 gives -12. The rate must be above zero.
double semitonesOf(double rate)
{
    return 12.0 * std::log2(rate);
}

// A rig whose pad 0 holds a long constant sample and glides over 100 ms.
struct GlideRig : EngineRig
{
    GlideRig()
    {
        // Ten seconds outlast every render here, so a voice count can't drop because the sample
        // ran out.
        publish(0, 0, layeredSet({{constantSample(0.5f, 10 * 48000)}}));
        pad(0).glide = 0.1f;
    }
};
} // namespace

// The hit keeps the voice and replaces its pitch and velocity. The glide offset takes up the
// difference, so the pitch heard does not step.
TEST(VoiceGlide, SecondHitRetunesTheSoundingVoice)
{
    GlideRig rig;
    rig.hit(0, 0, 1.0f, 0);
    rig.render(4800);
    rig.hit(0, 4800, 0.6f, 12);
    rig.render(1);

    ASSERT_EQ(rig.activeVoices(0), 1);
    const zv::Voice& v = *rig.newestVoice(0);
    EXPECT_FLOAT_EQ(v.pitch, 12.0f);
    // Old pitch minus new, 0 - 12. Added to the new pitch of 12 it still gives 0 at the moment of
    // the hit.
    EXPECT_FLOAT_EQ(v.glideOffset, -12.0f);
    EXPECT_FLOAT_EQ(v.velocity, 0.6f);
    EXPECT_EQ(v.age, 4801) << "the sound goes on, it is not restarted";
    EXPECT_GT(v.position, 4800.0);
    EXPECT_FLOAT_EQ(rig.engine().padFlash[0].load(), 0.6f);

    // Half way through the glide the voice is half way up.
    rig.render(2400);
    EXPECT_NEAR(semitonesOf(v.rate), 6.0, 0.05);
    rig.render(4800);
    // 7200 samples after the hit the 4800-sample glide is over, and 12 semitones up is exactly
    // twice the rate.
    EXPECT_NEAR(v.rate, 2.0, 1e-9);
    EXPECT_EQ(rig.activeVoices(0), 1);
}

TEST(VoiceGlide, GlidesFromWhereAnUnfinishedGlideHasGot)
{
    GlideRig rig;
    rig.hit(0, 0, 1.0f, 0);
    rig.hit(0, 4800, 1.0f, 12);
    rig.hit(0, 7200, 1.0f, 0); // half way up: about 6 semitones
    rig.render(7201);
    const zv::Voice& v = *rig.newestVoice(0);
    EXPECT_FLOAT_EQ(v.pitch, 0.0f);
    // At 7200 the second glide has run 2400 of its 4800 samples, so the voice sounds at 12 - 6 =
    // 6. The new pitch is 0, which leaves an offset of 6 - 0.
    EXPECT_NEAR(v.glideOffset, 6.0f, 0.02f);
    EXPECT_NEAR(semitonesOf(v.rate), 6.0, 0.05) << "no jump at the new hit";
}

// With the short decay the second hit takes the voice back to the pad's start point, with the long
// one it plays on. Both cases still glide from the old pitch and keep a single voice.
TEST(VoiceGlide, QuietVoiceRestartsFromTheStartPoint)
{
    const struct
    {
        float decay;
        bool restarts;
    } cases[] = {{0.1f, true}, {1.0f, false}}; // levels about 0.03 and 0.5 after 100 ms
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.decay);
        GlideRig rig;
        rig.pad(0).decay = c.decay;
        rig.pad(0).start = 0.5f;
        rig.hit(0, 0);
        rig.hit(0, 4800, 1.0f, 7);
        rig.render(4801);
        ASSERT_EQ(rig.activeVoices(0), 1);
        const zv::Voice& v = *rig.newestVoice(0);
        // Start is a fraction of the sample: 0.5 of 480000 frames is frame 240000.
        const double start = 0.5 * 10 * 48000;
        if (c.restarts)
        {
            EXPECT_EQ(v.age, 1);
            // Exactly one frame on, although the hit is 7 semitones up: the offset of -7 cancels
            // it, so the first step is still at rate 1.
            EXPECT_NEAR(v.position, start + 1.0, 1e-9);
        }
        else
        {
            EXPECT_EQ(v.age, 4801);
            EXPECT_GT(v.position, start + 4800.0);
        }
        EXPECT_FLOAT_EQ(v.glideOffset, -7.0f);
    }
}

TEST(VoiceGlide, NoGlideOrReverseHitsStartNewVoices)
{
    {
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
        rig.pad(0).glide = 0.0005f; // at or below half a millisecond glide is off
        rig.hit(0, 0);
        rig.hit(0, 100, 1.0f, 5);
        rig.render(200);
        EXPECT_EQ(rig.activeVoices(0), 2);
    }
    {
        GlideRig rig;
        rig.hit(0, 0);
        auto reversed = rig.trigger(0, 100);
        reversed.reverse = true;
        // Sounds from output 100 to 1100, so the reversed voice is still playing when the hit at
        // 200 arrives.
        reversed.reverseLength = 1000.0;
        rig.queue(reversed);
        rig.hit(0, 200, 1.0f, 3); // glides the forward voice, never the reversed one
        rig.render(300);
        EXPECT_EQ(rig.activeVoices(0), 2);
        int glided = 0;
        // Two active voices alone would not show which one took the hit, so the forward voice that
        // now has pitch 3 is counted.
        for (const auto& v : rig.engine().voices)
            if (v.active && v.pad == 0 && !v.reverse && v.pitch == 3.0f)
                ++glided;
        EXPECT_EQ(glided, 1);
    }
}

TEST(VoiceGlide, GlidingSynthClicksAtHalfStrength)
{
    EngineRig rig;
    rig.pad(0).source = 1;
    rig.pad(0).glide = 0.05f;
    // On the 808, start sets the strength of the click. The first hit takes it whole, 0.6, and the
    // gliding hit takes half, 0.3.
    rig.pad(0).start = 0.6f;
    rig.hit(0, 0);
    rig.render(10);
    EXPECT_FLOAT_EQ(rig.newestVoice(0)->click, 0.6f);
    rig.hit(0, 10, 1.0f, -5);
    rig.render(1);
    ASSERT_EQ(rig.activeVoices(0), 1);
    EXPECT_FLOAT_EQ(rig.newestVoice(0)->click, 0.3f);
}

// The rate is 2^((tune + pitch + bend) / 12) times the sample's rate over 48000. Tune 12 on a 96
// kHz sample gives 2 x 2 = 4, so 16 outputs move 64 frames.
TEST(VoicePitch, RateFollowsTuneTriggerPitchAndBend)
{
    const struct
    {
        float tune;
        int pitch;
        float bend;
        double sampleRate;
        double rate;
    } cases[] = {
        {0.0f, 0, 0.0f, 48000.0, 1.0},
        {12.0f, 0, 0.0f, 48000.0, 2.0},
        {-12.0f, 5, 0.0f, 48000.0, std::exp2(-7.0 / 12.0)},
        {0.0f, 0, 2.0f, 48000.0, std::exp2(2.0 / 12.0)},
        {0.0f, 0, 0.0f, 24000.0, 0.5},
        {12.0f, 0, 0.0f, 96000.0, 4.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tune << " " << c.pitch << " " << c.bend << " " << c.sampleRate);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000, c.sampleRate)}}));
        rig.pad(0).tune = c.tune;
        rig.engine().params.pitchBend = c.bend;
        rig.hit(0, 0, 1.0f, c.pitch);
        rig.render(16);
        EXPECT_NEAR(rig.newestVoice(0)->rate, c.rate, 1e-9);
        EXPECT_NEAR(rig.newestVoice(0)->position, 16.0 * c.rate, 1e-6);
    }
}

TEST(VoicePitch, PitchEnvelopeFallsBackWithItsTimeConstant)
{
    const struct
    {
        float amount;
        double atStart;
        double after100ms;
    } cases[] = {
        {12.0f, 12.0, 12.0 * std::exp(-0.1 / 0.06)}, // about 2.27 semitones after 100 ms
        {-12.0f, -12.0, -12.0 * std::exp(-0.1 / 0.06)},
        {0.01f, 0.0, 0.0}, // too small: off
    };
    // The offset is amount x e^(-t / time), added in semitones.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.amount);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 4 * 48000)}}));
        rig.pad(0).pitchEnv = c.amount;
        rig.pad(0).pitchEnvTime = 0.06f;
        rig.hit(0, 0);
        rig.render(1);
        // One sample of decay would already take about 0.004 off 12 semitones, so this holds only
        // if the first sample plays the full amount. For the 0.01 case it shows the envelope is
        // off, not just small.
        EXPECT_NEAR(semitonesOf(rig.newestVoice(0)->rate), c.atStart, 1e-4);
        rig.render(4800);
        EXPECT_NEAR(semitonesOf(rig.newestVoice(0)->rate), c.after100ms, 0.01);
    }
}

TEST(VoiceSynth, OscillatorSitsAtFiftyFiveHertzAndFollowsTune)
{
    const struct
    {
        float tune;
        int pitch;
        double hz;
    } cases[] = {
        {0.0f, 0, 55.0}, {12.0f, 0, 110.0}, {0.0f, -12, 27.5}, {7.0f, 0, 55.0 * std::exp2(7.0 / 12.0)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hz);
        EngineRig rig;
        rig.pad(0).source = 1;
        rig.pad(0).tune = c.tune;
        rig.hit(0, 0, 1.0f, c.pitch);
        rig.render(48000);
        // The first 50 ms are skipped. No sample is published, so all that sounds is the
        // oscillator, at 55 x 2^((tune + pitch) / 12) Hz.
        EXPECT_NEAR(zeroCrossingHz(rig.left(zv::cleanBus), 2400, 48000), c.hz, c.hz * 0.002);
        EXPECT_EQ(rig.left(zv::cleanBus), rig.right(zv::cleanBus));
        // A soft-clipped sine: its peak is tanh(1.4) x 0.85.
        EXPECT_NEAR(peak(rig.left(zv::cleanBus), 2400, 48000), std::tanh(1.4f) * 0.85f, 2e-3f);
    }
}

TEST(VoiceSynth, ClickAddsAShortBurstAtTheStart)
{
    EngineRig plain;
    EngineRig clicked;
    for (auto* rig : {&plain, &clicked})
        rig->pad(0).source = 1;
    clicked.pad(0).start = 0.9f;
    plain.hit(0, 0);
    clicked.hit(0, 0);
    plain.render(2000);
    clicked.render(2000);

    const auto& a = plain.left(zv::cleanBus);
    const auto& b = clicked.left(zv::cleanBus);
    float during = 0.0f;
    for (int i = 0; i < 288; ++i) // the first 6 ms
        during = std::max(during, std::abs(a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]));
    EXPECT_GT(during, 0.05f);
    // Equal to the last bit, so the click must be purely added and leave the oscillator's phase
    // and level alone.
    for (int i = 289; i < 2000; ++i)
        ASSERT_EQ(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]) << i;
}
