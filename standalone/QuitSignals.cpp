#include "standalone/QuitSignals.h"
#include <array>
#include <atomic>
#include <signal.h>

namespace zarvo
{
namespace
{
constexpr std::array<int, 3> watchedSignals{SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, taken by the message thread: the number of
// the last quit signal that arrived, 0 when none is waiting.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

// What each signal did before the watcher took it over (message thread only).
struct PreviousAction
{
    struct sigaction action;
    bool replaced;
};
std::array<PreviousAction, watchedSignals.size()> previousActions{};
bool watcherActive = false;

void storeSignal(int signalNumber)
{
    pendingSignal.store(signalNumber, std::memory_order_relaxed);
}

bool inheritedAsIgnored(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> requestQuitToUse) : requestQuit(std::move(requestQuitToUse))
{
    jassert(!watcherActive);
    watcherActive = true;
    pendingSignal.store(0);

    struct sigaction handler
    {
    };
    handler.sa_handler = storeSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;

    for (size_t i = 0; i < watchedSignals.size(); ++i)
    {
        auto& previous = previousActions[i];
        previous.replaced = false;
        if (sigaction(watchedSignals[i], nullptr, &previous.action) != 0 ||
            inheritedAsIgnored(previous.action))
            continue;
        previous.replaced = sigaction(watchedSignals[i], &handler, nullptr) == 0;
    }
    startTimer(pollMs);
}

QuitSignals::~QuitSignals()
{
    stopTimer();
    for (size_t i = 0; i < watchedSignals.size(); ++i)
        if (previousActions[i].replaced)
            sigaction(watchedSignals[i], &previousActions[i].action, nullptr);
    pendingSignal.store(0);
    watcherActive = false;
}

bool QuitSignals::poll()
{
    if (pendingSignal.exchange(0) == 0)
        return false;
    if (requestQuit)
        requestQuit();
    return true;
}
} // namespace zarvo
