/*
 * Holds the parameter set as constexpr arrays that the compiler fills and checks. Small builder
 * functions turn a short argument list into a full ParamEntry and put neutral values into the
 * fields a kind does not use, so a table row states just what matters. createLayout later walks
 * both tables and makes one JUCE parameter per global row, and one per pad and row for the pad
 * template. The static_asserts at the end tie the tables to the counts and to padParamSuffixes, so
 * these must change together.
 */
#pragma once
#include "processor/state/Divisions.h"
#include "processor/state/ValueText.h"

#include <cstddef>
#include <iterator>
#include <limits>

// Every automatable parameter described as data: one template row per pad
// parameter (expanded for each pad) and one row per global parameter, in the
// order the host lists them.
namespace zarvo
{
// Equal to the 16 elements of the pad arrays in ParamSnapshot.cpp and to the top of the keysPad
// range.
inline constexpr int numLayoutPads = 16;
// Sizes padParamSuffixes as well: a new pad parameter needs this count, a suffix and a table row
// at the same position, or the build stops.
inline constexpr int numPadParams = 26;
inline constexpr int numGlobalParams = 90;
inline constexpr int numParameters = numLayoutPads * numPadParams + numGlobalParams;

// Compares by characters, since == on two const char* compares addresses and std::strcmp cannot
// run in a constant expression. Both pointers must be non-null and end in a zero byte.
constexpr bool sameText(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b)
    {
        ++a;
        ++b;
    }
    // Equal only if both stopped at their ends: "rev" against "revSize" compares the zero with 'S'
    // and gives false.
    return *a == *b;
}

// The pad parameters of one pad, in the order they are created.
inline constexpr const char* padParamSuffixes[numPadParams] = {
    "src",  "tune", "level", "pan",   "attack", "decay",  "start", "rev",    "oneshot",
    "lofi", "mute", "penv",  "ptime", "glide",  "cut",    "res",   "hp",     "choke",
    "dist", "rvb",  "dly",   "vel",   "gran",   "layer2", "gen",   "velmode"};

// Position of a suffix in padParamSuffixes, or -1.
constexpr int padParamIndex(const char* suffix)
{
    // The first match wins; "tune" gives 1 and "choke" 17.
    for (int i = 0; i < numPadParams; ++i)
        if (sameText(padParamSuffixes[i], suffix))
            return i;
    return -1;
}

// Selects the JUCE parameter class in makeParameter and with it the ParamEntry fields that are
// read; the others are ignored.
enum class ParamKind
{
    Float,
    Choice,
    Bool,
    Int
};

// A non-owning view of an array of texts. The array must outlive the list, which holds for the
// namespace-scope constants used here. The default is empty, and textsOf then makes no texts.
struct ChoiceList
{
    const char* const* items = nullptr;
    int size = 0;
};

// N is deduced from the array, so the size follows when a text is added to a list. A plain pointer
// does not bind here, which keeps out a list of unknown length.
template <std::size_t N>
constexpr ChoiceList choicesOf(const char* const (&items)[N])
{
    return {items, static_cast<int>(N)};
}

// One row of a table. The builders below fill it by position, so a field added or moved here must
// be matched in the brace lists of all five.
struct ParamEntry
{
    const char* id;   // pad rows: the suffix behind "p<N>_"
    const char* name; // pad rows: the name behind "Pad <N> "
    ParamKind kind;
    double min;             // float and int
    double max;             // float and int
    double step;            // float; 0 is continuous
    double centre;          // float; the value at the middle of the control, NaN when linear
    double defaultValue;    // float value, choice index, 0/1 or integer
    text::ValueToText text; // float
    ChoiceList choices;     // choice
};

// JUCE does not snap values to a grid when a range's interval is 0.
inline constexpr double continuous = 0.0;
// NaN is unequal to everything, itself included, so test a row with hasCentre and not with ==
// linear. Both comparisons there fail for it and the range keeps skew 1.
inline constexpr double linear = std::numeric_limits<double>::quiet_NaN();
// Shared lower limit of the intParam rows; ParamSnapshot.cpp relies on it when it subtracts 1 from
// keysPad.
inline constexpr int intMinimum = 1;

