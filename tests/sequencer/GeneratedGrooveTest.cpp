#include "processor/host/RenderJob.h"
#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/PatternText.h"
#include "tests/samples/AudioFixtures.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

// A generated BOOM BAP bar rendered at 90 BPM through the whole processor and
// the renderer: the hits found in the audio sit on the grid the pattern implies.

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 90.0;
constexpr int stepSamples = 8000; // a sixteenth at 90 BPM and 48 kHz
constexpr int steps = 16;

// Sample indices where the sound rises out of silence.
std::vector<int> onsets(const juce::AudioBuffer<float>& audio, float threshold, int quietBefore)
{
    std::vector<int> out;
    int quiet = quietBefore;
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const float x = std::abs(audio.getSample(0, i)) + std::abs(audio.getSample(1, i));
        if (x > threshold)
        {
            if (quiet >= quietBefore)
                out.push_back(i);
            quiet = 0;
        }
        else
            ++quiet;
    }
    return out;
}
} // namespace

TEST(GeneratedGroove, BoomBapHitsLandOnTheGridInARender)
{
    sampletest::TempFolder dir;
    const auto click = dir.file("click.wav");
    // 2 ms of full level: an onset on its first frame, over long before the next sixteenth.
    ASSERT_TRUE(sampletest::writeFloatWav(click, {sampletest::channelOf(96, [](int) { return 0.8f; })}, rate));

    std::array<zarvo::Role, 16> roles{};
    roles.fill(zarvo::Role::None);
    const zarvo::Role used[] = {zarvo::Role::Kick,      zarvo::Role::Snare, zarvo::Role::HatClosed,
                                zarvo::Role::HatOpen,   zarvo::Role::Rim,   zarvo::Role::Perc};
    for (std::size_t i = 0; i < std::size(used); ++i)
        roles[i] = used[i];
    zv::Pattern pattern;
    pattern.clear();
    zarvo::generatePattern(pattern, 0, roles, 7u, 0.0f);

    // Steps where a sure hit (probability 100) or a maybe hit is written.
    std::set<int> sure, maybe;
    for (int step = 0; step < steps; ++step)
        for (int row = 0; row < 16; ++row)
        {
            const auto w = pattern.word(row, step);
            if (!zarvo::stepIsOn(w))
                continue;
            ASSERT_EQ(zarvo::stepMicro(w), 0);
            ASSERT_EQ(zarvo::stepRatchet(w), 1);
            ASSERT_FALSE(zarvo::stepReverse(w));
            (zarvo::stepProbability(w) >= 100 ? sure : maybe).insert(step);
        }
    ASSERT_GE(sure.size(), 8u) << "a BOOM BAP bar has kicks, snares and hats";

    zarvo::RenderOptions o;
    o.output = dir.file("groove.wav");
    o.sampleRate = rate;
    o.blockSize = 237; // steps fall anywhere inside blocks
    o.seconds = steps * stepSamples / rate;
    o.bitsPerSample = 32;
    for (int pad = 0; pad < static_cast<int>(std::size(used)); ++pad)
        o.pads.push_back({pad, 0, click});
    o.patternLines.emplace_back(0, zarvo::patternToLine(pattern));
    o.pattern = 0;
    o.hostBpm = bpm;
    const auto report = zarvo::runRender(o);
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_EQ(report.padsLoaded, 6);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(o.output.createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    juce::AudioBuffer<float> audio(2, static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);

    const auto found = onsets(audio, 1.0e-3f, stepSamples / 2);
    std::set<int> heard;
    for (const int at : found)
    {
        const int step = (at + stepSamples / 2) / stepSamples;
        EXPECT_LE(std::abs(at - step * stepSamples), 1) << "onset at sample " << at << " is off the grid";
        EXPECT_TRUE(sure.count(step) + maybe.count(step) > 0) << "a hit on step " << step << ", which is empty";
        heard.insert(step);
    }
    for (const int step : sure)
        EXPECT_TRUE(heard.count(step) > 0) << "the sure hit on step " << step << " is missing";
}
