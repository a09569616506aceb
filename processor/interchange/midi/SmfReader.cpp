#include "processor/interchange/midi/SmfReader.h"
#include "processor/sequencer/StepWord.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace zarvo
{

namespace
{
constexpr int drumChannel = 10;
constexpr double defaultBpm = 120.0;
constexpr double secondsPerMinute = 60.0;
constexpr double percent = 100.0;
constexpr double swingShare = 0.5;
// Hits this close (in steps) count as evenly spread or as one hit.
constexpr double ratchetTolerance = 0.02;
// A file's end this little past a step line (in steps) does not open one more step.
constexpr double endTolerance = 0.01;
constexpr int minRatchet = 2;
constexpr double laterHitGain = 0.8; // the sequencer's ratchet hits after the first

struct Note
{
    double beats;
    int pad;
    int velocity;
};

// Quarter notes per tick: the file's own division, or for SMPTE time its
// seconds at the file's first tempo.
double beatsPerTick(const juce::MidiFile& file)
{
    const short format = file.getTimeFormat();
    if (format > 0)
        return 1.0 / format;
    const int framesPerSecond = -(format >> 8);
    const int ticksPerFrame = format & 0xff;
    if (framesPerSecond <= 0 || ticksPerFrame <= 0)
        return 0.0;
    double bpm = defaultBpm;
    juce::MidiMessageSequence tempos;
    file.findAllTempoEvents(tempos);
    if (tempos.getNumEvents() > 0)
    {
        const double secondsPerQuarter = tempos.getEventPointer(0)->message.getTempoSecondsPerQuarterNote();
        if (secondsPerQuarter > 0.0)
            bpm = secondsPerMinute / secondsPerQuarter;
    }
    return bpm / secondsPerMinute / (framesPerSecond * ticksPerFrame);
}

class Placer
{
public:
    Placer(const ImportGrid& g, ImportedPattern& out) : grid(g), result(out) {}

    double nominal(int j) const
    {
        return grid.stepBeats * j + (j % 2 == 1 ? grid.stepBeats * grid.swing * swingShare : 0.0);
    }

    // The nearest step to a time; a tie goes to the earlier step.
    int nearestStep(double beats) const
    {
        if (beats > grid.stepBeats * (zv::Pattern::maxSteps + 1))
            return zv::Pattern::maxSteps + 1; // far past the pattern, and never an overflow
        const int guess = static_cast<int>(std::floor(beats / grid.stepBeats));
        int best = std::max(0, guess - 1);
        for (int j = best + 1; j <= guess + 1; ++j)
            if (std::abs(beats - nominal(j)) < std::abs(beats - nominal(best)))
                best = j;
        return best;
    }

    // One pad's notes in time order, grouped into steps.
    void placePad(const std::vector<Note>& notes)
    {
        std::size_t i = 0;
        while (i < notes.size())
        {
            const std::size_t hits = groupSize(notes, i);
            place(notes[i], static_cast<int>(hits));
            i += hits;
        }
    }

private:
    bool near(double a, double b) const { return std::abs(a - b) <= ratchetTolerance * grid.stepBeats; }

    std::size_t groupSize(const std::vector<Note>& notes, std::size_t first) const
    {
        const double t0 = notes[first].beats;
        const int step = nearestStep(t0);
        // Evenly spread over one step: a ratchet as the sequencer plays it. A
        // hit nearer the next step belongs to it unless it has the softer
        // velocity of a ratchet's later hits.
        const int laterVelocity = static_cast<int>(std::lround(notes[first].velocity * laterHitGain));
        for (int n = stepField::maxRatchet; n >= minRatchet; --n)
        {
            if (first + static_cast<std::size_t>(n) > notes.size())
                continue;
            bool even = true;
            for (int k = 1; k < n && even; ++k)
            {
                const auto& hit = notes[first + static_cast<std::size_t>(k)];
                even = near(hit.beats, t0 + grid.stepBeats * k / n) &&
                       (nearestStep(hit.beats) == step || std::abs(hit.velocity - laterVelocity) <= 1);
            }
            if (even)
                return static_cast<std::size_t>(n);
        }
        // Otherwise every later note of the same step joins the first.
        std::size_t end = first + 1;
        while (end < notes.size() && nearestStep(notes[end].beats) == step)
            ++end;
        return end - first;
    }

    void place(const Note& note, int hits)
    {
        const int step = nearestStep(note.beats);
        if (step >= zv::Pattern::maxSteps)
        {
            result.beyond += hits;
            return;
        }
        auto& word = result.words[static_cast<std::size_t>(note.pad)][static_cast<std::size_t>(step)];
        if (stepIsOn(word))
        {
            // A second group on a step already set adds its hits to the ratchet.
            word = withRatchet(word, stepRatchet(word) + hits);
            return;
        }
        const int micro =
            static_cast<int>(std::lround((note.beats - nominal(step)) / grid.stepBeats * percent));
        word = makeStep(note.velocity, stepField::maxProbability, std::min(hits, stepField::maxRatchet),
                        false, 0, micro);
        lastStep = std::max(lastStep, step);
    }

    const ImportGrid& grid;
    ImportedPattern& result;

public:
    int lastStep = -1;
};
} // namespace

juce::String ImportedPattern::status() const
{
    if (error.isNotEmpty())
        return "MIDI: " + error;
    auto line = "MIDI: " + juce::String(notes) + " note, " + juce::String(ignored) + " ignorate";
    if (cut)
        line << "; file oltre 64 passi, tagliato (" << beyond << " note fuori)";
    return line;
}

ImportedPattern readPatternMidi(const juce::MidiFile& file, int fileType, const PadNoteMap& pads,
                                const ImportGrid& grid)
{
    ImportedPattern result;
    if (fileType == 2)
    {
        result.error = "i file di tipo 2 (pattern indipendenti) non si importano";
        return result;
    }
    const double perTick = beatsPerTick(file);
    if (!(perTick > 0.0) || !(grid.stepBeats > 0.0))
    {
        result.error = "divisione del tempo non valida nel file";
        return result;
    }

    // A file with notes on channel 10 gives only those; otherwise every channel counts.
    bool anyDrumChannel = false;
    double endTicks = 0.0;
    for (int track = 0; track < file.getNumTracks(); ++track)
        for (const auto* event : *file.getTrack(track))
        {
            const auto& m = event->message;
            endTicks = std::max(endTicks, m.getTimeStamp());
            if (m.isNoteOn() && m.getChannel() == drumChannel)
                anyDrumChannel = true;
        }

    std::vector<Note> notes;
    for (int track = 0; track < file.getNumTracks(); ++track)
        for (const auto* event : *file.getTrack(track))
        {
            const auto& m = event->message;
            if (!m.isNoteOn() || (anyDrumChannel && m.getChannel() != drumChannel))
                continue;
            ++result.notes;
            const int pad = pads.padForNote(m.getNoteNumber());
            if (pad < 0)
            {
                ++result.ignored;
                continue;
            }
            notes.push_back({m.getTimeStamp() * perTick, pad, std::clamp<int>(m.getVelocity(), 1, 127)});
        }

    if (result.notes == 0)
    {
        result.error = "nessuna nota nel file";
        return result;
    }
    if (notes.empty())
    {
        result.error = juce::String(result.notes) + " note, nessuna adatta ai pad del kit";
        return result;
    }

    // The pattern's length is the file's; a note nearer the loop's end than
    // its last step is a hit moved early from the first step (a negative
    // micro shift, or a ratchet started there), as the sequencer loops it.
    const double fileSteps = endTicks * perTick / grid.stepBeats;
    const double fileLength = std::ceil(fileSteps - endTolerance);
    if (fileLength >= 1.0 && fileLength <= zv::Pattern::maxSteps)
    {
        const int wrap = static_cast<int>(fileLength);
        Placer probe(grid, result);
        for (auto& note : notes)
            if (probe.nearestStep(note.beats) >= wrap)
                note.beats -= wrap * grid.stepBeats;
    }

    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b)
                     { return a.pad != b.pad ? a.pad < b.pad : a.beats < b.beats; });
    Placer placer(grid, result);
    std::size_t begin = 0;
    while (begin < notes.size())
    {
        std::size_t end = begin;
        while (end < notes.size() && notes[end].pad == notes[begin].pad)
            ++end;
        placer.placePad(std::vector<Note>(notes.begin() + static_cast<std::ptrdiff_t>(begin),
                                          notes.begin() + static_cast<std::ptrdiff_t>(end)));
        begin = end;
    }

    if (placer.lastStep < 0)
    {
        result.error = "tutte le note cadono oltre i 64 passi";
        return result;
    }
    const double steps = std::max(fileLength, static_cast<double>(placer.lastStep + 1));
    result.cut = steps > zv::Pattern::maxSteps;
    result.length = static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(zv::Pattern::maxSteps)));
    return result;
}

