#pragma once

namespace zv
{
struct Engine;
struct Sample;
} // namespace zv

namespace zarvo
{

// The values of brkMode.
enum BreakMode
{
    breakOff = 0,      // "SPENTO"
    breakInTime = 1,   // "A TEMPO": slices in order at the break's own speed
    breakShuffled = 2, // "FETTE CASO": as in time, with at least every other slice shuffled
    breakVarispeed = 3 // "VARISPEED": as in time, each slice sped up by project tempo / break tempo
};

inline constexpr int breakSlicesPerBar = 16; // one slice per sixteenth note

// Length of the break at its own sample rate, in seconds; 0 when it holds nothing.
double breakSeconds(const zv::Sample& sample) noexcept;

// Queues the break slices whose sixteenth notes fall into this block, as
// triggers for the break pad, and publishes the slice last scheduled in
// engine.breakPosition (slice index / slice count).
//
// The break is aligned to transport position 0: its first frame falls on every
// multiple of its length in quarter notes. Like the sequencer it keeps no
// clock and follows blockStartPosition, the transport position in quarter
// notes at the block's first sample. Call it once per block after the
// published pointers have been adopted, with engine.beatsPerSample, tempo and
// clock holding this block's values. It does nothing unless the transport
// runs (engine.transportRunning), beatsPerSample > 0, the break mode is not
// off and the engine holds a break.
void scheduleBreak(zv::Engine& engine, double blockStartPosition, int numSamples) noexcept;

} // namespace zarvo
