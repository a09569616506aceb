/*
 * Paints the header from a set of readings and turns tempo, transport and position values into its
 * texts. paintHeader works from back to front: background, band, camouflage clipped to the band, a
 * darkening gradient, then texts, meters and the rule. Nothing is kept between calls, so a paint
 * depends only on the readings it is given. The functions in the zarvo namespace are plain
 * conversions that need no graphics context.
 */
#include "editor/Header.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"
#include <cmath>

namespace
{
const juce::Colour bandColour{0xFF23281Cu};
// Fixed seed: the camouflage is the same on every paint and every start.
constexpr juce::int64 camouflageSeed = 1944;
constexpr int camouflageBlobs = 90;
constexpr juce::uint8 blobAlpha = 0x8C;
constexpr float maxBlobTilt = 0.6f; // radians, spread around level
constexpr juce::uint8 shadeAlpha = 0x8C;
constexpr juce::uint8 titleShadowAlpha = 0x80;
constexpr juce::uint8 statusAlpha = 0xD9;
constexpr int statusLines = 3;
constexpr float meterTop = 10.0f, meterBottom = 60.0f, meterWidth = 5.0f;
constexpr float meterLeftX = 1178.0f, meterRightX = 1186.0f;
// Compared with the clamped level before the square root, so the colour changes at 0.95 of full
// scale, where the bar is about 48.7 of its 50 units tall.
constexpr float clipLevel = 0.95f;
constexpr int ruleY = 103;
constexpr int beatsPerBar = 4;

void paintCamouflage(juce::Graphics& g)
{
    const juce::Colour colours[] = {juce::Colour(0xFF3B4526u), juce::Colour(0xFF4C5531u),
                                    juce::Colour(0xFF2C3220u), juce::Colour(0xFF5E5A3Au)};
    // A local generator restarts the sequence on each call. Every blob takes five draws in a fixed
    // order, so adding, removing or swapping a draw changes the whole pattern.
    juce::Random random(camouflageSeed);
    for (int i = 0; i < camouflageBlobs; ++i)
    {
        const float x = static_cast<float>(qxui::headerWidth) * random.nextFloat();
        const float y = static_cast<float>(qxui::headerHeight) * random.nextFloat();
        const float w = 120.0f * random.nextFloat() + 40.0f;
        const float h = 30.0f * random.nextFloat() + 14.0f;
        // Centres the draw on zero: the tilt runs from -0.3 to just under 0.3 radians.
        const float tilt = (random.nextFloat() - 0.5f) * maxBlobTilt;
        juce::Path blob;
        // The shape is centred on x, y and may reach past the band's edges; the caller's clip
        // region cuts it off there.
        blob.addRoundedRectangle(x - w / 2.0f, y - h / 2.0f, w, h, h / 2.0f);
        blob.applyTransform(juce::AffineTransform::rotation(tilt, x, y));
        g.setColour(colours[i % 4].withAlpha(blobAlpha));
        g.fillPath(blob);
    }
}

void paintMeter(juce::Graphics& g, float x, float level)
{
    g.setColour(qxui::col::screen);
    g.fillRect(x, meterTop, meterWidth, meterBottom - meterTop);
    // A NaN would pass through jlimit, because comparisons with it are false, so any level that is
    // not finite is drawn as an empty meter.
    const float clamped = juce::jlimit(0.0f, 1.0f, std::isfinite(level) ? level : 0.0f);
    // The square root lifts quiet levels: 0.25 fills half the bar, 25 of 50 units.
    const float height = (meterBottom - meterTop) * std::sqrt(clamped);
    g.setColour(clamped > clipLevel ? qxui::col::rosso : qxui::col::oliva);
    g.fillRect(x, meterBottom - height, meterWidth, height);
}
} // namespace

namespace qxui
{
void paintHeader(juce::Graphics& g, const HeaderReadings& readings)
{
    const juce::Rectangle<int> band{0, 0, headerWidth, headerHeight};
    g.fillAll(col::bg);
    g.setColour(bandColour);
    g.fillRect(band);
    {
        // The saved state ends the clip at the closing brace. If it stayed in force, the rule at y
        // 103 would vanish, as the band ends at 70.
        juce::Graphics::ScopedSaveState clip(g);
        g.reduceClipRegion(band);
        paintCamouflage(g);
    }
    g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, 0.0f, 0.0f,
                                           juce::Colours::black.withAlpha(shadeAlpha), 0.0f,
                                           static_cast<float>(headerHeight), false));
    g.fillRect(band);

    g.setFont(font(34.0f, true));
    g.setColour(juce::Colours::black.withAlpha(titleShadowAlpha));
    // The shadow goes first, two units right of and below the title, so that the title covers it.
    g.drawText("THE ZARVO", 22, 11, 260, 40, juce::Justification::centredLeft, false);
    g.setColour(col::sabbia);
    g.drawText("THE ZARVO", 20, 9, 260, 40, juce::Justification::centredLeft, false);

    g.setFont(font(10.0f, true));
    g.setColour(col::amber);
    g.drawText(juce::String::fromUTF8("QX \xc2\xb7 DRUM MACHINE \xc2\xb7 KALDERIA"), 22, 46, 300, 14,
               juce::Justification::centredLeft, false);

    g.setFont(font(11.0f));
    g.setColour(col::text.withAlpha(statusAlpha));
    g.drawFittedText(readings.status, 590, 8, 300, 54, juce::Justification::centredLeft, statusLines);

    g.setFont(mono(15.0f, true));
    g.setColour(readings.running ? col::amber : col::text);
    g.drawText(zarvo::tempoText(readings.bpm), 908, 14, 120, 20, juce::Justification::centredLeft, false);

    g.setFont(mono(10.0f));
    g.setColour(col::dim);
    g.drawText(zarvo::positionText(readings.running, readings.position), 908, 36, 120, 14,
               juce::Justification::centredLeft, false);

    paintMeter(g, meterLeftX, readings.peakLeft);
    paintMeter(g, meterRightX, readings.peakRight);

    g.setColour(col::border);
    g.fillRect(0, ruleY, headerWidth, 1);
}
} // namespace qxui

namespace zarvo
{
juce::String positionText(bool running, double quarterNotes)
{
    if (!running)
        return "fermo";
    // Casting NaN or infinity to int is undefined, so such a position counts as 0 and reads "1.1".
    const double ppq = std::isfinite(quarterNotes) ? quarterNotes : 0.0;
    // Rounding down instead of towards zero keeps the beat within 1 to 4 before the start as well.
    // Position 6.5 gives bars 1 and a rest of 2.5, so "2.3"; position -1 gives bars -1 and a rest
    // of 3, so "0.4".
    const double bars = std::floor(ppq / beatsPerBar);
    const int bar = static_cast<int>(bars) + 1;
    const int beat = static_cast<int>(std::floor(ppq - beatsPerBar * bars)) + 1;
    return juce::String(bar) + "." + juce::String(beat);
}

juce::String tempoText(float bpm)
{
    return juce::String(bpm, 1) + " BPM";
}
} // namespace zarvo

namespace zarvo
{
float shownTempo(bool running, bool underHost, float transportTempo, float freeTempo)
{
    return running || underHost ? transportTempo : freeTempo;
}

juce::String playButtonText(bool running)
{
    return juce::String::fromUTF8(running ? "\xe2\x96\xa0 STOP" : "\xe2\x96\xb6 PLAY");
}
} // namespace zarvo
