/*
 * Binds MIDI controllers to parameters and drives them. ccMap holds a parameter index per
 * controller, or -1 for none; startLearn arms learnTarget, and the next learnable controller to
 * reach learnAndDrive takes it. These are atomics because the audio thread shares them with the
 * callers that arm, cancel and query.
 */
#include "processor/PluginProcessor.h"

namespace
{
constexpr int firstUnlearnable = 120; // 120..127 are channel mode messages
bool learnable(int cc)
{
    // Bank select (0, 32) and sustain (64) stay free for their usual jobs.
    return cc >= 0 && cc < firstUnlearnable && cc != 0 && cc != 32 && cc != 64;
}
} // namespace

int ZarvoProcessor::parameterIndex(const juce::String& id) const
{
    if (auto* p = parameters.getParameter(id))
        return p->getParameterIndex();
    return -1;
}

int ZarvoProcessor::ccForParam(const juce::String& id) const
{
    const int index = parameterIndex(id);
    // Without this exit, an unknown id's -1 would match the first unbound controller.
    if (index < 0)
        return -1;
    for (int cc = 0; cc < static_cast<int>(ccMap.size()); ++cc)
        if (ccMap[static_cast<std::size_t>(cc)].load() == index)
            return cc;
    return -1;
}

void ZarvoProcessor::startLearn(const juce::String& id)
{
    // An unknown id stores -1, which leaves learning off.
    learnTarget.store(parameterIndex(id));
    ++learnRevision;
}

bool ZarvoProcessor::isLearning(const juce::String& id) const
{
    const int target = learnTarget.load();
    return target != -1 && target == parameterIndex(id);
}

void ZarvoProcessor::clearMapping(const juce::String& id)
{
    const int index = parameterIndex(id);
    for (auto& entry : ccMap)
        if (index >= 0 && entry.load() == index)
            entry.store(-1);
    ++learnRevision;
}

void ZarvoProcessor::cancelLearn()
{
    learnTarget.store(-1);
    ++learnRevision;
}

// Audio thread, in MIDI event order.
void ZarvoProcessor::learnAndDrive(int cc, int value) noexcept
{
    if (cc < 0 || cc >= static_cast<int>(ccMap.size()))
        return;
    const int target = learnTarget.load(std::memory_order_acquire);
    if (target != -1 && learnable(cc))
    {
        // Drops the parameter's earlier controller, so learning moves a binding instead of adding
        // a second.
        for (auto& entry : ccMap)
            if (entry.load(std::memory_order_relaxed) == target)
                entry.store(-1, std::memory_order_relaxed);
        // The binding is stored before the target is cleared, so a thread that sees learning
        // finished also sees the new entry.
        ccMap[static_cast<std::size_t>(cc)].store(target, std::memory_order_release);
        learnTarget.store(-1, std::memory_order_release);
        learnRevision.fetch_add(1, std::memory_order_acq_rel);
    }

    // The message that was just learnt also drives its parameter: value 64 sets about 0.504.
    const int index = ccMap[static_cast<std::size_t>(cc)].load(std::memory_order_acquire);
    const auto& all = getParameters();
    if (index >= 0 && index < all.size())
        if (auto* p = all.getUnchecked(index))
            p->setValueNotifyingHost(static_cast<float>(value) / 127.0f);
}
