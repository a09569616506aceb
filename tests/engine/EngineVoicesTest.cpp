/*
 * Checks whole engine runs through the rig: the preview, the fade when a pad's set changes,
 * repeatable output, extreme settings and allocation while rendering. Tests set up pads and
 * triggers, render a number of samples, then read the recorded buses or the voices themselves.
 * Where timing matters, the sample counts land just before or after the expected event at 48 kHz.
 * The allocation test runs the engine's block steps itself, because the rig's recording grows
 * vectors.
 */
#include "engine/EngineRig.h"
#include "support/AllocationCounter.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace enginetest;

TEST(EnginePreview, PlaysCleanAtFixedGainForAtMostTwelveSeconds)
{
    EngineRig rig;
    rig.publishPreview(constantSample(1.0f, 13 * 48000, 24000.0)); // 26 s at its own speed
    rig.engine().params.pitchBend = 5.0f;                          // the bend is for pads only
    rig.engine().previewTrigger.store(true);
    rig.render(1000);

    const zv::Voice* v = rig.newestVoice(zv::previewPad);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->note, -1);
    // 24000 Hz in a 48000 Hz engine gives 0.5; the bend of 5 semitones would have made it about
    // 0.67.
    EXPECT_DOUBLE_EQ(v->rate, 0.5);
    EXPECT_FALSE(rig.engine().previewTrigger.load());
    // 1 ms is 48 samples, so the gain is full at index 48 and halfway, 0.45, at index 24.
    EXPECT_NEAR(rig.left(zv::cleanBus)[48], 0.9f, 1e-6f) << "after its 1 ms attack";
    EXPECT_NEAR(rig.right(zv::cleanBus)[500], 0.9f, 1e-6f);
    EXPECT_NEAR(rig.left(zv::cleanBus)[24], 0.45f, 1e-6f);
    for (auto bus : {zv::lofiBus, zv::distBus, zv::reverbBus, zv::delayBus})
        EXPECT_EQ(peak(rig.left(bus), 0, rig.rendered()), 0.0f) << bus;

    // With the first 1000 samples this reaches 577000, past the 576000 of twelve seconds. The
    // sample would last 26 s, so the limit ends the voice, and a threshold of 0 finds its last
    // sounding index, 575999.
    rig.render(12 * 48000);
    EXPECT_EQ(lastAbove(rig.left(zv::cleanBus), 0.0f), 12 * 48000 - 1);
    EXPECT_EQ(rig.activeVoices(), 0);
}

TEST(EnginePreview, NothingStartsWithoutASample)
{
    // Two ways to have nothing to play: no sample published at all, then a published one with no
    // frames. The trigger is set again for the second, so that it is asked for anew.
    EngineRig rig;
    rig.engine().previewTrigger.store(true);
    rig.render(100);
    EXPECT_EQ(rig.activeVoices(), 0);
    rig.publishPreview(constantSample(1.0f, 0));
    rig.engine().previewTrigger.store(true);
    rig.render(100);
    EXPECT_EQ(rig.activeVoices(), 0);
}

TEST(EngineAdoption, NewSetFadesThePadsVoicesOverFiveMs)
{
    EngineRig rig;
    const auto first = constantSample(0.5f, 48000);
    const auto second = constantSample(0.25f, 48000);
    rig.publish(0, 0, layeredSet({{first}}));
    rig.publish(1, 0, layeredSet({{first}}));
    rig.hit(0, 0);
    rig.hit(1, 0);
    rig.render(512);

    // A new second layer counts as a change of the pad as well.
    rig.publish(0, 1, layeredSet({{second}}));
    // 5 ms is 240 samples and the fade starts with this block, so after 239 the voice must still
    // be there. The 2 samples rendered next take it past the end.
    rig.render(239);
    EXPECT_EQ(rig.activeVoices(0), 1);
    EXPECT_TRUE(rig.newestVoice(0)->releasing);
    // Pad 1 plays the very same sample, so the fade must go by pad and not by sample.
    EXPECT_FALSE(rig.newestVoice(1)->releasing);
    rig.render(2);
    EXPECT_EQ(rig.activeVoices(0), 0);
    EXPECT_EQ(rig.activeVoices(1), 1);

    rig.publish(0, 0, layeredSet({{second}}));
    rig.render(1);
    // The block of one sample before this lets the engine adopt the set. The hit is timed at the
    // current clock, the first sample of the next block.
    rig.hit(0, rig.engine().clock);
    rig.render(1);
    EXPECT_EQ(rig.newestVoice(0)->sample, second.get());
}

