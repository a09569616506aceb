#pragma once
#include "processor/engine/EngineTypes.h"
#include "processor/engine/StereoBus.h"
#include <array>
#include <atomic>
#include <cstdint>

namespace zv
{

// A pad's output choice: the main mix, or pad bus n (1..numPads).
inline constexpr int mainOutput = 0;

// Which pad bus a voice leaves through (0-based), or -1 for the main mix:
// a pad voice goes where its pad's choice says while the host keeps that bus
// switched on; the break voice and the preview always join the main mix.
int routeFor(int voicePad, int choice, bool busActive) noexcept;

inline constexpr std::array<int, numPads> everyPadOnMain() noexcept
{
    std::array<int, numPads> route{};
    for (auto& r : route)
        r = -1;
    return route;
}

// The pad buses beside the main mix. A voice routed to one leaves there
// after its own processing and skips every stage of the main mix; its
// distortion, reverb and delay sends still go to the main effect buses.
struct PadOutputs
{
    std::array<StereoBus, numPads> buses;

    // Written by the message thread (pad menu, pad editor, state and kit),
    // read by the audio thread at the start of each block.
    std::array<std::atomic<int>, numPads> choice{};
    // Written by the audio thread, read by the editor: each pad bus's peak,
    // falling back slowly between blocks.
    std::array<std::atomic<float>, numPads> level{};

    // The audio thread's own: this block's bus for each pad (-1 main), and
    // the pad buses some pad leaves through.
    std::array<int, numPads> route = everyPadOnMain();
    std::uint32_t used = 0;

    void prepare(std::size_t maxBlock);

    // Out-of-range choices mean the main mix.
    void choose(int pad, int output) noexcept;
    int chosen(int pad) const noexcept;

    // Takes the choices for this block and clears the buses in use; a bus
    // missing from activeBuses (bit b for bus b) sends its pads to the main mix.
    void beginBlock(std::uint32_t activeBuses, int n) noexcept;
    int busFor(int voicePad) const noexcept
    {
        return voicePad >= 0 && voicePad < numPads ? route[static_cast<std::size_t>(voicePad)] : -1;
    }
    bool inUse(int bus) const noexcept { return (used >> bus & 1u) != 0; }
    // Publishes the peak of every bus in use (the others fall to silence).
    void measure(int n) noexcept;
};

} // namespace zv
