/*
 * Lays out the MIX page on fixed pixel coordinates: a grid of per-pad strips on top, and the
 * shared effect and output controls in framed sections below. Strip knobs get their parameter id
 * from the pad index plus a suffix, while the lower sections use plain ids, one parameter for the
 * whole instrument. Frames and labels are painted by the page and widgets are its children, so
 * widgets appear on top whatever the call order.
 */
#include "editor/PluginEditor.h"
#include "editor/pages/PageTables.h"
#include "processor/state/ParameterLayout.h"

// The MIX page: each pad's level, pan and sends, the compressor, reverb, delay and output.

namespace
{
constexpr int stripKnob = 30;
constexpr int padNumberTop = 28, padNumberWidth = 64, padNumberHeight = 14;
constexpr float padNumberSize = 11.0f;

// A pad's mixer strip, top to bottom.
struct StripKnob
{
    const char* suffix;
    const char* label;
    int y;
};
// The rows are 70 px apart. A suffix must match the pad parameter's ending, because the id is put
// together from it at run time.
constexpr StripKnob strip[] = {
    {"level", "LIV.", 42}, {"pan", "PAN", 112}, {"rvb", "RIV.", 182}, {"dly", "DELAY", 252}};
} // namespace

void ZarvoEditor::buildMixPage()
{
    auto& pg = page(mixPage);
    const auto c = qxui::col::lilla;

    section(pg, "MIXER", {10, 6, 1180, 330}, c, "livello, pan e mandate di ogni pad");
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        // Columns are 72 px apart from x = 22, so the sixteenth pad starts at 22 + 72 * 15 = 1102
        // and its 64 px number ends at 1166, inside the frame's right edge at 1190.
        const int x = zarvo::padColumnX(pad);
        pg.addLabel(juce::String(pad + 1), {x, padNumberTop, padNumberWidth, padNumberHeight},
                    qxui::col::text, padNumberSize, juce::Justification::centred);
        for (const auto& k : strip)
            knob(pg, zarvo::pid(pad, k.suffix), k.label, c, x, k.y, stripKnob);
    }

    section(pg, "COMPRESSORE", {10, 344, 380, 160}, c, "ButterComp2 / Pressure4");
    tog(pg, "compOn", "ACCESO", c, {22, 374, 90, 24}, "SPENTO");
    seg(pg, "compModel", {"BUTTER", "PRESSURE"}, c, {120, 374, 200, 24});
    zarvo::knobRow(*this, pg,
                   {{"compAmt", "QUANTITA", 22}, {"compSpeed", "VELOCITA", 112}, {"compMix", "DOSE", 202}},
                   408, 40, c);

    section(pg, "RIVERBERO", {400, 344, 390, 160}, c, "Verbity2");
    zarvo::knobRow(*this, pg,
                   {{"revSize", "STANZA", 412},
                    {"revSus", "CODA", 504},
                    {"revDamp", "SCURO", 596},
                    {"revLevel", "RITORNO", 688}},
                   376, 40, c);

    section(pg, "DELAY PING-PONG", {800, 344, 390, 160}, c, "a tempo");
    pg.addLabel("TEMPO", {812, 372, 100, 12}, qxui::col::dim, 10.0f);
    auto* division =
        seg(pg, "dlyDiv", {"1/16", "1/16.", "1/8T", "1/8", "1/8.", "1/4"}, c, {812, 386, 366, 22});
    // Choices and values pair up by position, so the list must keep the length and order of the
    // labels: "1/4" is the sixth choice but stands for 10, since 9 is not offered.
    division->setValueMap({4, 5, 6, 7, 8, 10});
    zarvo::knobRow(*this, pg,
                   {{"dlyFb", "RITORNI", 812},
                    {"dlyTone", "TONO", 904},
                    {"dlyPing", "PING-PONG", 996},
                    {"dlyLevel", "RITORNO", 1088}},
                   418, 36, c);

    section(pg, "USCITA", {10, 512, 1180, 176}, c, "EQ Baxandall (Airwindows), stereo, limitatore");
    zarvo::knobRow(*this, pg,
                   {{"eqBass", "BASSI", 22},
                    {"eqTreble", "ALTI", 120},
                    {"width", "LARGHEZZA", 218},
                    {"outLimit", "TETTO", 316}},
                   544, 44, c);
    // Built apart from the row because knobRow gives all its cells one colour; x = 414 continues
    // the row's 98 px spacing.
    knob(pg, "master", "VOLUME", qxui::col::amber, 414, 544, 44);
}
