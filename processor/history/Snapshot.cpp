/*
 * Reads the processor's undoable state into plain values and converts stored parameter values back
 * to what the host call takes. capture() keeps each parameter through valueOf(), and
 * normalisedFor() goes the other way, so a restored float parameter reads back as the same number
 * where the search finds a matching normalised value.
 */
#include "processor/history/Snapshot.h"
#include "processor/PluginProcessor.h"
#include <cmath>

namespace zarvo
{
namespace
{
// A float parameter's normalised value round-trips through its range with a
// rounding error; the exact one is found within a few steps of the nearest float.
constexpr int maxNudges = 64;
} // namespace

float Snapshot::valueOf(const juce::AudioProcessorParameter& parameter)
{
    if (const auto* f = dynamic_cast<const juce::AudioParameterFloat*>(&parameter))
        return f->get();
    return parameter.getValue();
}

float Snapshot::normalisedFor(const juce::AudioProcessorParameter& parameter, float value)
{
    const auto* f = dynamic_cast<const juce::AudioParameterFloat*>(&parameter);
    if (f == nullptr)
        return value;
    float normalised = f->convertTo0to1(value);
    for (int i = 0; i < maxNudges; ++i)
    {
        const float got = f->convertFrom0to1(normalised);
        if (got == value)
            break;
        // Moves one representable float toward 1 when the result is too low and toward 0 when it
        // is too high, which relies on the range rising with the normalised value.
        const float next = std::nextafter(normalised, got < value ? 1.0f : 0.0f);
        // At 0 or 1 nextafter returns its argument, so the search stops there without an exact
        // match.
        if (next == normalised)
            break;
        normalised = next;
    }
    return normalised;
}

Snapshot Snapshot::capture(ZarvoProcessor& processor)
{
    Snapshot s;
    const auto& all = processor.getParameters();
    s.params.reserve(static_cast<std::size_t>(all.size()));
    // The position in params is the parameter index that Change::apply() looks up later, so none
    // may be skipped.
    for (const auto* p : all)
        s.params.push_back(valueOf(*p));

    // Sized up front because the loops below write by index.
    s.words.resize(static_cast<std::size_t>(numWords));
    s.mutes.resize(static_cast<std::size_t>(numMutes));
    for (int pattern = 0; pattern < zv::numPatterns; ++pattern)
    {
        const auto& source = processor.engine.patterns[static_cast<std::size_t>(pattern)];
        s.lengths[static_cast<std::size_t>(pattern)] = source.length.load(std::memory_order_acquire);
        for (int row = 0; row < zv::Pattern::numRows; ++row)
        {
            s.mutes[static_cast<std::size_t>(pattern * zv::Pattern::numRows + row)] =
                source.rowMute[static_cast<std::size_t>(row)].load(std::memory_order_relaxed);
            for (int step = 0; step < zv::Pattern::maxSteps; ++step)
                s.words[static_cast<std::size_t>(wordIndex(pattern, row, step))] = source.word(row, step);
        }
    }

    for (int pad = 0; pad < zv::numPads; ++pad)
        s.files[static_cast<std::size_t>(pad)] = processor.padSlots[static_cast<std::size_t>(pad)].files;
    s.breakPath = processor.breakPath;
    s.kitName = processor.kitName;
    s.program = processor.currentProgram.load();
    return s;
}
} // namespace zarvo
