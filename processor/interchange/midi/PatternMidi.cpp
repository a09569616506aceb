// The processor's side of MIDI files: patterns out and in.
#include "processor/PluginProcessor.h"
#include "processor/interchange/midi/SmfReader.h"
#include "processor/interchange/midi/SmfWriter.h"
#include "processor/library/AppFolder.h"
#include "processor/state/Divisions.h"
#include <cmath>

namespace
{
constexpr double secondsPerMinute = 60.0;
constexpr const char* patternLetters = "ABCDEFGH";

// Said when chance or humanize shaped the written hits.
juce::String drawnNote()
{
    return juce::String::fromUTF8(" (probabilit\xc3\xa0 e humanize come estratti al primo giro)");
}

// An index outside 0 to 7 takes the nearest letter, A or H.
juce::String patternLetter(int pattern)
{
    return juce::String::charToString(
        static_cast<juce::juce_wchar>(patternLetters[juce::jlimit(0, 7, pattern)]));
}

// Choice parameters are read as a float, so the value is rounded to the nearest index; an unknown
// id gives 0.
int choiceIndex(const juce::AudioProcessorValueTreeState& tree, const char* id)
{
    const auto* value = tree.getRawParameterValue(id);
    return value != nullptr ? static_cast<int>(std::lround(value->load())) : 0;
}

float plainValue(const juce::AudioProcessorValueTreeState& tree, const char* id)
{
    const auto* value = tree.getRawParameterValue(id);
    return value != nullptr ? value->load() : 0.0f;
}
} // namespace

// Export and import both take their timing from here, so a pattern is written and read back on the
// same step length and swing as long as the parameters stay put.
zarvo::PatternPlay ZarvoProcessor::patternPlay() const
{
    zarvo::PatternPlay play;
    play.stepDivision = choiceIndex(parameters, "stepDiv");
    play.swing = plainValue(parameters, "swing");
    play.reverseDivision = choiceIndex(parameters, "revDiv");
    play.humanize = plainValue(parameters, "humanize");
    return play;
}

// The map keeps its own copy of the roles, so a role changed later does not reach a map already
// built.
zarvo::PadNoteMap ZarvoProcessor::padNoteMap() const
{
    std::array<zarvo::Role, zv::numPads> roles{};
    for (int pad = 0; pad < zv::numPads; ++pad)
        roles[static_cast<std::size_t>(pad)] = padRole(pad);
    return zarvo::PadNoteMap(roles);
}

// Plays one pass of the pattern with the current parameters, then turns its hits into notes at the
// current tempo. An index out of range is clamped to the nearest pattern. drawn is always set, and
// tells the caller which wording the status line needs.
juce::MidiFile ZarvoProcessor::patternMidiFile(int pattern, bool& drawn) const
{
    const auto& source =
        engine.patterns[static_cast<std::size_t>(juce::jlimit(0, zv::numPatterns - 1, pattern))];
    const auto pass = zarvo::firstPass(source, patternPlay());
    drawn = pass.drawn;

    // Loaded once, so the sound lengths and the tempo given to the file agree even if the tempo
    // changes meanwhile.
    const double bpm = shownBpm.load(std::memory_order_relaxed);
    // Length of each pad's sound in beats, measured on the first sample of the first layer of its
    // first set. 24000 frames at 48000 Hz last 0.5 s, which at 120 bpm is 1 beat. A pad with no
    // usable sample stays at 0.
    std::array<double, zv::numPads> soundBeats{};
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        const auto& set = padSlots[static_cast<std::size_t>(pad)].sets[0];
        if (set == nullptr || set->layers.empty() || set->layers.front().samples.empty())
            continue;
        const auto& sample = *set->layers.front().samples.front();
        if (sample.sampleRate > 0.0 && sample.numFrames() > 0)
            soundBeats[static_cast<std::size_t>(pad)] =
                sample.numFrames() / sample.sampleRate * bpm / secondsPerMinute;
    }
    const auto name = kitName.isNotEmpty() ? kitName : juce::String("QX-The Zarvo");
    return zarvo::drumMidiFile(zarvo::passNotes(pass, soundBeats), bpm, pass.loopBeats,
                               name + " - " + patternLetter(pattern));
}

