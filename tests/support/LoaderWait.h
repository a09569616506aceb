#pragma once
#include "processor/host/OfflineHost.h"

namespace testing_support
{

// Runs the message loop until done() holds (or the time is up), so the
// loader's completion callbacks run on this, the message, thread. The limit
// is generous: a fresh processor first writes the built-in library, which
// takes a while when many test processes run side by side on a small machine.
constexpr int loaderTimeoutMs = 60000;

template <typename Done>
bool pumpUntil(Done done, int timeoutMs = loaderTimeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 10)
    {
        if (done())
            return true;
        zarvo::OfflineHost::pumpMessages(10);
    }
    return done();
}

// Waits until no pad layer and no break is still loading.
inline bool waitForLoads(const ZarvoProcessor& p, int timeoutMs = loaderTimeoutMs)
{
    return pumpUntil([&p] { return !p.anyLoading(); }, timeoutMs);
}

} // namespace testing_support
