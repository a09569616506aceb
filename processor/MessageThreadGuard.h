#pragma once
#include <juce_events/juce_events.h>
#include <optional>

namespace zarvo
{

// Serialises a host call with the message thread's own work (timers, loader
// completions, the editor). Some hosts call state, program, prepare and editor
// methods from a thread of their own while JUCE's message loop runs on another
// (the Linux VST3 wrapper's plug-in message thread); such a call runs under the
// message manager's lock. On the message thread, or where this thread already
// holds the lock, it does nothing.
class MessageThreadGuard
{
public:
    MessageThreadGuard()
    {
        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating();
            mm != nullptr && !mm->currentThreadHasLockedMessageManager())
            lock.emplace();
    }

private:
    std::optional<juce::MessageManagerLock> lock;

    JUCE_DECLARE_NON_COPYABLE(MessageThreadGuard)
};

} // namespace zarvo
