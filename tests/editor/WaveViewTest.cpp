/*
 * Renders a waveform view off screen and counts pixels near given colours to learn which columns,
 * markers, slices and texts it drew. The samples are synthetic, with shapes whose columns can be
 * worked out by hand, and the view is 209 pixels wide so that 201 columns remain between two
 * 4-pixel margins. Painting fills the peak cache, and a new sample or colour empties it, so the
 * tests take a fresh snapshot after a change.
 */
#include "editor/widgets/WaveView.h"
#include "editor/EditorRig.h"
#include "editor/widgets/TextFit.h"
#include "support/TestSets.h"
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// Loud (0.8) over the first half of its frames, silent after.
std::shared_ptr<zv::Sample> frontHeavy(int frames)
{
    // The channels are 0.8 and -0.4, whose mean is 0.2 in the first half. The peak is set by hand
    // to the louder channel's level.
    auto s = testing_support::makeSample(
        frames, 48000.0, [frames](int i) { return i < frames / 2 ? 0.8f : 0.0f; },
        [frames](int i) { return i < frames / 2 ? -0.4f : 0.0f; });
    s->peak = 0.8f;
    return s;
}

struct WaveFixture : ::testing::Test
{
    WaveFixture() { wave.setBounds(0, 0, 209, 100); } // 201 columns

    // Columns (x = 4 + k) that hold at least one pixel near the waveform colour.
    std::vector<int> drawnColumns(const juce::Image& image)
    {
        std::vector<int> out;
        for (int x = 0; x < image.getWidth(); ++x)
            if (countNear(image, {x, 10, 1, 35}, qxui::col::oliva, 40) > 0)
                out.push_back(x);
        return out;
    }

    WaveView wave;
};
} // namespace

TEST_F(WaveFixture, CacheHoldsOneMinMaxPairPerColumn)
{
    // 2010 frames over 201 columns give 10 frames each. The channels add up to 0.5 at each frame,
    // so their mean has no slope, and the minimum of 0 in column 0 comes from the starting value,
    // not from a sample.
    auto ramp = testing_support::makeSample(
        2010, 48000.0, [](int i) { return static_cast<float>(i) / 2010.0f; },
        [](int i) { return -static_cast<float>(i) / 2010.0f + 0.5f; });
    ramp->peak = 1.0f;
    wave.setSample(ramp);
    wave.buildPeaks(201);
    const auto& peaks = wave.peakCache();
    ASSERT_EQ(peaks.size(), 201u);
    // The channels' mean is 0.25 everywhere; both ends start from 0.
    EXPECT_FLOAT_EQ(peaks[0].first, 0.0f);
    EXPECT_NEAR(peaks[100].second, 0.25f, 1e-6f);

    snapshot(wave);
    EXPECT_EQ(wave.peakCache().size(), 201u) << "paint keeps a cache of width - 8 columns";
    wave.setSample(frontHeavy(4000));
    EXPECT_TRUE(wave.peakCache().empty()) << "a new sample clears the cache";
    // Painting refills the cache, so the emptiness after setColour is the colour's doing and not
    // left over from setSample.
    snapshot(wave);
    wave.setColour(qxui::col::rosso);
    EXPECT_TRUE(wave.peakCache().empty()) << "so does a new colour";
}

TEST_F(WaveFixture, ReverseMirrorsTheColumnsAndTheStartMarker)
{
    wave.setSample(frontHeavy(4000));
    auto columns = drawnColumns(snapshot(wave));
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 4);
    // The loud half ends at frame 2000 of 4000, in column 100 of 0 to 200, so its last bar is at x
    // 104 at the most.
    EXPECT_LT(columns.back(), 4 + 101);

    wave.setReverse(true);
    columns = drawnColumns(snapshot(wave));
    ASSERT_FALSE(columns.empty());
    EXPECT_GT(columns.front(), 4 + 99);
    EXPECT_EQ(columns.back(), 4 + 200);

    wave.setReverse(false);
    wave.setStart(0.25f);
    auto image = snapshot(wave);
    // 0.25 * 201 is 50.25, so column 50 and x 54; reversed, 0.75 * 201 gives 150.75, so column 150
    // and x 154.
    const int marker = 4 + static_cast<int>(0.25f * 201);
    EXPECT_GT(countNear(image, {marker, 3, 2, 94}, qxui::col::amber, 30), 80) << "start marker";
    // Before the marker the bars are faint: far from the full colour.
    EXPECT_EQ(countNear(image, {10, 10, 30, 35}, qxui::col::oliva, 40), 0);
    wave.setReverse(true);
    image = snapshot(wave);
    const int mirrored = 4 + static_cast<int>(0.75f * 201);
    EXPECT_GT(countNear(image, {mirrored, 3, 2, 94}, qxui::col::amber, 30), 80);
}