// step is in the parameter's own unit: level from -60 to 6 in steps of 0.1 has 661 positions. The
// default is a plain value too, not a 0 to 1 position.
constexpr ParamEntry floatParam(const char* id, const char* name, double min, double max, double step,
                               double defaultValue, text::ValueToText text)
{
    return {id, name, ParamKind::Float, min, max, step, linear, defaultValue, text, {}};
}

// A continuous control whose middle sits at `centre` instead of halfway.
constexpr ParamEntry skewedParam(const char* id, const char* name, double min, double max, double centre,
                                double defaultValue, text::ValueToText text)
{
    // centre has to lie strictly between min and max, or hasCentre turns the row into a linear one
    // without a message. With cut, 60 to 20000 and centre 2000, the middle of the control is 2000
    // Hz instead of 10030 Hz.
    return {id, name, ParamKind::Float, min, max, continuous, centre, defaultValue, text, {}};
}

// The default is a 0-based position in choices, so 1 for seqMode picks "CON LA DAW".
constexpr ParamEntry choiceParam(const char* id, const char* name, ChoiceList choices, int defaultIndex)
{
    // The limits and step are mere fillers: AudioParameterChoice takes its range from the number
    // of texts.
    return {id,      name,   ParamKind::Choice, 0.0, 0.0, 1.0, linear, static_cast<double>(defaultIndex),
            nullptr, choices};
}

constexpr ParamEntry boolParam(const char* id, const char* name, bool defaultValue)
{
    return {id, name, ParamKind::Bool, 0.0, 1.0, 1.0, linear, defaultValue ? 1.0 : 0.0, nullptr, {}};
}

// max comes before the default and both are int, so a swap compiles: 8, 3 for genCount means 1 to
// 8, starting at 3.
constexpr ParamEntry intParam(const char* id, const char* name, int max, int defaultValue)
{
    return {id,
            name,
            ParamKind::Int,
            intMinimum,
            static_cast<double>(max),
            1.0,
            linear,
            static_cast<double>(defaultValue),
            nullptr,
            {}};
}

