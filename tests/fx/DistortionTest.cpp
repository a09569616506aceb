#include "processor/fx/airwindows/Distortion.h"
#include "fx/airwindows/SaturatorHarness.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace saturator_test;

namespace
{

constexpr double pi = 3.14159265358979323846;

// The five curves, written from their definitions.
double curve(int character, double x)
{
    switch (character)
    {
    case 0:
        return std::sin(std::clamp(x, -pi / 2.0, pi / 2.0));
    case 1:
    {
        const double c = std::clamp(x, -1.0, 1.0);
        return 1.5 * (c - c * std::pow(0.6 * std::fabs(c), 2.0));
    }
    case 2:
    {
        const double c = std::clamp(x, -1.2533141373155, 1.2533141373155);
        return std::sin(c * std::fabs(c)) / std::fabs(c);
    }
    case 3:
    {
        const double p = std::pow(std::fabs(x), 0.25);
        return std::sin(x * p * pi / 2.0) / p * 0.987654321;
    }
    default:
    {
        const double q = std::pow(x, 4.0);
        return std::sin(x * q) / q * 1.1654321;
    }
    }
}

aw::Distortion makeDistortion(double rate, float character, float input = 0.5f, float output = 0.5f)
{
    auto r = makeRecord<aw::Distortion>(rate);
    r.A = input;
    r.B = character;
    r.C = output;
    r.D = 1.0f;
    return r;
}

// The output for a steady input, once every averaging stage holds that input.
double settled(aw::Distortion& r, double x)
{
    Stereo s = constant(48, x, x);
    processInPlace(r, s);
    return s.left.back();
}

} // namespace

TEST(DistortionRecord, EachCharacterShapesASteadyInputByItsCurve)
{
    const double inputs[] = {-2.0, -0.6, 0.3, 0.8, 1.5};
    for (int character = 0; character < 5; ++character)
        for (double x : inputs)
        {
            // The middle of the B range that selects this character.
            const float b = (static_cast<float>(character) + 0.5f) / 4.999f;
            auto r = makeDistortion(44100.0, b);
            ASSERT_EQ(r.character(), character);
            EXPECT_NEAR(settled(r, x), curve(character, x), 1e-12) << "character " << character << " x " << x;
        }
}

TEST(DistortionRecord, ToneMapsOntoCharactersAndTheCappedTopIsTheLast)
{
    struct Case
    {
        float b;
        int character;
    };
    const Case cases[] = {{0.0f, 0},  {0.19f, 0}, {0.21f, 1}, {0.4f, 1},   {0.41f, 2}, {0.6f, 2},
                          {0.61f, 3}, {0.8f, 3},  {0.81f, 4}, {0.999f, 4}, {1.0f, 4}};
    for (const Case& c : cases)
    {
        auto r = makeDistortion(44100.0, c.b);
        EXPECT_EQ(r.character(), c.character) << "B " << c.b;
        // The five curves differ at 0.8, so the output names the curve in use.
        EXPECT_NEAR(settled(r, 0.8), curve(c.character, 0.8), 1e-12) << "B " << c.b;
    }
}

TEST(DistortionRecord, InputAndOutputAreDecibelsAroundTheMiddle)
{
    // A = 0.75 is +6 dB into the curve, C = 0.25 is -6 dB after it.
    auto r = makeDistortion(44100.0, 0.0f, 0.75f, 0.25f);
    const double up = std::pow(10.0, 6.0 / 20.0);
    EXPECT_NEAR(settled(r, 0.3), std::sin(0.3 * up) / up, 1e-12);

    auto dry = makeDistortion(44100.0, 0.5f);
    dry.D = 0.0f;
    const Stereo in = noise(64, 0.7);
    const Stereo out = processInto(dry, in);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
}

TEST(DistortionRecord, AveragingStagesGrowWithTheSampleRate)
{
    // A small impulse through the sine clip (linear at this level) shows the
    // two-point averages as a binomial response: one stage at 44.1 kHz, three
    // at 96 kHz, seven before and two after the curve at 192 kHz.
    struct Case
    {
        double rate;
        int stages;
    };
    const Case cases[] = {{44100.0, 1}, {48000.0, 1}, {96000.0, 3}, {192000.0, 9}};
    constexpr double level = 1e-3;
    for (const Case& c : cases)
    {
        auto r = makeDistortion(c.rate, 0.0f);
        Stereo s(24);
        s.left[0] = level;
        processInPlace(r, s);
        double binomial = 1.0;
        for (int k = 0; k <= c.stages + 2; ++k)
        {
            const double expected = k <= c.stages ? level * binomial / std::pow(2.0, c.stages) : 0.0;
            // The silent frames carry the guard's noise, well below 1e-7.
            EXPECT_NEAR(s.left[static_cast<std::size_t>(k)], expected, 1e-7)
                << "rate " << c.rate << " k " << k;
            binomial = binomial * (c.stages - k) / (k + 1);
        }
    }
}
