#include "processor/host/RenderJob.h"
#include "tests/samples/AudioFixtures.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;
constexpr double pi = 3.14159265358979323846;

// Three pads with decaying tones, struck in turn and together, every effect
// off and the master at 0 dB, written as 32-bit float.
zarvo::RenderOptions threePads(const sampletest::TempFolder& dir, const juce::File& out)
{
    zarvo::RenderOptions o;
    o.output = out;
    o.sampleRate = rate;
    o.seconds = 1.0;
    o.bitsPerSample = 32;
    const std::pair<int, const char*> pads[] = {{0, "Kick Dusty"}, {2, "Snare Tight"}, {4, "Hat"}};
    for (const auto& [pad, name] : pads)
    {
        const double hz = 110.0 * (pad + 1);
        const auto tone = sampletest::channelOf(
            12000,
            [hz](int i) {
                return 0.3f * std::exp(-i / 3000.0f) * static_cast<float>(std::sin(2.0 * pi * hz * i / rate));
            });
        const auto file = dir.file(juce::String(name) + ".wav");
        EXPECT_TRUE(sampletest::writeFloatWav(file, {tone, tone}, rate));
        o.pads.push_back({pad, 0, file});
        o.hits.push_back({0.05 + 0.1 * pad, pad, 0.9f});
        o.hits.push_back({0.6, pad, 0.7f});
        o.params.emplace_back(juce::String("p") + juce::String(pad + 1) + "_pan", pad == 0 ? -0.5f : 0.4f);
    }
    o.params.emplace_back("master", 0.0f);
    return o;
}
} // namespace

// One pass writes main.wav and a file per pad that sounded, each as long as
// the render; with every effect off, the pad stems add up to the main mix
// the same render makes with every pad on MAIN.
TEST(Stems, PadStemsAddUpToTheMainMix)
{
    sampletest::TempFolder dir;
    auto options = threePads(dir, dir.file("mix.wav"));
    const auto plain = zarvo::runRender(options);
    ASSERT_TRUE(plain.ok) << plain.error;
    const auto mix = sampletest::readWav(dir.file("mix.wav"));

    options.output = dir.file("with-stems.wav");
    options.stemsFolder = dir.file("stems");
    const auto report = zarvo::runRender(options);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.stems.joinIntoString("|"), "main.wav|01 Kick Dusty.wav|03 Snare Tight.wav|05 Hat.wav");

    juce::AudioBuffer<float> sum(2, mix.getNumSamples());
    sum.clear();
    for (const auto& name : report.stems)
    {
        const auto stem = sampletest::readWav(dir.file("stems").getChildFile(name));
        ASSERT_EQ(stem.getNumChannels(), 2) << name;
        ASSERT_EQ(stem.getNumSamples(), mix.getNumSamples()) << name;
        if (name == "main.wav")
        {
            EXPECT_LT(stem.getMagnitude(0, stem.getNumSamples()), 1.0e-6f) << "every pad left the main mix";
            continue;
        }
        EXPECT_GT(stem.getMagnitude(0, stem.getNumSamples()), 0.01f) << name;
        for (int ch = 0; ch < 2; ++ch)
            sum.addFrom(ch, 0, stem, ch, 0, stem.getNumSamples());
    }
    float most = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < mix.getNumSamples(); ++i)
            most = std::max(most, std::abs(sum.getSample(ch, i) - mix.getSample(ch, i)));
    EXPECT_LT(most, 1.0e-6f);
    EXPECT_GT(mix.getMagnitude(0, mix.getNumSamples()), 0.05f);

    // The file asked for beside the stems is the usual mix, not the emptied main pair.
    const auto beside = sampletest::readWav(dir.file("with-stems.wav"));
    ASSERT_EQ(beside.getNumSamples(), mix.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < mix.getNumSamples(); ++i)
            ASSERT_EQ(beside.getSample(ch, i), mix.getSample(ch, i)) << ch << ":" << i;
}

// Keeping the kit's routing: only the pads it routes to their own output get
// a file (here none), and the main mix keeps the rest.
TEST(Stems, KeepingTheMainRoutingAndBadFolders)
{
    sampletest::TempFolder dir;
    auto options = threePads(dir, dir.file("mix.wav"));
    options.stemsFolder = dir.file("kept");
    options.stemsKeepMainRouting = true;
    const auto report = zarvo::runRender(options);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.stems.joinIntoString("|"), "main.wav");
    const auto main = sampletest::readWav(dir.file("kept").getChildFile("main.wav"));
    EXPECT_GT(main.getMagnitude(0, main.getNumSamples()), 0.05f);

    dir.file("a-file").replaceWithText("x");
    options.stemsFolder = dir.file("a-file");
    EXPECT_TRUE(zarvo::runRender(options).error.contains("is a file"));
    options.stemsFolder = dir.file("no/such/place");
    EXPECT_TRUE(zarvo::runRender(options).error.contains("does not exist"));

    juce::StringArray args{"--out", "a.wav", "--stems-keep-main-routing"};
    EXPECT_TRUE(zarvo::parseRenderArgs(args).error.contains("needs --stems"));
    args = {"--out", "a.wav", "--stems", "x", "--stems-keep-main-routing"};
    const auto parsed = zarvo::parseRenderArgs(args);
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_TRUE(parsed.options->stemsKeepMainRouting);
    EXPECT_EQ(parsed.options->stemsFolder.getFileName(), "x");
}
