#pragma once
#include "processor/host/OfflineHost.h"

namespace testing_support
{

// Runs the message loop until done() holds (or the time is up), so the
// loader's completion callbacks run on this, the message, thread.
template <typename Done>
bool pumpUntil(Done done, int timeoutMs = 10000)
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
inline bool waitForLoads(const ZarvoProcessor& p, int timeoutMs = 10000)
{
    return pumpUntil(
        [&p]
        {
            if (p.breakLoading)
                return false;
            for (const auto& slot : p.padSlots)
                if (slot.loading[0] || slot.loading[1])
                    return false;
            return true;
        },
        timeoutMs);
}

} // namespace testing_support
