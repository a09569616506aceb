#include "FxSignals.h"
#include "processor/engine/Engine.h"
#include "processor/fx/Glitch.h"
#include "processor/fx/MasterStage.h"
#include "processor/fx/PingPongDelay.h"
#include "processor/fx/TapeStop.h"
#include "support/AllocationCounter.h"
#include <functional>
#include <gtest/gtest.h>

// Property sweep over the mix stages that follow the voices: every parameter
// at its extremes, at the rates a host may ask for, with silent, loud, tiny
// and noisy material, must give finite output and never allocate.
namespace
{

constexpr int block = 256;

struct Stages
{
    pm::Glitch glitch;
    pm::TapeStop tape;
    pm::PingPongDelay delay;
    zarvo::MasterStage master;
    zv::StereoBus main, send;

    void prepare(double rate)
    {
        glitch.prepare(rate, block);
        tape.prepare(rate, block);
        delay.prepare(rate, block);
        master.prepare(rate, block);
        main.resize(block);
        send.resize(block);
    }
};

struct Extremes
{
    zarvo::GlitchParams glitch;
    zarvo::TapeStopParams tape;
    zarvo::DelayParams delay;
    zarvo::MasterParams master;
};

// Corner r of the parameter space: each bit picks the low or the high end of one group.
Extremes corner(int r, double positionBeats)
{
    auto bit = [r](int b) { return (r >> b) & 1; };
    Extremes e;
    e.glitch.on = true;
    e.glitch.running = true;
    e.glitch.division = bit(0) ? 16 : 0;
    e.glitch.length = bit(1) ? 16 : 0;
    const float chance = bit(2) ? 1.0f : 0.0f;
    e.glitch.probability = e.glitch.stutter = e.glitch.reverse = e.glitch.pitch = bit(3) ? 1.0f : chance;
    e.glitch.mix = bit(4) ? 1.0f : 0.5f;
    e.glitch.tempo = bit(5) ? 999.0 : 20.0;
    e.glitch.positionBeats = positionBeats;
    e.tape.on = bit(6) == 1;
    e.tape.time = bit(7) ? 4.0f : 0.1f;
    e.delay.division = e.glitch.division;
    e.delay.tempo = e.glitch.tempo;
    e.delay.feedback = bit(8) ? 0.95f : 0.0f;
    e.delay.tone = bit(2) ? 1.0f : 0.0f;
    e.delay.pingPong = bit(4) ? 1.0f : 0.0f;
    e.delay.levelDb = bit(3) ? 6.0f : -60.0f;
    e.master.masterDb = bit(1) ? 6.0f : -36.0f;
    e.master.ceilingDb = bit(0) ? 0.0f : -12.0f;
    e.master.width = bit(5) ? 1.5f : 0.0f;
    return e;
}

// Material for one block: silence, full scale, far too loud, or tiny, each as noise.
void fill(zv::StereoBus& bus, int material, std::uint32_t seed)
{
    static const auto source = fxtest::noise(4096 + 2 * block, 1.0f, 77);
    const float amplitude[] = {0.0f, 1.0f, 40.0f, 1e-30f};
    const std::size_t offset = (seed * 97u) % 4096u;
    for (std::size_t i = 0; i < static_cast<std::size_t>(block); ++i)
    {
        bus.left[i] = amplitude[material] * source[offset + i];
        bus.right[i] = amplitude[material] * source[offset + i + static_cast<std::size_t>(block)];
    }
}

} // namespace

TEST(MixStagesSweep, EveryCornerStaysFiniteAtEveryRate)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        Stages s;
        s.prepare(rate);
        std::uint32_t seed = 1;
        for (int r = 0; r < 512; r += 3)
        {
            // Each corner runs a few blocks, so the switches change state mid-stream.
            for (int b = 0; b < 6; ++b, seed += 2)
            {
                const auto e = corner(r, static_cast<double>(seed) * 0.37);
                fill(s.main, (r + b) % 4, seed);
                fill(s.send, (r + b + 1) % 4, seed + 7);
                s.delay.process(s.send, s.main, block, e.delay);
                s.glitch.process(s.main, block, e.glitch);
                s.tape.process(s.main, block, e.tape);
                s.master.process(s.main, block, e.master);
                ASSERT_TRUE(fxtest::allFinite(s.main.left) && fxtest::allFinite(s.main.right))
                    << "rate " << rate << ", corner " << r;
                ASSERT_TRUE(fxtest::allFinite(s.send.left) && fxtest::allFinite(s.send.right));
                // The ceiling moves between corners, but never above 0 dB.
                for (float x : s.main.left)
                    ASSERT_LE(std::abs(x), 1.0f);
            }
        }
    }
}

TEST(MixStagesSweep, ProcessingNeverAllocates)
{
    Stages s;
    s.prepare(48000.0);
    auto runBlocks = [&](int from, int count)
    {
        for (int b = from; b < from + count; ++b)
        {
            const auto e = corner(b * 37, b * 0.2);
            fill(s.main, 1, static_cast<std::uint32_t>(b));
            fill(s.send, 1, static_cast<std::uint32_t>(b + 100));
            s.delay.process(s.send, s.main, block, e.delay);
            s.glitch.process(s.main, block, e.glitch);
            s.tape.process(s.main, block, e.tape);
            s.master.process(s.main, block, e.master);
        }
    };
    runBlocks(0, 4);
    fill(s.main, 0, 0); // the material table exists before counting
    testing_support::CountAllocations count;
    runBlocks(4, 300);
    EXPECT_EQ(count.news(), 0);
    EXPECT_EQ(count.deletes(), 0);
}

TEST(MixStagesSweep, ABlockLargerThanTheBusIsLeftAlone)
{
    Stages s;
    s.prepare(48000.0);
    fill(s.main, 1, 9);
    fill(s.send, 1, 10);
    const auto before = s.main.left;
    Extremes e = corner(0x1ff, 0.0);
    s.delay.process(s.send, s.main, block + 1, e.delay);
    s.glitch.process(s.main, block + 1, e.glitch);
    s.tape.process(s.main, block + 1, e.tape);
    s.master.process(s.main, block + 1, e.master);
    EXPECT_EQ(s.main.left, before);
}
