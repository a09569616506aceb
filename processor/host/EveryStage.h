#pragma once
#include "processor/host/OfflineHost.h"
#include <utility>

namespace zarvo
{

// Plain values that switch every effect stage on at once: distortion, every
// lo-fi stage, compressor, a loud delay and reverb, EQ, glitch and a widened
// master. The tape stop is left to the caller, who decides when it engages.
inline constexpr std::pair<const char*, float> everyStageOnSettings[] = {
    {"distOn", 1.0f},   {"distModel", 4.0f}, {"distDrive", 0.7f}, {"distMix", 1.0f},   {"lfOn", 1.0f},
    {"lfMix", 1.0f},    {"lfLo", 60.0f},     {"lfHi", 12000.0f},  {"lfRate", 0.4f},    {"lfBits", 0.4f},
    {"lfWreck", 0.4f},  {"lfWarm", 0.5f},    {"lfDrive", 0.5f},   {"lfWow", 0.4f},     {"lfFlutter", 0.4f},
    {"lfHiss", 0.4f},   {"lfWidth", 1.3f},   {"lfDust", 0.4f},    {"lfVinyl", 0.4f},   {"lfCrackle", 0.5f},
    {"compOn", 1.0f},   {"compModel", 1.0f}, {"compAmt", 0.7f},   {"dlyLevel", 0.0f},  {"dlyFb", 0.7f},
    {"revLevel", 0.0f}, {"revSize", 0.9f},   {"revSus", 0.8f},    {"eqBass", 9.0f},    {"eqTreble", 6.0f},
    {"glOn", 1.0f},     {"glProb", 0.6f},    {"glDiv", 4.0f},     {"glStutter", 0.5f}, {"width", 1.4f},
    {"master", 4.0f},
};

// Every stage on, and every pad sending to the distortion, reverb and delay
// and routed to the lo-fi bus.
inline void switchEveryStageOn(OfflineHost& host)
{
    for (const auto& [id, value] : everyStageOnSettings)
        host.setParameter(id, value);
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        host.setParameter(pid(pad, "lofi"), 1.0f);
        host.setParameter(pid(pad, "dist"), 0.5f);
        host.setParameter(pid(pad, "rvb"), 0.4f);
        host.setParameter(pid(pad, "dly"), 0.4f);
    }
}

} // namespace zarvo
