/*
 * Picks tempo, position and running state from the arguments alone, keeping nothing between calls.
 */
#include "processor/engine/Transport.h"

namespace zarvo
{

Transport decideTransport(const HostTransport& host, int seqMode, bool freeRun, double freeBpm,
                          double freePosition) noexcept
{
    const double hostTempo = host.bpm.value_or(defaultTempo);
    Transport t;
    if (host.playing)
    {
        t.tempo = hostTempo;
        t.position = host.ppqPosition.value_or(0.0);
        t.running = true;
    }
    else if (freeRun)
    {
        t.tempo = freeBpm;
        t.position = freePosition;
        t.running = true;
        t.freeRunning = true;
    }
    else
    {
        // Even when stopped a tempo is reported: with seqWithHost a host at 90 gives 90, and one
        // without a tempo gives 120.
        t.tempo = seqMode == seqFree ? freeBpm : hostTempo;
        t.position = 0.0;
        t.running = false;
    }
    return t;
}

} // namespace zarvo
