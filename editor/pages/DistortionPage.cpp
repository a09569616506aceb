/*
 * Lays out the distortion page in two sections at fixed pixel positions: the bus controls above,
 * the send knobs below. Each control is created with the ID of the parameter it works on.
 */
#include "editor/PluginEditor.h"
#include "editor/pages/PageTables.h"
#include "processor/state/ParameterLayout.h"

// The DISTORSIONE page: the distortion bus and the pads' sends to it.

namespace
{
constexpr int busKnobY = 30, busKnobSize = 50;
constexpr int sendKnobY = 294, sendKnobSize = 34;
constexpr int breakKnobY = 380;

constexpr const char* modelNotes =
    "DRIVE: saturazione morbida · DENSITY: corpo e densità · SPIRAL: la più pulita · TUBE: valvola · "
    "FRACTURE: ripiegata, industriale · GRIND: amplificatore · DISTORTION: 5 caratteri (TONO li sceglie) · "
    "TAPE HACK: nastro spinto · HUGE: enorme e cattiva · EDGE: tagliente";

constexpr const char* modelTip = "Duska: TUBE o HUGE solo sull'808 (mandata del pad 16). "
                                 "Frosta: FRACTURE su cassa e rullante, per colpi secchi e sporchi.";

// On the 0 to 255 scale, 178 or about 70 percent; the 8-bit type selects that overload of
// withAlpha instead of the one taking a 0 to 1 float.
constexpr std::uint8_t tipAlpha = 0xB2;
} // namespace

void ZarvoEditor::buildDistortionPage()
{
    auto& p = page(distortionPage);
    const auto ruggine = qxui::col::ruggine;

    section(p, "DISTORSIONE AIRWINDOWS", {10, 6, 1180, 250}, ruggine,
            "algoritmi Airwindows di Chris Johnson, licenza MIT");
    tog(p, "distOn", "ACCESA", ruggine, {22, 36, 100, 26}, "SPENTA");
    seg(p, "distModel",
        {"DRIVE", "DENSITY", "SPIRAL", "TUBE", "FRACTURE", "GRIND", "DISTORTION", "TAPE HACK", "HUGE",
         "EDGE"},
        ruggine, {140, 36, 640, 60}, nullptr, 2);
    zarvo::knobRow(*this, p,
                   {{"distDrive", "DRIVE", 800},
                    {"distTone", "TONO", 896},
                    {"distOut", "USCITA", 992},
                    {"distMix", "DOSE", 1088}},
                   busKnobY, busKnobSize, ruggine);
    // This text has accented letters and middle dots, so it must be decoded as UTF-8; modelTip is
    // plain ASCII and is passed directly.
    p.addLabel(juce::String::fromUTF8(modelNotes), {22, 110, 760, 60}, qxui::col::dim, 10.0f);
    p.addLabel(modelTip, {22, 176, 760, 30}, qxui::col::text.withAlpha(tipAlpha), 10.5f);

    section(p, "MANDATE DEI PAD", {10, 264, 1180, 200}, ruggine, "quanto di ogni pad va nella distorsione");
    // IDs and columns use the pad index from 0, while the label shows it from 1.
    for (int pad = 0; pad < zv::numPads; ++pad)
        knob(p, zarvo::pid(pad, "dist"), juce::String(pad + 1), ruggine, zarvo::padColumnX(pad), sendKnobY,
             sendKnobSize);
    // Shares the first pad's column, 86 pixels below the row of sends.
    knob(p, "brkDist", "BREAK", qxui::col::orvano, zarvo::padColumnX(0), breakKnobY, sendKnobSize);
}