bool ZarvoProcessor::exportPatternMidi(int pattern, const juce::File& destination)
{
    bool drawn = false;
    const auto file = patternMidiFile(pattern, drawn);
    if (!zarvo::saveMidiFile(file, destination))
    {
        setStatus("MIDI: impossibile scrivere " + destination.getFileName());
        return false;
    }
    setStatus("MIDI: pattern " + patternLetter(pattern) + " scritto in " + destination.getFileName() +
              (drawn ? drawnNote() : juce::String(" (come scritto)")));
    return true;
}

// Returns how many files were written. A pattern that fails to save does not stop the others; the
// status line then gives the count instead of the success message.
int ZarvoProcessor::exportPatternsMidi(const juce::File& folder)
{
    if (!folder.isDirectory() && !folder.createDirectory())
    {
        setStatus("MIDI: la cartella " + folder.getFullPathName() + " non si crea");
        return 0;
    }
    // The kit name becomes part of a file name, so characters that are not legal there are removed
    // first.
    const auto kit = juce::File::createLegalFileName(kitName.isNotEmpty() ? kitName : juce::String("Zarvo"));
    int written = 0;
    bool anyDrawn = false;
    for (int pattern = 0; pattern < zv::numPatterns; ++pattern)
    {
        bool drawn = false;
        const auto file = patternMidiFile(pattern, drawn);
        anyDrawn = anyDrawn || drawn;
        if (zarvo::saveMidiFile(file, folder.getChildFile(kit + " - " + patternLetter(pattern) + ".mid")))
            ++written;
    }
    if (written < zv::numPatterns)
        setStatus("MIDI: scritti " + juce::String(written) + " pattern su 8 in " + folder.getFullPathName());
    else
        setStatus("MIDI: 8 pattern scritti in " + folder.getFullPathName() +
                  (anyDrawn ? drawnNote() : juce::String(" (come scritti)")));
    return written;
}

// Writes the current pattern to a file that can be dragged out, and returns an empty File when the
// folder or the file cannot be made. The status line is set by exportPatternMidi(), as for a
// normal export.
juce::File ZarvoProcessor::patternMidiForDrag()
{
    const auto folder = zarvo::appFolder().getChildFile("Temp");
    if (!folder.isDirectory() && !folder.createDirectory())
        return {};
    const int pattern = currentPatternIndex();
    const auto kit = juce::File::createLegalFileName(kitName.isNotEmpty() ? kitName : juce::String("Zarvo"));
    const auto destination = folder.getChildFile(kit + " - " + patternLetter(pattern) + ".mid");
    return exportPatternMidi(pattern, destination) ? destination : juce::File();
}

bool ZarvoProcessor::importMidiPattern(const juce::File& file)
{
    // The grid comes from the current parameters, so the same file can land on other steps under
    // another division. With steps of 0.25 beats and swing 0.5, odd steps sit 0.0625 late, and a
    // note at 0.3125 falls exactly on step 1.
    const auto grid =
        zarvo::ImportGrid{zarvo::stepDivisionBeats(patternPlay().stepDivision), patternPlay().swing};
    const auto imported = zarvo::readPatternMidi(file, padNoteMap(), grid);
    // Set before the error check, because status() also carries the error text.
    setStatus(imported.status());
    // Nothing has touched the pattern yet, so a failed import leaves it and the history as they
    // were.
    if (imported.error.isNotEmpty())
        return false;
    auto& pattern = engine.patterns[static_cast<std::size_t>(currentPatternIndex())];
    // applyImport() overwrites every row and step, unmutes all rows and stores the new length
    // last, so nothing of the old pattern is merged in.
    history().perform("IMPORTA MIDI", [&] { zarvo::applyImport(imported, pattern); });
    ++uiRevision;
    return true;
}
