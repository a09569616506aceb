/*
 * Lays out the ORVANE page in four framed sections with fixed pixel coordinates. Its controls use
 * plain parameter ids with no pad in them, so they are built without a widget group and need no
 * rebuild when another pad is selected. How strongly a single pad takes part is set elsewhere, by
 * the pad editor's GLIDE, GRANI and GENERATORE knobs. Only the two selectors whose choices skip
 * some parameter values need a value map.
 */
#include "editor/PluginEditor.h"
#include "editor/pages/PageTables.h"

// The ORVANE page: glide, the granular engine, the repeat generator, glitch and tape stop.

namespace
{
// Tops and diameters of the knob rows. The captions, toggles and selectors around them have
// literal coordinates, so moving a row means moving those as well.
constexpr int grainKnobY = 34, grainKnobSize = 44;
constexpr int generatorKnobY = 254, generatorKnobSize = 44;
constexpr int glitchKnobY = 456, glitchKnobSize = 40;

// Holds accented letters, so it has to go through String::fromUTF8 where it is used; JUCE's plain
// char constructor expects ASCII.
constexpr const char* glideHelp =
    "Con il GLIDE acceso il pad diventa monofonico: ogni colpo nuovo scivola dall'intonazione del "
    "precedente. "
    "Le intonazioni dei passi (tasto destro nel sequencer) fanno le scivolate dell'808"
    " che piegano i bassi della trap più scura. "
    "Le note da DO4 in su suonano il PAD CROMATICO.";
} // namespace

void ZarvoEditor::buildOrvanePage()
{
    auto& p = page(orvanePage);
    const auto orvano = qxui::col::orvano, ruggine = qxui::col::ruggine, sabbia = qxui::col::sabbia;
    const auto dim = qxui::col::dim;

    section(p, "GLIDE", {10, 6, 380, 210}, orvano, "per pad: manopola GLIDE nella pagina KIT");
    p.addLabel(juce::String::fromUTF8(glideHelp), {22, 30, 356, 80}, dim, 10.0f);
    // Holds a pad number counted from 1, not an index: the pad menu and the pad editor write pad +
    // 1 here.
    knob(p, "keysPad", "PAD CROMATICO", orvano, 22, 118, 40);
    knob(p, "bendRange", "PITCH BEND", orvano, 112, 118, 40);
    knob(p, "revDiv", "LUNGH. REVERSE", orvano, 202, 118, 40);
    p.addLabel("durata dei reverse\nche arrivano sul passo", {286, 128, 100, 40}, dim, 9.0f);

    section(p, "GRANULARE", {400, 6, 790, 210}, orvano,
            juce::String::fromUTF8("per pad: manopola GRANI · 0 = suono normale, 100% = solo grani"));
    zarvo::knobRow(*this, p,
                   {{"grSize", "GRANDEZZA", 412},
                    {"grDensity", "DENSITA", 500},
                    {"grSpray", "SPARGI", 588},
                    {"grPitch", "INTONAZ. CASO", 676},
                    {"grRev", "AL CONTRARIO", 764},
                    {"grStretch", "STRETCH", 852},
                    {"grStereo", "STEREO", 940}},
                   grainKnobY, grainKnobSize, orvano);
    tog(p, "grSync", "A TEMPO", orvano, {1030, 44, 140, 24}, "LIBERI");
    p.addLabel("RITMO DEI GRANI", {1030, 76, 140, 12}, dim, 10.0f);
    // The nullptr is the place where the pad editor passes its widget group; this selector belongs
    // to none.
    seg(p, "grDiv", {"1/64", "1/32", "1/32T", "1/16T", "1/16"}, orvano, {1030, 90, 150, 44}, nullptr, 2);
    p.addLabel("STRETCH 0 = il suono si congela e i grani lo esplorano (texture alla Frosta).",
               {412, 140, 600, 30}, dim, 10.0f);

    section(p, "GENERATORE", {10, 224, 1180, 200}, orvano,
            "come in QX-Orvane: ogni colpo dei pad con GENERATORE > 0 lancia ripetizioni a tempo");
    tog(p, "genOn", "ACCESO", orvano, {22, 254, 100, 26}, "SPENTO");
    p.addLabel("RITMO", {22, 290, 60, 12}, dim, 10.0f);
    // Stands alone because it sits lower and is smaller than the row beside it: y 306 and size 40
    // against 254 and 44. The row therefore starts at x = 136, clear of this column.
    knob(p, "genDiv", "SUDDIVISIONE", orvano, 22, 306, 40);
    zarvo::knobRow(*this, p,
                   {{"genProb", "PROBABILITA", 136},
                    {"genCount", "RIPETIZIONI", 224},
                    {"genDecay", "CODA", 312},
                    {"genPitch", "SALTI", 400},
                    {"genRev", "REVERSE", 488},
                    {"genSpread", "STEREO", 576}},
                   generatorKnobY, generatorKnobSize, orvano);
    p.addLabel("INTERVALLI", {136, 336, 60, 12}, dim, 10.0f);
    // Spans x 136 to 586 under the knob row, which leaves the space from 680 on for the help text.
    seg(p, "genScale", {"5e e 8ve", "TERZE", "TUTTI", "VERSO IL BASSO"}, orvano, {136, 350, 450, 24});
    p.addLabel(
        "Le ripetizioni cadono sulla griglia del progetto. I REVERSE partono prima e arrivano esattamente "
        "sulla suddivisione.",
        {680, 262, 490, 40}, dim, 10.0f);

    section(p, "GLITCH E NASTRO", {10, 432, 1180, 150}, ruggine, "sull'uscita, a tempo");
    tog(p, "glOn", "GLITCH", ruggine, {22, 462, 100, 26}, "GLITCH");
    p.addLabel("OGNI", {140, 462, 60, 12}, dim, 10.0f);
    // Maps the five choices to non-consecutive values, by position: the third, "1/4", stands for
    // 10. The numbers agree with the MIX page's delay selector, where 1/16, 1/8 and 1/4 are also
    // 4, 7 and 10, so change both lists together.
    seg(p, "glDiv", {"1/16", "1/8", "1/4", "1/2", "1 bar"}, ruggine, {140, 476, 260, 22})
        ->setValueMap({4, 7, 10, 12, 14});
    zarvo::knobRow(*this, p,
                   {{"glProb", "PROBABILITA", 420},
                    {"glRev", "REVERSE", 504},
                    {"glPitch", "VELOCITA", 588},
                    {"glStutter", "RIBATTUTO", 672},
                    {"glMix", "DOSE", 756}},
                   glitchKnobY, glitchKnobSize, ruggine);
    // Tape stop shares the frame with glitch but has its own switch and colour; the knob beside it
    // uses the glitch row's top, 456, and size, 40, as literals.
    tog(p, "tsOn", "STOP DEL NASTRO", sabbia, {880, 462, 160, 26}, "SPENTO");
    knob(p, "tsTime", "TEMPO STOP", sabbia, 1060, 456, 40);
    p.addLabel(
        juce::String::fromUTF8("GLITCH: ripete, rovescia e cambia velocità a pezzi del loop appena suonato, "
                               "sulla griglia."),
        {22, 548, 700, 20}, dim, 10.0f);
}
