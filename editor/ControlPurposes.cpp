/*
 * Looks up the Italian tooltip of a switch or selector from its parameter ID. An ID with a pad
 * number is split into number and suffix and searched in the pad table, so one row serves all
 * pads; other IDs are searched whole in the global table. No match gives an empty string.
 */
#include "editor/ControlPurposes.h"
#include <array>

namespace zarvo
{
namespace
{
// Keep the texts in plain ASCII: juce::String expects that of a const char*, and an accented
// letter would need fromUTF8.
struct Purpose
{
    const char* id; // a global ID, or a pad parameter's suffix
    const char* text;
};

// The row count is part of the type: an extra row without a higher count won't compile, and too
// high a count leaves rows of null pointers.
constexpr std::array<Purpose, 7> padPurposes{{
    {"src", "suona il campione o il generatore 808"},
    {"rev", "suona il campione al contrario"},
    {"oneshot", "ONE SHOT suona fino in fondo, GATE si ferma quando la nota finisce"},
    {"lofi", "passa dal bus lo-fi"},
    {"mute", "ammutolisce il pad"},
    {"choke", "gruppo di choke: un pad del gruppo zittisce gli altri"},
    {"velmode", "la velocity sceglie lo strato, o uno a caso"},
}};

constexpr std::array<Purpose, 19> globalPurposes{{
    {"seqMode", "Sequencer: spento, al trasporto della DAW o al tempo libero"},
    {"pattern", "Pattern che il sequencer suona e la griglia mostra"},
    {"stepDiv", "Durata di uno step"},
    {"brkMode", "Come suona il break"},
    {"brkBars", "Battute del break (AUTO le stima dalla durata)"},
    {"brkLofi", "Il break passa dal bus lo-fi"},
    {"grSync", "Grani a tempo con il progetto o liberi"},
    {"grDiv", "Passo dei grani a tempo"},
    {"genOn", "Generatore di ripetizioni"},
    {"genScale", "Intervalli delle ripetizioni intonate"},
    {"glOn", "Glitch sull'uscita"},
    {"glDiv", "Ogni quanto scatta il glitch"},
    {"tsOn", "Stop del nastro sull'uscita"},
    {"distOn", "Bus di distorsione"},
    {"distModel", "Modello di saturazione"},
    {"lfOn", "Bus lo-fi"},
    {"compOn", "Compressore sul master"},
    {"compModel", "Modello del compressore"},
    {"dlyDiv", "Tempo del delay"},
}};

// "p3_lofi" gives pad 3 and "lofi"; anything else gives 0.
int padOf(const juce::String& paramId, juce::String& suffix)
{
    // An underscore before index 2 leaves no room for a digit, and a missing one gives -1, so
    // "pattern" stops here. "p12_mute" has it at 3, giving 12 and "mute".
    const int underscore = paramId.indexOfChar('_');
    if (!paramId.startsWithChar('p') || underscore < 2)
        return 0;
    const auto number = paramId.substring(1, underscore);
    if (!number.containsOnly("0123456789"))
        return 0;
    suffix = paramId.substring(underscore + 1);
    return number.getIntValue();
}
} // namespace

juce::String controlPurpose(const juce::String& paramId)
{
    juce::String suffix;
    if (const int pad = padOf(paramId, suffix); pad > 0)
    {
        for (const auto& p : padPurposes)
            if (suffix == p.id)
                return "Pad " + juce::String(pad) + ": " + p.text;
        // A pad ID with an unknown suffix ends here and is not tried as a global one.
        return {};
    }
    for (const auto& p : globalPurposes)
        if (paramId == p.id)
            return p.text;
    return {};
}
} // namespace zarvo
