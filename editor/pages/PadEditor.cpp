/*
 * Rebuilds the controls of the selected pad on the KIT page. The tables give the frames and knobs,
 * and buildPadEditor first removes what the last build left and then creates everything again with
 * the current pad's index in the parameter ids and callbacks. Widgets are found again through
 * padEditorGroup, frames through their titles and labels through their x position, so anything
 * added here must be reachable by one of these three routes. The pad menu relies on padEditorPad
 * to know whether a change concerns the pad on show.
 */
#include "editor/PluginEditor.h"
#include "editor/pages/PadOutputControls.h"
#include "editor/widgets/PadGrid.h"
#include <algorithm>

// The right column of the KIT page and the switches under the pad waveform:
// every control of the selected pad, rebuilt when the pad or its source changes
// so that each widget is attached to the right pad's parameter.

namespace
{
constexpr int knobDiameter = 38;
// The rebuild deletes labels by position alone: a KIT page label placed at x = 750 or beyond by
// other code would vanish at the next rebuild, and one added here further left would pile up.
constexpr int editorColumnLeft = 750; // page labels from here on belong to the pad editor

// Lies left of the editor column, under the grid; its section is recognised by the "PAD " title
// instead of by the table.
const juce::Rectangle<int> frameArea{320, 436, 420, 252};

struct KnobPlan
{
    // Ending of the pad parameter's id, completed by zarvo::pid with the pad index.
    const char* suffix;
    // May be null, in which case buildPadEditor picks the caption from the pad's source.
    const char* label;
    juce::Colour colour;
    int x, y;
};

struct SectionPlan
{
    const char* title;
    juce::Rectangle<int> area;
    juce::Colour colour;
};

// The titles double as keys: isEditorSection compares them to find the old frames. Another KIT
// page section with one of these titles would be removed with them. The table is built at the
// first call and then reused.
const std::array<SectionPlan, 5>& editorSections()
{
    namespace col = qxui::col;
    static const std::array<SectionPlan, 5> sections{
        {{"SUONO", {750, 6, 440, 104}, col::oliva},
         {"INVILUPPO E PITCH", {750, 116, 440, 104}, col::sabbia},
         {"FILTRO", {750, 226, 440, 104}, col::turchese},
         {"MANDATE E ORVANE", {750, 336, 440, 104}, col::ruggine},
         {"STRATO 2 E MIDI", {750, 446, 440, 242}, col::sabbia}}};
    return sections;
}

// The knobs of one pad; `start` is named by the caller (it is the click of an 808).
const std::vector<KnobPlan>& editorKnobs()
{
    namespace col = qxui::col;
    static const std::vector<KnobPlan> knobs{{"tune", "INTONAZ.", col::oliva, 760, 30},
                                             {"level", "LIVELLO", col::oliva, 844, 30},
                                             {"pan", "PAN", col::oliva, 928, 30},
                                             {"start", nullptr, col::oliva, 1012, 30},
                                             {"vel", "VELOCITY", col::oliva, 1096, 30},
                                             {"attack", "ATTACCO", col::sabbia, 760, 140},
                                             {"decay", "DECAY", col::sabbia, 844, 140},
                                             {"penv", "PITCH ENV", col::sabbia, 928, 140},
                                             {"ptime", "RITORNO", col::sabbia, 1012, 140},
                                             {"glide", "GLIDE", col::orvano, 1096, 140},
                                             {"cut", "PASSA-BASSO", col::turchese, 760, 250},
                                             {"res", "RISONANZA", col::turchese, 844, 250},
                                             {"hp", "PASSA-ALTO", col::turchese, 928, 250},
                                             {"layer2", "STRATO 2", col::sabbia, 1012, 250},
                                             {"dist", "DISTORS.", col::ruggine, 760, 360},
                                             {"rvb", "RIVERBERO", col::lilla, 844, 360},
                                             {"dly", "DELAY", col::lilla, 928, 360},
                                             {"gran", "GRANI", col::orvano, 1012, 360},
                                             {"gen", "GENERATORE", col::orvano, 1096, 360}};
    return knobs;
}

juce::String helpText(int pad)
{
    // Pads take consecutive notes in index order, so pad 0 has firstPadNote itself.
    const int note = PadGrid::firstPadNote + pad;
    const auto dot = juce::String::fromUTF8(" \xc2\xb7 ");
    return juce::String::fromUTF8("STRATO 2: un secondo suono sotto al primo (es. Drumforge DIRECT + DEPTH), "
                                  "dosato con la manopola "
                                  "STRATO 2. Lo carichi anche dal browser con \xe2\x86\x92 STRATO "
                                  "2.\n\nMIDI: questo pad suona con la nota ") +
           PadGrid::noteName(note) + " (" + juce::String(note) +
           "). Pad 1-16 = " + PadGrid::noteRange(PadGrid::firstPadNote, zv::numPads) + dot +
           "pattern A-H = " + PadGrid::noteRange(PadGrid::firstPatternNote, zv::numPatterns) + dot +
           "PAD CROMATICO = " + PadGrid::noteName(PadGrid::firstKeysNote) +
           " e sopra.\n\n808: INTONAZ. 0 = LA1 (55 Hz), CLICK all'attacco, GLIDE per le scivolate, DISTORS. "
           "per "
           "sporcarlo.";
}

bool isEditorSection(const ZarvoPage::Section& s)
{
    // Matches any pad number, because the frame to remove carries the previous pad's number, not
    // the new one.
    if (s.title.startsWith("PAD "))
        return true;
    const auto& sections = editorSections();
    return std::any_of(sections.begin(), sections.end(),
                       [&s](const SectionPlan& plan) { return s.title == plan.title; });
}
} // namespace