namespace
{
// A busy minute of drumming: random layers, round robins, the 808, glides,
// filters, sends, reverses and the preview, all drawing from the engine's generator.
void playBusyScene(EngineRig& rig)
{
    // Three velocity layers of three round robins, 3000 to 5000 frames long. At 44100 Hz they are
    // off the engine's rate, so voices read between frames.
    std::vector<std::vector<std::shared_ptr<zv::Sample>>> layers;
    for (int l = 0; l < 3; ++l)
    {
        std::vector<std::shared_ptr<zv::Sample>> robins;
        for (int r = 0; r < 3; ++r)
            robins.push_back(rampSample(3000 + 1000 * r, 1e-4f * static_cast<float>(l + 1), 44100.0));
        layers.push_back(robins);
    }
    for (int p = 0; p < 4; ++p)
    {
        rig.publish(p, 0, layeredSet(layers));
        rig.publish(p, 1, layeredSet({layers[0]}));
        rig.pad(p).velMode = p % 2;
        rig.pad(p).layer2 = 0.3f;
        rig.pad(p).cutoff = 800.0f + 3000.0f * static_cast<float>(p);
        rig.pad(p).resonance = 0.7f;
        rig.pad(p).highPass = 60.0f;
        rig.pad(p).dist = 0.2f;
        rig.pad(p).reverb = 0.3f;
        rig.pad(p).pan = -0.6f + 0.4f * static_cast<float>(p);
        rig.pad(p).decay = 0.4f;
        rig.pad(p).velSens = 0.8f;
        rig.pad(p).toLofi = p % 2 == 0;
    }
    rig.pad(2).glide = 0.05f;
    rig.pad(3).choke = 2;
    rig.pad(15).source = 1;
    rig.pad(15).decay = 0.8f;
    rig.pad(15).pitchEnv = 5.0f;
    rig.publishPreview(rampSample(20000, 2e-5f));
    rig.engine().previewTrigger.store(true);

    for (int i = 0; i < 200; ++i)
    {
        // Every fifth hit goes to pad 15, the others to pads 0 to 3. The shift stays below 200 in
        // a spacing of 300, so times always rise: i = 5 falls at 1685 and i = 6 at 1822.
        auto t = rig.trigger(i % 5 == 4 ? 15 : i % 4, 300 * i + (i * 37) % 200,
                             0.2f + 0.004f * static_cast<float>(i), (i % 7) - 3);
        if (i % 9 == 0)
        {
            t.reverse = true;
            t.reverseLength = 2000.0;
        }
        rig.queue(t);
    }
    // The last hit falls at 59863, which leaves just over a second for voices to ring out.
    rig.render(300 * 200 + 48000);
}
} // namespace

TEST(EngineDeterminism, IdenticalRunsGiveIdenticalBuses)
{
    // Each rig builds its own samples, so output that hung on memory addresses or on state shared
    // between engines could differ here.
    EngineRig a;
    EngineRig b;
    playBusyScene(a);
    playBusyScene(b);
    for (auto bus : {zv::lofiBus, zv::cleanBus, zv::distBus, zv::reverbBus, zv::delayBus})
    {
        EXPECT_EQ(a.left(bus), b.left(bus)) << bus;
        EXPECT_EQ(a.right(bus), b.right(bus)) << bus;
    }
    // Two silent runs would be equal as well, so both buses must carry sound.
    EXPECT_GT(peak(a.left(zv::lofiBus), 0, a.rendered()), 0.01f);
    EXPECT_GT(peak(a.left(zv::cleanBus), 0, a.rendered()), 0.01f);
    EXPECT_EQ(a.engine().randomState, b.engine().randomState);
    // A generator still at its seed would mean that no random choice had been put to the test.
    EXPECT_NE(a.engine().randomState, zv::engineSeed);
}

