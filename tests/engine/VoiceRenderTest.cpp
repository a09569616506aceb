/*
 * Renders single hits on a rig and compares the bus output, sample by sample or by peak level,
 * with values worked out by hand. Each case builds its own rig, publishes a constant, ramp or sine
 * sample, sets the pad, queues a hit or a trigger and then renders. A constant shows gains and
 * fades directly, while a ramp shows which frame is being read, since its value is the frame
 * number times the step. Output runs at 48 kHz, so a 48 kHz sample at pitch 0 plays frame n at
 * output n. Some cases also look at the voice itself, after rendering just far enough for it to
 * have started.
 */
#include "engine/EngineRig.h"
#include "support/TestSets.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
constexpr float sqrt2 = 1.41421356f;
constexpr double pi = 3.14159265358979323846;
constexpr int settled = 2000; // well past any attack used here

// Negative when the later level is lower. Both levels must be above zero for the result to be
// finite.
double levelDb(float later, float earlier)
{
    return 20.0 * std::log10(later / earlier);
}
} // namespace

// Pad and trigger pan are added, held to -1..1, and turned into an angle of (pan + 1) x pi/4. The
// gains are sqrt2 x cos and sqrt2 x sin of it, so centre gives 1 on both sides and the squares
// always add up to 2. A pan of 0.5 gives 3 pi/8.
TEST(VoiceRender, PanLawIsUnityAtCentreAndConstantPower)
{
    const struct
    {
        float padPan;
        float triggerPan;
        float left;
        float right;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f},
        {-1.0f, 0.0f, sqrt2, 0.0f},
        {1.0f, 0.0f, 0.0f, sqrt2},
        {0.5f, 0.0f, sqrt2 * static_cast<float>(std::cos(3.0 * pi / 8.0)),
         sqrt2 * static_cast<float>(std::sin(3.0 * pi / 8.0))},
        {0.8f, 0.8f, 0.0f, sqrt2}, // the sum is held at the edge
        {-0.5f, 0.5f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.padPan << " + " << c.triggerPan);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
        rig.pad(0).pan = c.padPan;
        auto t = rig.trigger(0, 0);
        t.pan = c.triggerPan;
        rig.queue(t);
        // One more than the index read below, so that sample 2000 exists.
        rig.render(settled + 1);
        EXPECT_NEAR(rig.left(zv::cleanBus)[settled], 0.5f * c.left, 1e-5f);
        EXPECT_NEAR(rig.right(zv::cleanBus)[settled], 0.5f * c.right, 1e-5f);
    }
}

// Distortion takes its share out of the dry signal, while reverb and delay are fed from the full
// level whatever the split. With dist 1 and reverb 0.5 the dry bus is silent, yet the reverb bus
// still gets 0.25.
TEST(VoiceRender, DistortionIsASplitAndReverbAndDelayAreSends)
{
    const struct
    {
        bool toLofi;
        float dist;
        float reverb;
        float delay;
    } cases[] = {{false, 0.0f, 0.0f, 0.0f},
                 {true, 0.0f, 0.0f, 0.0f},
                 {true, 0.3f, 0.2f, 0.4f},
                 {false, 1.0f, 0.5f, 0.0f},
                 {false, 0.25f, 0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.toLofi << " " << c.dist << " " << c.reverb << " " << c.delay);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
        rig.pad(0).toLofi = c.toLofi;
        rig.pad(0).dist = c.dist;
        rig.pad(0).reverb = c.reverb;
        rig.pad(0).delay = c.delay;
        rig.hit(0, 0);
        rig.render(settled + 1);

        const auto at = static_cast<size_t>(settled);
        const auto dryBus = c.toLofi ? zv::lofiBus : zv::cleanBus;
        const auto otherBus = c.toLofi ? zv::cleanBus : zv::lofiBus;
        EXPECT_NEAR(rig.left(dryBus)[at], 0.5f * (1.0f - c.dist), 1e-6f);
        EXPECT_NEAR(rig.right(dryBus)[at], 0.5f * (1.0f - c.dist), 1e-6f);
        EXPECT_NEAR(rig.left(zv::distBus)[at], 0.5f * c.dist, 1e-6f);
        EXPECT_NEAR(rig.left(zv::reverbBus)[at], 0.5f * c.reverb, 1e-6f);
        EXPECT_NEAR(rig.right(zv::delayBus)[at], 0.5f * c.delay, 1e-6f);
        // Exactly zero over the whole render: the lo-fi switch moves the dry part as a whole and
        // leaves nothing behind.
        EXPECT_EQ(peak(rig.left(otherBus), 0, rig.rendered()), 0.0f);
    }
}

