/*
 * Builds the difference between two snapshots as lists of index, before and after, and writes
 * either side of it back into the processor. collect() fills each list and pick() later chooses
 * the side, so undo and redo share one path through apply(). Indices tie the two halves together:
 * whatever between() packs into one, apply() has to unpack the same way. absorb() merges a later
 * parameter change into an earlier one.
 */
#include "processor/history/Change.h"
#include "processor/PluginProcessor.h"
#include <algorithm>

namespace zarvo
{
namespace
{
template <typename T, typename Get>
void collect(std::vector<Change::Item<T>>& out, int count, Get&& get)
{
    for (int i = 0; i < count; ++i)
    {
        // get() returns a pair of copies, so moving out of it leaves both snapshots intact.
        auto [before, after] = get(i);
        if (!(before == after))
            out.push_back({i, std::move(before), std::move(after)});
    }
}

template <typename T>
const T& pick(const Change::Item<T>& item, bool forward)
{
    return forward ? item.after : item.before;
}
} // namespace

Change Change::between(const Snapshot& a, const Snapshot& b, const juce::String& label)
{
    Change c;
    c.label = label;
    // The shorter list bounds the loop, so a parameter present in just one snapshot is left out
    // instead of being read past the end.
    const int numParams = static_cast<int>(std::min(a.params.size(), b.params.size()));
    collect(
        c.params, numParams,
        [&](int i) {
            return std::pair{a.params[static_cast<std::size_t>(i)], b.params[static_cast<std::size_t>(i)]};
        });
    collect(c.words, Snapshot::numWords,
            [&](int i) {
                return std::pair{a.words[static_cast<std::size_t>(i)], b.words[static_cast<std::size_t>(i)]};
            });
    collect(
        c.lengths, zv::numPatterns,
        [&](int i) {
            return std::pair{a.lengths[static_cast<std::size_t>(i)], b.lengths[static_cast<std::size_t>(i)]};
        });
    collect(c.mutes, Snapshot::numMutes,
            [&](int i) {
                return std::pair{a.mutes[static_cast<std::size_t>(i)], b.mutes[static_cast<std::size_t>(i)]};
            });
    collect(c.files, zv::numPads * zv::numLayers,
            [&](int i)
            {
                const auto pad = static_cast<std::size_t>(i / zv::numLayers);
                const auto layer = static_cast<std::size_t>(i % zv::numLayers);
                return std::pair{a.files[pad][layer], b.files[pad][layer]};
            });
    // A count of 1 makes index 0 the sole candidate, so these three lists hold one item or none.
    collect(c.breakPath, 1, [&](int) { return std::pair{a.breakPath, b.breakPath}; });
    collect(c.kitName, 1, [&](int) { return std::pair{a.kitName, b.kitName}; });
    collect(c.program, 1, [&](int) { return std::pair{a.program, b.program}; });
    return c;
}

bool Change::isEmpty() const
{
    return params.empty() && onlyParams();
}

bool Change::onlyParams() const
{
    // Also true for a change with nothing in it, which is why isEmpty() tests params as well.
    return words.empty() && lengths.empty() && mutes.empty() && files.empty() && breakPath.empty() &&
           kitName.empty() && program.empty();
}

void Change::absorb(const Change& later)
{
    for (const auto& item : later.params)
    {
        auto found = std::find_if(params.begin(), params.end(),
                                  [&](const Item<float>& mine) { return mine.index == item.index; });
        // Keeps the first before and takes the last after: 0.2 to 0.5 followed by 0.5 to 0.7
        // becomes 0.2 to 0.7.
        if (found != params.end())
            found->after = item.after;
        else
            params.push_back(item);
    }
    params.erase(std::remove_if(params.begin(), params.end(),
                                [](const Item<float>& item) { return item.before == item.after; }),
                 params.end());
}

void Change::apply(ZarvoProcessor& processor, bool forward) const
{
    const auto& all = processor.getParameters();
    for (const auto& item : params)
    {
        if (item.index < 0 || item.index >= all.size())
            continue;
        auto* p = all[item.index];
        p->beginChangeGesture();
        // Items hold a float parameter in its own units while the host call takes 0 to 1, hence
        // the conversion.
        p->setValueNotifyingHost(Snapshot::normalisedFor(*p, pick(item, forward)));
        p->endChangeGesture();
    }

    // Each word on its own is one store: the sequencer plays either its old
    // value or its new one, never half of each.
    for (const auto& item : words)
    {
        // Inverse of wordIndex(): index wordsPerPattern + maxSteps gives pattern 1 and rest
        // maxSteps, which is row 1, step 0.
        const int pattern = item.index / Snapshot::wordsPerPattern;
        const int rest = item.index % Snapshot::wordsPerPattern;
        processor.engine.patterns[static_cast<std::size_t>(pattern)].setWord(
            rest / zv::Pattern::maxSteps, rest % zv::Pattern::maxSteps, pick(item, forward));
    }
    for (const auto& item : mutes)
        processor.engine.patterns[static_cast<std::size_t>(item.index / zv::Pattern::numRows)]
            .rowMute[static_cast<std::size_t>(item.index % zv::Pattern::numRows)]
            .store(pick(item, forward), std::memory_order_relaxed);
    // Lengths follow the words and use release, so a thread that acquires a new length also sees
    // the words stored before it.
    for (const auto& item : lengths)
        processor.engine.patterns[static_cast<std::size_t>(item.index)].length.store(
            pick(item, forward), std::memory_order_release);

    for (const auto& item : files)
        processor.loadPad(item.index / zv::numLayers, item.index % zv::numLayers, pick(item, forward));
    for (const auto& item : breakPath)
    {
        const auto& path = pick(item, forward);
        // An empty path stands for no break, so there is nothing to load.
        if (path.isEmpty())
            processor.clearBreak();
        else
            processor.loadBreak(juce::File(path));
    }
    for (const auto& item : kitName)
        processor.kitName = pick(item, forward);
    for (const auto& item : program)
        processor.currentProgram.store(pick(item, forward));
    ++processor.uiRevision;
}
} // namespace zarvo
