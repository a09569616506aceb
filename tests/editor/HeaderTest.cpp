/*
 * Checks the header at three levels. The text functions are called with plain values, the painting
 * is done from a HeaderReadings into an image whose pixels are then examined, and the last test
 * follows a tempo from the processor through tick() and headerReadings() to the text and the play
 * button.
 */
#include "editor/EditorRig.h"
#include <gtest/gtest.h>
#include <set>

using namespace editor_rig;

namespace
{
juce::Image paintHeader(const qxui::HeaderReadings& readings)
{
    // The image reaches below the header band, so that the rule under the tabs at y 103 can be
    // examined too.
    juce::Image image(juce::Image::ARGB, qxui::headerWidth, 110, true);
    juce::Graphics g(image);
    qxui::paintHeader(g, readings);
    return image;
}

// Walks over the size of a, so both images must have the same size, as two results of
// paintHeader() do.
bool sameImage(const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace

TEST(HeaderText, PositionReadsBarAndBeatWhilePlaying)
{
    struct Case
    {
        bool running;
        double ppq;
        const char* text;
    };
    // Positions count quarters from zero, while bars and beats count from one: 66.5 is 16 full
    // bars and 2.5 quarters, hence 17.3. Fractions are cut, not rounded, so 3.999 is still beat 4
    // of bar 1. While stopped the position does not matter.
    const Case cases[] = {{false, 6.5, "fermo"}, {true, 0.0, "1.1"},  {true, 3.999, "1.4"},
                          {true, 4.0, "2.1"},    {true, 6.0, "2.3"},  {true, 6.99, "2.3"},
                          {true, 7.0, "2.4"},    {true, 66.5, "17.3"}};
    for (const auto& c : cases)
        EXPECT_EQ(zarvo::positionText(c.running, c.ppq), c.text) << c.ppq;
    EXPECT_EQ(zarvo::tempoText(120.0f), "120.0 BPM");
    EXPECT_EQ(zarvo::tempoText(97.5f), "97.5 BPM");
}

TEST(HeaderPaint, CamouflageIsTheSameOnEveryPaint)
{
    qxui::HeaderReadings readings;
    const auto first = paintHeader(readings);
    const auto second = paintHeader(readings);
    EXPECT_TRUE(sameImage(first, second));

    // The blobs are there: the band is not one flat colour.
    std::set<juce::uint32> colours;
    // Takes 40 samples along one row; more than three different colours among them rule out a
    // plain fill.
    for (int x = 300; x < 580; x += 7)
        colours.insert(first.getPixelAt(x, 20).getARGB());
    EXPECT_GT(colours.size(), 3u);
    EXPECT_TRUE(near(first.getPixelAt(600, 90), qxui::col::bg, 2)) << "nothing spills below the band";
    EXPECT_TRUE(near(first.getPixelAt(600, 103), qxui::col::border, 2)) << "the rule under the tabs";
}

TEST(HeaderPaint, MetersRiseWithTheSquareRootAndTurnRedNearFullScale)
{
    qxui::HeaderReadings readings;
    readings.peakLeft = 1.5f;   // clamped to full scale
    readings.peakRight = 0.25f; // half height
    const auto image = paintHeader(readings);
    EXPECT_TRUE(near(image.getPixelAt(1180, 11), qxui::col::rosso, 2));
    // The root of 0.25 is 0.5, so the bar's top lies between y 30 and y 40: filled at 40, empty at
    // 30.
    EXPECT_TRUE(near(image.getPixelAt(1188, 40), qxui::col::oliva, 2));
    EXPECT_TRUE(near(image.getPixelAt(1188, 30), qxui::col::screen, 2));
}

TEST(HeaderPaint, TempoIsAmberOnlyWhilePlaying)
{
    const juce::Rectangle<int> tempo{908, 14, 120, 20};
    qxui::HeaderReadings readings;
    readings.bpm = 128.0f;
    const auto stopped = paintHeader(readings);
    readings.running = true;
    const auto playing = paintHeader(readings);
    // Pixels are counted rather than compared one by one, so the test does not depend on the exact
    // shape of the digits.
    EXPECT_GT(countNear(playing, tempo, qxui::col::amber, 30), 20);
    EXPECT_EQ(countNear(stopped, tempo, qxui::col::amber, 30), 0);
    // Shows that the stopped tempo is painted, so the zero above does not come from an empty area.
    EXPECT_GT(countNear(stopped, tempo, qxui::col::text, 30), 20);
}

TEST(HeaderText, TempoIsTheOneThatPlaysOrWillPlay)
{
    struct Case
    {
        bool running, underHost;
        float expected;
    };
    // The transport last ran at 120, the free tempo is 90.
    const Case cases[] = {
        {false, false, 90.0f}, {true, false, 120.0f}, {false, true, 120.0f}, {true, true, 120.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(zarvo::shownTempo(c.running, c.underHost, 120.0f, 90.0f), c.expected)
            << "running " << c.running << " under a host " << c.underHost;
    EXPECT_EQ(zarvo::playButtonText(false), juce::String::fromUTF8("\xe2\x96\xb6 PLAY"));
    EXPECT_EQ(zarvo::playButtonText(true), juce::String::fromUTF8("\xe2\x96\xa0 STOP"));
}

TEST(HeaderReadings, StoppedAppShowsTheFreeTempoAndTheButtonSaysWhatAPressDoes)
{
    EditorRig rig;
    auto& ed = *rig.editor;
    auto& p = rig.processor();
    rig.setValue("freeBpm", 90.0f);
    // The block lets the engine publish its transport values before the tick and the checks read
    // them.
    rig.host.step();
    ed.tick();
    ASSERT_FALSE(p.shownRunning.load());
    // If the transport also read 90, the next check could not tell which of the two tempos is
    // shown.
    EXPECT_NE(p.shownBpm.load(), 90.0f) << "the stopped transport reads the host's default";
    EXPECT_EQ(zarvo::tempoText(ed.headerReadings().bpm), "90.0 BPM") << "what PLAY will run";
    EXPECT_EQ(ed.playButton.getButtonText(), zarvo::playButtonText(false));

    // No block runs between this and the tick: the button follows the switch itself, while the
    // running state waits for the engine's next block.
    p.freeRun = true;
    ed.tick();
    EXPECT_EQ(ed.playButton.getButtonText(), zarvo::playButtonText(true))
        << "at once, before the engine moved";
    rig.host.step();
    ed.tick();
    EXPECT_TRUE(ed.headerReadings().running);
    // The tempo stays at 90 across the start, though the running transport now supplies it.
    EXPECT_EQ(zarvo::tempoText(ed.headerReadings().bpm), "90.0 BPM");
    EXPECT_EQ(ed.playButton.getButtonText(), zarvo::playButtonText(true));

    p.freeRun = false;
    rig.host.step();
    ed.tick();
    EXPECT_EQ(ed.playButton.getButtonText(), zarvo::playButtonText(false));
    EXPECT_EQ(zarvo::tempoText(ed.headerReadings().bpm), "90.0 BPM");
}
