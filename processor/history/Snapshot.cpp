#include "processor/history/Snapshot.h"
#include "processor/PluginProcessor.h"

namespace zarvo
{
Snapshot Snapshot::capture(ZarvoProcessor& processor)
{
    Snapshot s;
    const auto& all = processor.getParameters();
    s.params.reserve(static_cast<std::size_t>(all.size()));
    for (const auto* p : all)
        s.params.push_back(p->getValue());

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