TEST(VoiceRender, SlowerSampleRateStretchesPlaybackAndKeepsTheWaveExact)
{
    // A ramp recorded at 24 kHz: every output sample lands half way between frames
    // or on one, and the interpolation must give the straight line back.
    constexpr int frames = 24000;
    constexpr float step = 1.0f / frames;
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{rampSample(frames, step, 24000.0)}}));
    rig.hit(0, 0);
    rig.render(2 * frames + 100);

    const auto& out = rig.left(zv::cleanBus);
    // Output n reads frame n / 2. The range keeps clear of the attack at the front and the end
    // fade at the back, where the ramp is scaled.
    for (int n = 100; n < 2 * frames - 200; n += 7)
        ASSERT_NEAR(out[static_cast<size_t>(n)], 0.5f * static_cast<float>(n) * step, 2e-6f) << n;
    // The sound lasts twice its frame count in output samples.
    EXPECT_EQ(lastAbove(out, 0.0f), 2 * (frames - 1) - 1);
    // The end is frame 23999, reached at output 47998. The gain is zero there, so 47997 is the
    // last sample heard.
    EXPECT_EQ(rig.activeVoices(), 0);
}

// The gain is the distance to the last frame over 48, held at 1. At output 975 there are 999 - 975
// = 24 frames left, which gives a half.
TEST(VoiceRender, LastFortyEightSamplesFadeOut)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 1000)}}));
    rig.hit(0, 0);
    rig.render(1100);
    const auto& out = rig.left(zv::cleanBus);
    // Frame n plays at output n; the end is frame 999.
    EXPECT_NEAR(out[951], 0.5f, 1e-6f);
    EXPECT_NEAR(out[975], 0.5f * 24.0f / 48.0f, 1e-6f);
    EXPECT_NEAR(out[998], 0.5f / 48.0f, 1e-6f);
    EXPECT_EQ(out[999], 0.0f);
    EXPECT_EQ(rig.activeVoices(), 0);
}

// A reversed trigger at 1000 must fall silent at 1000 + length, whatever its pitch. The voice
// therefore begins far enough above the start point to arrive there on time, and its start is put
// off if the sample is too short for that.
TEST(VoiceRender, ReverseTriggerEndsItsSoundOnTime)
{
    const struct
    {
        int pitch;
        double length;
        std::int64_t startsAt; // output sample of the voice's start
        double playing;        // samples it sounds
    } cases[] = {
        {0, 4800.0, 1000, 4800.0},
        {12, 4800.0, 1000, 4800.0},
        {-7, 3000.0, 1000, 3000.0},
        // More than the sample holds from its start point: it starts later, by
        // what it lacks, and still ends on time.
        {0, 60000.0, 1000 + 60000 - 35999, 35999.0},
    };
    constexpr int frames = 48000;
    constexpr float step = 1.0f / frames;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.length);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{rampSample(frames, step)}}));
        rig.pad(0).start = 0.25f;
        auto t = rig.trigger(0, 1000, 1.0f, c.pitch);
        t.reverse = true;
        t.reverseLength = c.length;
        rig.queue(t);
        // Renders up to, but not including, the voice's first output sample. The single sample
        // after it brings the voice up.
        rig.render(static_cast<int>(c.startsAt));
        EXPECT_EQ(rig.activeVoices(), 0) << "nothing sounds before its start";
        rig.render(1);

        const zv::Voice* v = rig.newestVoice(0);
        ASSERT_NE(v, nullptr);
        const double rate = std::exp2(c.pitch / 12.0);
        const double s = 0.25 * frames;
        // Start point plus the frames covered while playing: at pitch 12 that is 12000 + 2 x 4800
        // = 21600. The limit applies only to the last case, which begins on the final frame,
        // 47999.
        const double first = s + std::min(frames - 1 - s, rate * c.playing);
        EXPECT_TRUE(v->reverse);
        // One sample has been played, so the position is already one step back from the first
        // frame.
        EXPECT_NEAR(v->position, first - rate, 1e-6);
        // A reversed voice begins in the middle of the sound, so its attack is held to at least 4
        // ms.
        EXPECT_GE(v->attack, 0.004f);
        EXPECT_EQ(v->maxLength, static_cast<std::int64_t>(c.playing));

        rig.render(62000);
        const auto& out = rig.left(zv::cleanBus);
        // The last sample heard depends on the length asked for, not on the late start: 60999 for
        // the last case, as if it had begun at 1000.
        EXPECT_EQ(lastAbove(out, 0.0f), 1000 + static_cast<int>(c.length) - 1);
        // Half way the voice plays the frame it has travelled back to.
        const int half = static_cast<int>(c.playing / 2);
        // In the first case the voice begins at frame 16800 and is at 14400 after 2400 samples,
        // which the ramp shows as 0.3.
        EXPECT_NEAR(out[static_cast<size_t>(c.startsAt + half)],
                    static_cast<float>(first - rate * half) * step, 1e-4f);
    }
}

