#include "BenchSupport.h"
#include "editor/PluginEditor.h"
#include "processor/host/OfflineHost.h"
#include <algorithm>
#include <chrono>
#include <cstdio>

// The editor's 33 ms timer on the message thread, with every page built.
// Between ticks the processor runs one block with a pad hit now and then,
// so the pad flashes, meters and transport give the tick work to do; each
// page is shown in turn. Reports the tick's mean and longest time in ms.
static void editorTimerTick(benchmark::State& state)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.freeRun = true;
    ZarvoEditor editor(p);
    editor.setVisible(true);

    constexpr int ticksPerPage = 50;
    double total = 0.0, longest = 0.0;
    long ticks = 0;
    for (auto _ : state)
    {
        if (ticks % ticksPerPage == 0)
            editor.showPage(static_cast<int>(ticks / ticksPerPage) % ZarvoEditor::numPages);
        if (ticks % 8 == 0)
            p.engine.padHit[static_cast<std::size_t>(ticks % zv::numPads)] = 0.9f;
        host.step();

        const auto start = std::chrono::steady_clock::now();
        editor.tick();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
        longest = std::max(longest, took.count());
        ++ticks;
    }
    const double meanMs = 1000.0 * total / static_cast<double>(std::max(1L, ticks));
    state.counters["mean_ms"] = meanMs;
    state.counters["max_ms"] = 1000.0 * longest;
    std::printf("editor timer tick over %ld ticks: mean %.4f ms, max %.4f ms\n", ticks, meanMs,
                1000.0 * longest);
}
BENCHMARK(editorTimerTick)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