namespace choiceTexts
{
// The position of a text is the value the parameter carries and the state stores. New texts belong
// at the end of a list; inserting or reordering would make a stored index select another entry.
inline constexpr const char* source[] = {"CAMPIONE", "808"};
// With "NO" at 0, the index is the group number.
inline constexpr const char* choke[] = {"NO", "1", "2", "3", "4"};
inline constexpr const char* velocityMode[] = {"STRATI", "CASO"};
inline constexpr const char* seqMode[] = {"SPENTO", "CON LA DAW", "LIBERO"};
inline constexpr const char* pattern[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
inline constexpr const char* breakMode[] = {"SPENTO", "A TEMPO", "FETTE CASO", "VARISPEED"};
// Here the index is not the number of bars: "4" sits at 3 and "8" at 4.
inline constexpr const char* breakBars[] = {"AUTO", "1", "2", "4", "8"};
inline constexpr const char* generatorScale[] = {"5e e 8ve", "TERZE", "TUTTI", "VERSO IL BASSO"};
inline constexpr const char* distortionModel[] = {"DRIVE", "DENSITY",    "SPIRAL",    "TUBE", "FRACTURE",
                                                  "GRIND", "DISTORTION", "TAPE HACK", "HUGE", "EDGE"};
inline constexpr const char* compressorModel[] = {"BUTTERCOMP2", "PRESSURE4"};
} // namespace choiceTexts

// Shared by the grain, generator, reverse, delay and glitch rows, so one index means the same
// division in each. stepDiv has its own list, stepDivisionNames, and its indices must not be mixed
// with these.
inline constexpr ChoiceList divisions = choicesOf(divisionNames);

// Index of a division in divisionNames, so defaults read as their text.
constexpr int divisionIndex(const char* text)
{
    for (int i = 0; i < pm::numDivisions; ++i)
        if (sameText(divisionNames[i], text))
            return i;
    // Not a usable default, so the text has to match divisionNames character for character,
    // including the dot in "1/16.".
    return -1;
}

// Units: attack, ptime and glide in ms, decay in s, tune and penv in semitones,
// level in dB, cut and hp in Hz, pan -1 (left) .. +1 (right).
inline constexpr ParamEntry padParamTable[] = {
    choiceParam("src", "Source", choicesOf(choiceTexts::source), 0),
    floatParam("tune", "Tune", -24, 24, 0.01, 0, text::semitones),
    floatParam("level", "Level", -60, 6, 0.1, -3, text::decibels),
    floatParam("pan", "Pan", -1, 1, continuous, 0, text::pan),
    skewedParam("attack", "Attack", 0, 200, 20, 0, text::milliseconds),
    skewedParam("decay", "Decay", 0.02, 10, 0.8, 10, text::decayTime),
    floatParam("start", "Start / Click", 0, 0.9, continuous, 0, text::percent),
    boolParam("rev", "Reverse", false),
    boolParam("oneshot", "One Shot", true),
    boolParam("lofi", "To Lo-Fi", true),
    boolParam("mute", "Mute", false),
    floatParam("penv", "Pitch Env", -24, 24, 0.1, 0, text::semitones),
    skewedParam("ptime", "Pitch Env Time", 5, 1000, 80, 60, text::milliseconds),
    skewedParam("glide", "Glide", 0, 1000, 120, 0, text::milliseconds),
    skewedParam("cut", "Low Pass", 60, 20000, 2000, 20000, text::frequency),
    floatParam("res", "Resonance", 0, 1, continuous, 0.1, text::percent),
    skewedParam("hp", "High Pass", 20, 2000, 200, 20, text::frequency),
    choiceParam("choke", "Choke Group", choicesOf(choiceTexts::choke), 0),
    floatParam("dist", "Distortion Send", 0, 1, continuous, 0, text::percent),
    floatParam("rvb", "Reverb Send", 0, 1, continuous, 0, text::percent),
    floatParam("dly", "Delay Send", 0, 1, continuous, 0, text::percent),
    floatParam("vel", "Velocity Sens", 0, 1, continuous, 0.7, text::percent),
    floatParam("gran", "Granular", 0, 1, continuous, 0, text::percent),
    floatParam("layer2", "Layer 2", 0, 1, continuous, 0.7, text::percent),
    floatParam("gen", "Generator", 0, 1, continuous, 0, text::percent),
    choiceParam("velmode", "Velocity Mode", choicesOf(choiceTexts::velocityMode), 0),
};

// The ids serve as parameter IDs as they stand, without the pad prefix that pid adds.
// restoreParameters looks stored values up by ID, so a renamed row falls back to its default when
// an earlier state is loaded. Row order is the host's order; lookups by ID do not depend on it.
inline constexpr ParamEntry globalParamTable[] = {
    // Sequencer
    choiceParam("seqMode", "Sequencer", choicesOf(choiceTexts::seqMode), 1),
    choiceParam("pattern", "Pattern", choicesOf(choiceTexts::pattern), 0),
    choiceParam("stepDiv", "Step", choicesOf(stepDivisionNames), 0),
    floatParam("swing", "Swing", 0, 1, continuous, 0, text::percent),
    floatParam("humanize", "Humanize", 0, 1, continuous, 0, text::percent),
    intParam("keysPad", "Keys Pad", 16, 16),
    floatParam("freeBpm", "Free Tempo", 50, 200, 0.1, 92, text::tempo),

    // Break player
    choiceParam("brkMode", "Break Mode", choicesOf(choiceTexts::breakMode), 0),
    choiceParam("brkBars", "Break Bars", choicesOf(choiceTexts::breakBars), 0),
    floatParam("brkLevel", "Break Level", -60, 6, 0.1, -4, text::decibels),
    floatParam("brkPitch", "Break Pitch", -12, 12, 0.01, 0, text::semitones),
    floatParam("brkRand", "Break Random", 0, 1, continuous, 0, text::percent),
    floatParam("brkRev", "Break Reverse", 0, 1, continuous, 0, text::percent),
    floatParam("brkStutter", "Break Stutter", 0, 1, continuous, 0, text::percent),
    skewedParam("brkCut", "Break Low Pass", 200, 20000, 3000, 20000, text::frequency),
    floatParam("brkDist", "Break Distortion Send", 0, 1, continuous, 0, text::percent),
    floatParam("brkRvb", "Break Reverb Send", 0, 1, continuous, 0, text::percent),
    floatParam("brkDly", "Break Delay Send", 0, 1, continuous, 0, text::percent),
    boolParam("brkLofi", "Break To Lo-Fi", true),

    // Grains
    skewedParam("grSize", "Grain Size", 10, 500, 80, 70, text::milliseconds),
    skewedParam("grDensity", "Grain Density", 2, 80, 20, 24, text::rate),
    boolParam("grSync", "Grain Sync", false),
    choiceParam("grDiv", "Grain Rate", divisions, divisionIndex("1/32")),
    floatParam("grSpray", "Grain Spray", 0, 1, continuous, 0.15, text::percent),
    floatParam("grPitch", "Grain Pitch Random", 0, 12, 0.1, 0, text::semitones),
    floatParam("grRev", "Grain Reverse", 0, 1, continuous, 0.2, text::percent),
    floatParam("grStretch", "Grain Stretch", 0, 2, continuous, 1, text::stretch),
    floatParam("grStereo", "Grain Stereo", 0, 1, continuous, 0.5, text::percent),

    // Repeat generator, then the lead length of reversed steps
    boolParam("genOn", "Generator On", false),
    choiceParam("genDiv", "Generator Rate", divisions, divisionIndex("1/8")),
    floatParam("genProb", "Generator Chance", 0, 1, continuous, 0.6, text::percent),
    intParam("genCount", "Generator Repeats", 8, 3),
    floatParam("genDecay", "Generator Decay", 0.1, 1, continuous, 0.6, text::percent),
    floatParam("genPitch", "Generator Intervals", 0, 1, continuous, 0.3, text::percent),
    floatParam("genRev", "Generator Reverse", 0, 1, continuous, 0.25, text::percent),
    floatParam("genSpread", "Generator Stereo", 0, 1, continuous, 0.5, text::percent),
    choiceParam("genScale", "Generator Intervals Set", choicesOf(choiceTexts::generatorScale), 0),
    choiceParam("revDiv", "Reverse Length", divisions, divisionIndex("1/8")),

    // MIDI
    floatParam("bendRange", "Pitch Bend Range", 0, 24, 1, 2, text::semitones),

    // Distortion bus
    boolParam("distOn", "Distortion On", true),
    choiceParam("distModel", "Distortion Model", choicesOf(choiceTexts::distortionModel), 0),
    floatParam("distDrive", "Distortion Drive", 0, 1, continuous, 0.5, text::percent),
    floatParam("distTone", "Distortion Tone", 0, 1, continuous, 0.5, text::percent),
    floatParam("distOut", "Distortion Output", -24, 6, 0.1, -3, text::decibels),
    floatParam("distMix", "Distortion Mix", 0, 1, continuous, 1, text::percent),

    // Lo-fi bus
    boolParam("lfOn", "Lo-Fi On", false),
    floatParam("lfMix", "Lo-Fi Mix", 0, 1, continuous, 1, text::percent),
    floatParam("lfRate", "Lo-Fi Sample Rate", 0, 1, continuous, 0, text::percent),
    floatParam("lfBits", "Lo-Fi Bits", 0, 1, continuous, 0, text::percent),
    floatParam("lfWreck", "Lo-Fi Deckwrecka", 0, 1, continuous, 0, text::percent),
    floatParam("lfDust", "Lo-Fi Tape Dust", 0, 1, continuous, 0, text::percent),
    floatParam("lfVinyl", "Lo-Fi Vinyl", 0, 1, continuous, 0, text::percent),
    floatParam("lfWarm", "Lo-Fi Warmth", 0, 1, continuous, 0.3, text::percent),
    floatParam("lfDrive", "Lo-Fi Tape Drive", 0, 1, continuous, 0.2, text::percent),
    floatParam("lfWow", "Lo-Fi Wow", 0, 1, continuous, 0, text::percent),
    floatParam("lfFlutter", "Lo-Fi Flutter", 0, 1, continuous, 0, text::percent),
    floatParam("lfHiss", "Lo-Fi Hiss", 0, 1, continuous, 0, text::percent),
    floatParam("lfCrackle", "Lo-Fi Crackle", 0, 1, continuous, 0, text::percent),
    skewedParam("lfLo", "Lo-Fi High Pass", 20, 1500, 200, 20, text::frequency),
    skewedParam("lfHi", "Lo-Fi Low Pass", 800, 20000, 5000, 20000, text::frequency),
    floatParam("lfWidth", "Lo-Fi Width", 0, 1.5, continuous, 1, text::percent),

    // Compressor
    boolParam("compOn", "Compressor On", false),
    choiceParam("compModel", "Compressor Model", choicesOf(choiceTexts::compressorModel), 0),
    floatParam("compAmt", "Compressor Amount", 0, 1, continuous, 0.4, text::percent),
    floatParam("compSpeed", "Compressor Speed", 0, 1, continuous, 0.3, text::percent),
    floatParam("compMix", "Compressor Mix", 0, 1, continuous, 1, text::percent),

    // Reverb
    floatParam("revSize", "Reverb Size", 0, 1, continuous, 0.5, text::percent),
    floatParam("revSus", "Reverb Sustain", 0, 1, continuous, 0.45, text::percent),
    floatParam("revDamp", "Reverb Mulch", 0, 1, continuous, 0.5, text::percent),
    floatParam("revLevel", "Reverb Return", -60, 6, 0.1, -6, text::decibels),

    // Delay
    choiceParam("dlyDiv", "Delay Time", divisions, divisionIndex("1/16.")),
    floatParam("dlyFb", "Delay Feedback", 0, 0.95, continuous, 0.35, text::percent),
    floatParam("dlyTone", "Delay Tone", 0, 1, continuous, 0.5, text::percent),
    floatParam("dlyPing", "Delay Ping-Pong", 0, 1, continuous, 1, text::percent),
    floatParam("dlyLevel", "Delay Return", -60, 6, 0.1, -6, text::decibels),

    // EQ
    floatParam("eqTreble", "EQ Treble", -15, 15, 0.1, 0, text::decibels),
    floatParam("eqBass", "EQ Bass", -15, 15, 0.1, 0, text::decibels),

    // Glitch
    boolParam("glOn", "Glitch On", false),
    choiceParam("glDiv", "Glitch Rate", divisions, divisionIndex("1/8")),
    floatParam("glProb", "Glitch Chance", 0, 1, continuous, 0.3, text::percent),
    choiceParam("glLen", "Glitch Length", divisions, divisionIndex("1/16")),
    floatParam("glRev", "Glitch Reverse", 0, 1, continuous, 0.3, text::percent),
    floatParam("glPitch", "Glitch Pitch", 0, 1, continuous, 0.2, text::percent),
    floatParam("glStutter", "Glitch Stutter", 0, 1, continuous, 0.4, text::percent),
    floatParam("glMix", "Glitch Mix", 0, 1, continuous, 1, text::percent),

    // Tape stop
    boolParam("tsOn", "Tape Stop", false),
    floatParam("tsTime", "Tape Stop Time", 0.1, 4, continuous, 0.8, text::seconds),

    // Output
    floatParam("width", "Stereo Width", 0, 1.5, continuous, 1, text::percent),
    floatParam("outLimit", "Output Ceiling", -12, 0, 0.1, -0.3, text::decibels),
    floatParam("master", "Master Volume", -36, 6, 0.1, -2, text::decibels),
};

// Catches two swapped rows, which a count alone would let through.
constexpr bool padTableFollowsSuffixes()
{
    for (int i = 0; i < numPadParams; ++i)
        if (!sameText(padParamTable[i].id, padParamSuffixes[i]))
            return false;
    return true;
}

// Together with the check of the ids, this keeps an index from padParamIndex valid as a row index
// in padParamTable.
static_assert(static_cast<int>(std::size(padParamTable)) == numPadParams);
static_assert(padTableFollowsSuffixes(), "pad template rows must follow padParamSuffixes");
// Fails when a global row is added or removed without changing numGlobalParams, on which
// numParameters depends.
static_assert(static_cast<int>(std::size(globalParamTable)) == numGlobalParams);
} // namespace zarvo