// The same hit played forward serves as the reference, so the ratio of the two is the fade alone.
// This works for the 808 because its oscillator runs on the same way in a reversed voice.
TEST(VoiceRender, ReversedVoiceFadesOverItsLastSixtyFourSamples)
{
    for (const int source : {0, 1})
    {
        SCOPED_TRACE(source);
        EngineRig reversed;
        EngineRig forward;
        for (auto* rig : {&reversed, &forward})
        {
            rig->publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
            rig->pad(0).source = source;
        }
        auto t = reversed.trigger(0, 0);
        t.reverse = true;
        t.reverseLength = 1000.0;
        reversed.queue(t);
        forward.hit(0, 0);
        reversed.render(1100);
        forward.render(1100);

        const auto& out = reversed.left(zv::cleanBus);
        const auto& ref = forward.left(zv::cleanBus);
        EXPECT_EQ(lastAbove(out, 0.0f), 999);
        // Starts well after the longer attack of the reversed voice, which would otherwise show up
        // in the ratio.
        for (int k = 900; k < 1000; ++k)
        {
            const float left = static_cast<float>(1000 - k);
            float fade = std::min(1.0f, left / 64.0f);
            // The two fades multiply. With 32 samples left the 808 is at 32/64 = 0.5, and the
            // sample at 0.5 x 32/48 = 0.33.
            if (source == 0) // the sample also reaches its end point here
                fade *= std::min(1.0f, left / 48.0f);
            ASSERT_NEAR(out[static_cast<size_t>(k)], ref[static_cast<size_t>(k)] * fade, 1e-5f) << k;
        }
    }
}

TEST(VoiceRender, PadReverseReadsFromTheEndBackToTheStartPoint)
{
    constexpr int frames = 10000;
    constexpr float step = 1.0f / frames;
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{rampSample(frames, step)}}));
    rig.pad(0).reverse = true;
    rig.pad(0).start = 0.5f;
    rig.hit(0, 0);
    rig.render(6000);
    const auto& out = rig.left(zv::cleanBus);
    EXPECT_NEAR(out[100], static_cast<float>(frames - 1 - 100) * step, 1e-5f);
    EXPECT_NEAR(out[4000], static_cast<float>(frames - 1 - 4000) * step, 1e-5f);
    // Frame 5000 is the end going backwards, reached from 9999 at output 4999. The ramp is still
    // at 0.5 there, so the silence comes from the end fade and not from the sample.
    EXPECT_EQ(lastAbove(out, 0.0f), frames - 1 - 5000 - 1);
}

