#pragma once
#include <optional>

namespace zarvo
{

enum SequencerMode
{
    seqOff = 0,      // "SPENTO"
    seqWithHost = 1, // "CON LA DAW"
    seqFree = 2      // "LIBERO"
};

// What the host's play head said for this block.
struct HostTransport
{
    std::optional<double> bpm;
    std::optional<double> ppqPosition;
    bool playing = false;
};

// The transport the engine runs on for one block.
struct Transport
{
    double tempo = 120.0;
    double position = 0.0; // quarter notes
    bool running = false;
    bool freeRunning = false; // the free-running transport drives this block
};

inline constexpr double defaultTempo = 120.0;

// A playing host always leads; otherwise the free-run switch starts the
// internal transport at the free tempo; otherwise nothing runs.
Transport decideTransport(const HostTransport& host, int seqMode, bool freeRun, double freeBpm,
                          double freePosition) noexcept;

} // namespace zarvo