TEST_F(WaveFixture, SlicesAndPlayHeadShadeTheCurrentSlice)
{
    wave.setSample(frontHeavy(4000));
    wave.setSlices(4);
    // 0.6 * 4 is 2.4, so index 2. That slice covers about x 104 to 154, where the sample is
    // silent.
    wave.setPlayHead(0.6f); // in slice 3 of 4
    const auto image = snapshot(wave);
    const auto shade = qxui::col::screen.interpolatedWith(qxui::col::amber, 0x40 / 255.0f);
    EXPECT_GT(countNear(image, {120, 60, 40, 30}, shade, 12), 600) << "slice 3 shaded";
    EXPECT_EQ(countNear(image, {160, 60, 40, 30}, shade, 12), 0) << "slice 4 not";
    EXPECT_EQ(wave.getPlayHead(), 0.6f);
    wave.setPlayHead(-3.0f);
    EXPECT_EQ(wave.getPlayHead(), -1.0f);
}

TEST_F(WaveFixture, TooShortASampleSaysSo)
{
    // Loud but three frames long, so the missing bars come from the length and not from the level.
    wave.setSample(testing_support::makeSample(3, 48000.0, [](int) { return 0.9f; }));
    wave.setTitle("Kick");
    EXPECT_TRUE(drawnColumns(snapshot(wave)).empty());
    EXPECT_EQ(wave.getTitle(), "Kick");
    wave.setSample(nullptr);
    EXPECT_TRUE(drawnColumns(snapshot(wave)).empty());
}

TEST_F(WaveFixture, TextsKeepToTheirStripsAndTheWaveformStaysBetweenThem)
{
    // Alternating +1 and -1 at about 10 frames per column takes each column to both extremes, the
    // hardest case for keeping out of the text strips.
    auto full = testing_support::makeSample(2000, 48000.0, [](int i) { return i % 2 == 0 ? 1.0f : -1.0f; });
    full->peak = 1.0f;
    wave.setSample(full);
    const auto title = wave.titleArea(), info = wave.infoArea(), band = wave.waveArea();
    EXPECT_FALSE(title.intersects(info));
    EXPECT_FALSE(band.intersects(title));
    EXPECT_FALSE(band.intersects(info));

    const auto image = snapshot(wave);
    EXPECT_GT(countNear(image, band, qxui::col::oliva, 40), 1000) << "the waveform fills its band";
    EXPECT_EQ(countNear(image, title, qxui::col::oliva, 40), 0) << "nothing of it under the title";
    EXPECT_EQ(countNear(image, info, qxui::col::oliva, 40), 0) << "nothing of it under the info line";

    // An empty view says what it has to say once, in the middle of its band.
    wave.setSample(nullptr);
    wave.setTitle({});
    wave.setEmptyText("nessun break");
    const auto empty = snapshot(wave);
    EXPECT_EQ(countNear(empty, title, qxui::col::dim, 30) + countNear(empty, title, qxui::col::text, 30), 0);
    EXPECT_GT(countNear(empty, band, qxui::col::dim, 30), 20);
    EXPECT_TRUE(
        qxui::fitsOneLine("nessun break", WaveView::emptyFont(), static_cast<float>(band.getWidth())));
    wave.setEmptyText({});
    EXPECT_EQ(countNear(snapshot(wave), band, qxui::col::dim, 30), 0) << "an empty text says nothing";
}
