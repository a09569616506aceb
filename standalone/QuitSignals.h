#pragma once
#include <functional>
#include <juce_events/juce_events.h>

namespace zarvo
{
// Turns the signals a session ends with (SIGTERM at logout, SIGHUP when the
// terminal goes, SIGINT from Ctrl-C) into one call on the message thread, so
// the app can quit the way its close button does and keep its settings and
// state. The handler only stores the signal's number in a lock-free atomic; a
// timer on the message thread takes it and calls requestQuit. A signal whose
// inherited disposition is "ignore" (nohup) stays ignored. One watcher at a
// time; it puts the previous handlers back when it goes. Message thread only.
class QuitSignals final : private juce::Timer
{
public:
    static constexpr int pollMs = 100;

    explicit QuitSignals(std::function<void()> requestQuit);
    ~QuitSignals() override;

    // Takes a signal that has arrived, if any, and calls requestQuit for it.
    // The timer calls this every pollMs; returns whether a signal was taken.
    bool poll();

private:
    void timerCallback() override { poll(); }

    std::function<void()> requestQuit;

    JUCE_DECLARE_NON_COPYABLE(QuitSignals)
};
} // namespace zarvo