// Removal has to come before creation: the new widgets go into the same group and the new frames
// can have the same titles, so clearing later would take them away too.
void ZarvoEditor::buildPadEditor()
{
    namespace col = qxui::col;
    auto& kit = page(kitPage);

    // 1. The previous pad editor goes entirely.
    destroyGroup(padEditorGroup);
    // remove_if only moves the kept sections to the front; erase then drops the tail. Pointers
    // obtained from findSection do not survive this.
    kit.sections.erase(std::remove_if(kit.sections.begin(), kit.sections.end(), isEditorSection),
                       kit.sections.end());
    kit.labels.erase(std::remove_if(kit.labels.begin(), kit.labels.end(),
                                    [](const ZarvoPage::Label& l)
                                    { return l.area.getX() >= editorColumnLeft; }),
                     kit.labels.end());
    // The vectors were edited directly, without addLabel's own repaint, so the whole page is
    // redrawn.
    kit.repaint();

    // Read once and clamped, so that one valid index serves all ids and callbacks of this build
    // even if the selection changes meanwhile.
    const int pad = juce::jlimit(0, zv::numPads - 1, proc.selectedPad.load());
    padEditorPad = pad;
    ++padEditorBuilds;
    // The source parameter is 0 for a sample and 1 for the 808, the values the pad menu writes;
    // 0.5 splits the two.
    const bool is808 = srcValue(pad) > 0.5f;
    // Captures the pad by value, so the ids stay tied to this build's pad.
    const auto id = [pad](const char* suffix) { return zarvo::pid(pad, suffix); };
    auto* group = &padEditorGroup;

    // 2. The frame under the grid and the pad's switches.
    section(kit, "PAD " + juce::String(pad + 1), frameArea, col::oliva, PadGrid::shownName(proc, pad));
    seg(kit, id("src"), {"CAMPIONE", "808"}, col::oliva, {332, 586, 150, 24}, group);
    tog(kit, id("rev"), "REVERSE", col::orvano, {488, 586, 76, 24}, "REVERSE", group);
    tog(kit, id("oneshot"), "ONE SHOT", col::oliva, {568, 586, 78, 24}, "GATE", group);
    tog(kit, id("lofi"), "LO-FI", col::nebbia, {650, 586, 78, 24}, "PULITO", group);
    seg(kit, id("choke"), {"NO", "1", "2", "3", "4"}, col::sabbia, {332, 630, 200, 22}, group);
    seg(kit, id("velmode"), {"STRATI", "CASO"}, col::oliva, {540, 630, 110, 22}, group);
    tog(kit, id("mute"), "MUTE", col::rosso, {656, 630, 72, 22}, "MUTE", group);
    // Created with an empty callback because the real one needs the button's own pointer, which
    // exists only after this call.
    auto* output = button(kit, qxui::padOutputButtonText(proc, pad), {332, 658, 150, 22}, {});
    output->onClick = [this, pad, output]
    {
        qxui::togglePadOutput(proc, pad);
        // The caption is read back from the processor after the toggle instead of being worked out
        // here, so it shows the output actually stored.
        output->setButtonText(qxui::padOutputButtonText(proc, pad));
    };
    output->setTooltip("Uscita del pad: MAIN (mix principale) o OUT " + juce::String(pad + 1) +
                       " (il suo bus nel DAW, dopo livello, pan e filtri, senza gli effetti del mix)");
    // button() is not given the group, unlike knob, seg and tog, so the pointer is added by hand.
    // Without this the next rebuild would leave the old button behind, still bound to the old pad.
    group->push_back(output);

    // 3. The five sections of knobs.
    for (const auto& s : editorSections())
        section(kit, s.title, s.area, s.colour);
    for (const auto& k : editorKnobs())
    {
        // Only "start" has no fixed label: it reads CLICK when the source is the 808 and INIZIO
        // for a sample. The caption is chosen at build time, so a change of source needs a
        // rebuild.
        const juce::String label =
            k.label != nullptr ? juce::String(k.label) : juce::String(is808 ? "CLICK" : "INIZIO");
        knob(kit, id(k.suffix), label, k.colour, k.x, k.y, knobDiameter, group);
    }

    // 4. Second layer and MIDI.
    group->push_back(button(kit, "CARICA STRATO 2...", {762, 474, 152, 26},
                            [this, pad] { choosePadFile("Strato 2", pad, 1); }));
    // Loading an empty file into layer 1 clears it. Wrapping the call in perform makes it an undo
    // step with the same name as the menu's equivalent command.
    group->push_back(
        button(kit, "SVUOTA STRATO 2", {918, 474, 136, 26},
               [this, pad]
               { proc.history().perform("SVUOTA STRATO 2", [this, pad] { proc.loadPad(pad, 1, {}); }); }));
    group->push_back(button(kit, "PAD CROMATICO", {1058, 474, 120, 26},
                            [this, pad]
                            {
                                // The parameter counts pads from 1, so index 0 is stored as 1.
                                proc.setPlainValue("keysPad", static_cast<float>(pad + 1));
                                proc.setStatus("Pad " + juce::String(pad + 1) +
                                               " suonabile in modo cromatico dalle note DO4 in su");
                            }));

    // 5. The help text.
    kit.addLabel(helpText(pad), {764, 512, 412, 170}, col::dim, 10.0f, juce::Justification::topLeft);
}