ImportedPattern readPatternMidi(const void* data, std::size_t size, const PadNoteMap& pads,
                                const ImportGrid& grid)
{
    juce::MidiFile file;
    juce::MemoryInputStream stream(data, size, false);
    int type = 0;
    // Without matching note-offs: pairing is quadratic for notes that never end.
    if (size == 0 || !file.readFrom(stream, false, &type))
    {
        ImportedPattern result;
        result.error = juce::String::fromUTF8("il file non \xc3\xa8 un file MIDI leggibile");
        return result;
    }
    return readPatternMidi(file, type, pads, grid);
}

ImportedPattern readPatternMidi(const juce::File& file, const PadNoteMap& pads, const ImportGrid& grid)
{
    ImportedPattern result;
    if (!file.existsAsFile())
        result.error = "file non trovato";
    else if (file.getSize() > maxMidiFileBytes)
        result.error = "file troppo grande (oltre 16 MB)";
    else
    {
        juce::MemoryBlock bytes;
        if (!file.loadFileAsData(bytes))
            result.error = "il file non si legge";
        else
            return readPatternMidi(bytes.getData(), bytes.getSize(), pads, grid);
    }
    return result;
}

void applyImport(const ImportedPattern& imported, zv::Pattern& pattern)
{
    for (int row = 0; row < zv::Pattern::numRows; ++row)
    {
        pattern.setRowMuted(row, false);
        for (int j = 0; j < zv::Pattern::maxSteps; ++j)
            pattern.setWord(row, j,
                            imported.words[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)]);
    }
    pattern.length.store(imported.length, std::memory_order_release);
}

} // namespace zarvo