// Layers run side by side and each stops at its own end. Reversed, each one starts from its own
// last frame, so the short layer is heard at the front rather than 46000 samples in.
TEST(VoiceRender, SecondLayerAddsAtItsLevelAndAlignsReversedEnds)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    rig.publish(0, 1, layeredSet({{constantSample(0.25f, 2000)}}));
    rig.pad(0).layer2 = 0.4f;
    rig.hit(0, 0);
    rig.render(4000);
    const auto& out = rig.left(zv::cleanBus);
    EXPECT_NEAR(out[1000], 0.5f + 0.4f * 0.25f, 1e-6f);
    EXPECT_NEAR(out[3000], 0.5f, 1e-6f) << "the shorter layer has ended";

    EngineRig reversed;
    reversed.publish(0, 0, layeredSet({{constantSample(0.5f, 48000)}}));
    reversed.publish(0, 1, layeredSet({{constantSample(0.25f, 2000)}}));
    reversed.pad(0).layer2 = 0.4f;
    reversed.pad(0).reverse = true;
    reversed.hit(0, 0);
    reversed.render(1);
    // The second layer has 2000 frames, so it starts at 1999 and has moved one back.
    EXPECT_NEAR(reversed.newestVoice(0)->position2, 1999.0 - 1.0, 1e-9);
    reversed.render(48000);
    const auto& back = reversed.left(zv::cleanBus);
    EXPECT_NEAR(back[1000], 0.5f + 0.4f * 0.25f, 1e-6f);
    EXPECT_NEAR(back[2500], 0.5f, 1e-6f);
}

// The low-pass is off from 19500 Hz up and the high-pass from 22 Hz down, both limits included.
TEST(VoiceRender, FiltersSwitchOffAtTheirLimits)
{
    const struct
    {
        float cutoff;
        float highPass;
        bool lpOn;
        bool hpOn;
    } cases[] = {{20000.0f, 20.0f, false, false},
                 {19500.0f, 22.0f, false, false},
                 {19499.0f, 20.0f, true, false},
                 {20000.0f, 22.5f, false, true},
                 {500.0f, 300.0f, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cutoff << " " << c.highPass);
        EngineRig rig;
        rig.publish(0, 0, testing_support::sineSet(1000.0, 0.5f, 1.0));
        rig.pad(0).cutoff = c.cutoff;
        rig.pad(0).highPass = c.highPass;
        rig.hit(0, 0);
        rig.render(1);
        EXPECT_EQ(rig.newestVoice(0)->lpOn, c.lpOn);
        EXPECT_EQ(rig.newestVoice(0)->hpOn, c.hpOn);
    }

    // Switched off means the signal is untouched, sample for sample.
    EngineRig open;
    open.publish(0, 0, layeredSet({{rampSample(4800, 1e-4f)}}));
    open.pad(0).cutoff = 19500.0f;
    open.pad(0).highPass = 22.0f;
    open.hit(0, 0);
    open.render(3000);
    // Frame 2000 x 1e-4. A ramp this slow is mostly below 22 Hz, so a high-pass left running would
    // pull it clearly under 0.2.
    EXPECT_NEAR(open.left(zv::cleanBus)[2000], 0.2f, 1e-6f);
}

