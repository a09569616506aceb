#pragma once

namespace zv
{
struct Engine;
}

namespace zarvo
{

// Queues the steps of the selected pattern that fall into this block and
// publishes the step under the play position in engine.currentStep.
//
// The sequencer keeps no clock: everything follows from blockStartPosition,
// the transport position in quarter notes at the block's first sample, so a
// host that loops or jumps is followed at once. Call it once per block after
// the parameter snapshot and with engine.beatsPerSample and engine.clock
// holding this block's values (the clock at the block start). With
// beatsPerSample <= 0 or the sequencer switched off it only publishes -1.
// The pattern is aligned to position 0: its first step falls on every
// multiple of its length.
void scheduleSteps(zv::Engine& engine, double blockStartPosition, int numSamples) noexcept;

} // namespace zarvo
