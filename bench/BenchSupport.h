#pragma once
#include <benchmark/benchmark.h>

namespace bench
{

// Sets the "x_realtime" counter: how many seconds of audio one second of CPU
// time processes, given the frames processed per iteration.
inline void reportRealtime(benchmark::State& state, double framesPerIteration, double sampleRate)
{
    state.counters["x_realtime"] = benchmark::Counter(framesPerIteration / sampleRate,
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