// Both filters fall 12 dB per octave. 100 Hz is 20 times below a 2000 Hz high-pass, and 40 x
// log10(20) is 52 dB. At the cutoff the low-pass gain goes from a half (-6.02 dB) without
// resonance to 10 (20 dB) at full resonance.
TEST(VoiceRender, FiltersShapeTheSpectrum)
{
    const struct
    {
        const char* what;
        double hz;
        float cutoff;
        float resonance;
        float highPass;
        double gainDb;
        double toleranceDb;
    } cases[] = {
        {"low-pass passes the band below", 100.0, 5000.0f, 0.0f, 20.0f, 0.0, 0.1},
        {"low-pass 2 kHz, 5 kHz is well down", 5000.0, 200.0f, 0.0f, 20.0f, -56.0, 3.0},
        {"low-pass at its cutoff, no resonance", 1000.0, 1000.0f, 0.0f, 20.0f, -6.02, 0.1},
        {"full resonance peaks 20 dB", 1000.0, 1000.0f, 1.0f, 20.0f, 20.0, 0.3},
        {"high-pass at 2 kHz removes 100 Hz", 100.0, 20000.0f, 0.1f, 2000.0f, -52.0, 3.0},
        {"high-pass leaves the top", 10000.0, 20000.0f, 0.1f, 100.0f, 0.0, 0.1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineRig rig;
        rig.publish(0, 0, testing_support::sineSet(c.hz, 0.1f, 1.0));
        rig.pad(0).cutoff = c.cutoff;
        rig.pad(0).resonance = c.resonance;
        rig.pad(0).highPass = c.highPass;
        rig.hit(0, 0);
        rig.render(40000);
        // Measured from half a second on, when the filter's response to the start of the tone has
        // died away. The level of 0.1 leaves room for the tenfold peak.
        EXPECT_NEAR(levelDb(peak(rig.left(zv::cleanBus), 24000, 40000), 0.1f), c.gainDb, c.toleranceDb);
    }
}

TEST(VoiceRender, AttackRampsAndDecayFallsSixtyDecibelsInItsTime)
{
    {
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(1.0f, 3 * 48000)}}));
        rig.pad(0).attack = 0.01f;
        rig.hit(0, 0);
        rig.render(1000);
        // The ramp is linear: 0.01 s is 480 samples, so sample 240 is at a half.
        EXPECT_NEAR(rig.left(zv::cleanBus)[240], 0.5f, 1e-6f);
        EXPECT_NEAR(rig.left(zv::cleanBus)[480], 1.0f, 1e-6f);
    }
    // The fall in dB is proportional to time, so a decay of 2 s is at -30 after one. From 9.99 up
    // the decay is off: if it were still applied, that case would be 12 dB down after two seconds.
    const struct
    {
        float decay;
        double seconds;
        double expectedDb;
    } cases[] = {
        {1.0f, 1.0, -60.0}, {0.5f, 0.5, -60.0}, {2.0f, 1.0, -30.0}, {9.99f, 2.0, 0.0}, {10.0f, 2.0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.decay);
        EngineRig rig;
        rig.publish(0, 0, layeredSet({{constantSample(1.0f, 3 * 48000)}}));
        rig.pad(0).decay = c.decay;
        rig.hit(0, 0);
        rig.render(3 * 48000 - 100);
        const auto& out = rig.left(zv::cleanBus);
        const float atAttackEnd = out[15]; // the 0.3 ms attack is over
        // Counted from the end of the attack, so only the decay lies between the two levels.
        const auto later = static_cast<size_t>(15 + c.seconds * rate);
        // The 60 dB fall is a factor e^-6.9, a shade under 60 dB.
        EXPECT_NEAR(levelDb(out[later], atAttackEnd), c.expectedDb, 0.2);
    }
}

// A voice ends by itself once its decay takes it below the audible limit, or when a release has
// run out, long before its ten-second sample does.
TEST(VoiceRender, InaudibleAndReleasedVoicesEnd)
{
    EngineRig rig;
    rig.publish(0, 0, layeredSet({{constantSample(1.0f, 10 * 48000)}}));
    rig.publish(1, 0, layeredSet({{constantSample(1.0f, 10 * 48000)}}));
    rig.pad(0).decay = 0.1f; // below 0.00005 after about 0.14 s
    rig.hit(0, 0);
    rig.hit(1, 0);
    // The limit is reached after about 6900 samples, so the voice is still there at 6000 and gone
    // at 8000.
    rig.render(6000);
    EXPECT_EQ(rig.activeVoices(0), 1);
    rig.render(2000);
    EXPECT_EQ(rig.activeVoices(0), 0);

    auto& engine = rig.engine();
    for (auto& v : engine.voices)
        if (v.active && v.pad == 1)
            engine.releaseVoice(v, 0.03);
    // A release of 0.03 s is 1440 samples. The voice must survive the 1439th and be gone after the
    // 1441st, which leaves one sample of slack around the exact end.
    rig.render(1439);
    EXPECT_EQ(rig.activeVoices(1), 1);
    rig.render(2);
    EXPECT_EQ(rig.activeVoices(1), 0);
    EXPECT_EQ(rig.left(zv::cleanBus).back(), 0.0f);
}