TEST(EngineRobustness, ExtremeParametersNeverGiveNonFiniteOutput)
{
    const float huge = 1.0e6f;
    const float values[][8] = {
        // cutoff, resonance, highPass, attack, decay, tune, pitchEnv, pitchEnvTime
        {huge, 50.0f, huge, 0.0f, 0.0f, 200.0f, huge, 0.0f},
        {-50.0f, -3.0f, -50.0f, -1.0f, -5.0f, -200.0f, -huge, -1.0f},
        {0.0f, 1.0f, 0.0f, 1e-9f, 1e-9f, 96.0f, 60.0f, 1e-6f},
        {60.0f, 1.0f, 2000.0f, 1000.0f, 9.98f, -96.0f, -60.0f, 1000.0f},
    };
    // Sample rates of 1 Hz and 10 MHz give voice rates of about 0.00002 and 208 before any
    // transposition; the other two are barely long enough to read between frames, or not at all.
    const std::shared_ptr<zv::Sample> samples[] = {constantSample(1.0f, 3000, 1.0),
                                                   constantSample(-1.0f, 3000, 1.0e7), rampSample(2, 1.0f),
                                                   constantSample(1.0f, 1)};
    for (const auto& v : values)
    {
        // A new rig for each row, so that no voice or filter state carries over from the row
        // before.
        EngineRig rig;
        for (int p = 0; p < zv::numPads; ++p)
        {
            auto& pad = rig.pad(p);
            pad.source = p % 4 == 3 ? 1 : 0;
            pad.cutoff = v[0];
            pad.resonance = v[1];
            pad.highPass = v[2];
            pad.attack = v[3];
            pad.decay = v[4];
            pad.tune = v[5];
            pad.pitchEnv = v[6];
            pad.pitchEnvTime = v[7];
            // A gain of 0 matters as much as a huge one: infinity times 0 is not a number, so an
            // overflow earlier on would still show.
            pad.gain = p % 2 == 0 ? 1000.0f : 0.0f;
            pad.pan = p % 3 == 0 ? 100.0f : -100.0f;
            pad.start = p % 5 == 0 ? 100.0f : -100.0f;
            pad.velSens = p % 2 == 0 ? 10.0f : -10.0f;
            pad.glide = p % 6 == 0 ? 1e-4f : 0.0f;
            pad.layer2 = 10.0f;
            pad.dist = 2.0f;
            pad.reverse = p % 7 == 0;
            rig.publish(p, 0, layeredSet({{samples[p % 4]}}));
            // Moved on by one, so the one-frame sample also reaches pads with source 0: pad 2 has
            // it as its second layer.
            rig.publish(p, 1, layeredSet({{samples[(p + 1) % 4]}}));
        }
        rig.engine().params.pitchBend = 48.0f;
        for (int i = 0; i < 300; ++i)
        {
            auto t =
                rig.trigger(i % zv::numPads, 40 * i, i % 3 == 0 ? 50.0f : 0.0f, (i % 2 == 0 ? 1 : -1) * 500);
            t.reverse = i % 4 == 0;
            // Reversed hits take turns between a length far beyond any sample, at i = 0, 8, 16,
            // and a negative one, at i = 4, 12, 20.
            t.reverseLength = i % 8 == 0 ? 1e30 : -5.0;
            rig.queue(t);
        }
        rig.render(20000);
        for (auto bus : {zv::lofiBus, zv::cleanBus, zv::distBus, zv::reverbBus, zv::delayBus})
            for (int ch = 0; ch < 2; ++ch)
                for (float x : ch == 0 ? rig.left(bus) : rig.right(bus))
                    ASSERT_TRUE(std::isfinite(x)) << "bus " << bus;
    }
}

TEST(EngineRealtime, RenderingAndDispatchNeverAllocate)
{
    EngineRig rig;
    std::vector<std::shared_ptr<zv::Sample>> robins = {rampSample(20000, 1e-5f), rampSample(30000, 1e-5f)};
    rig.publish(0, 0, layeredSet({robins, robins}));
    rig.publish(0, 1, layeredSet({robins}));
    rig.pad(0).velMode = 1;
    rig.pad(0).cutoff = 3000.0f;
    rig.pad(0).highPass = 100.0f;
    rig.pad(0).dist = 0.5f;
    rig.pad(0).layer2 = 0.5f;
    rig.pad(1).source = 1;
    rig.pad(1).glide = 0.02f;
    // All hits are queued before counting starts. The last is due at 4950, within the 12 * 512 =
    // 6144 samples rendered below, so every dispatch is counted.
    for (int i = 0; i < 100; ++i)
        rig.hit(i % 2, 50 * i, 0.5f);
    auto& engine = rig.engine();
    engine.previewSample.store(robins[0].get());
    engine.previewTrigger.store(true);

    testing_support::CountAllocations count;
    for (int block = 0; block < 12; ++block)
    {
        engine.clearBuses(blockSize);
        engine.adoptPublished();
        engine.startPreviewIfAsked();
        engine.renderBlock(blockSize);
        engine.clock += blockSize;
    }
    EXPECT_EQ(count.news(), 0);
    EXPECT_EQ(count.deletes(), 0);
    // Without sounding voices the zero counts would prove little. The samples last 20000 frames or
    // more, so they do not run out within the 6144 rendered.
    EXPECT_GT(std::count_if(engine.voices.begin(), engine.voices.end(),
                            [](const zv::Voice& v) { return v.active; }),
              10);
}
