#include "BenchSupport.h"
#include "processor/host/OfflineHost.h"

// The whole processor with nothing loaded: the fixed cost of one block.
static void processorIdleBlock(benchmark::State& state)
{
    constexpr double rate = 48000.0;
    const int block = static_cast<int>(state.range(0));
    zarvo::OfflineHost host(rate, block);
    for (auto _ : state)
        benchmark::DoNotOptimize(host.step().getReadPointer(0));
    bench::reportRealtime(state, block, rate);
}
BENCHMARK(processorIdleBlock)->Arg(64)->Arg(256)->Arg(1024);
