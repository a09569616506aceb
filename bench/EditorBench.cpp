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

namespace
{
// Collects what a tick asks to repaint, in the editor's coordinates, as a window's peer would.
struct DirtyAreas : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        all = true;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        dirty.add(area);
        return true;
    }
    void releaseResources() override {}
    juce::RectangleList<int> dirty;
    bool all = false;
};
} // namespace

// The same tick with the window zoomed to the benchmark's argument (in percent), then, as
// a window would, the areas it invalidated painted into an image of the window's size.
// Reports the tick alone and the tick with its painting, mean and longest, in ms.
static void editorTimerTickZoomed(benchmark::State& state)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.freeRun = true;
    ZarvoEditor editor(p);
    editor.setVisible(true);
    const int percent = static_cast<int>(state.range(0));
    editor.setSize(ZarvoEditor::editorWidth * percent / 100, ZarvoEditor::editorHeight * percent / 100);
    auto* dirty = new DirtyAreas();
    editor.setCachedComponentImage(dirty);
    juce::Image window(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

    constexpr int ticksPerPage = 50;
    double tickTotal = 0.0, paintedTotal = 0.0, longest = 0.0;
    long ticks = 0;
    for (auto _ : state)
    {
        if (ticks % ticksPerPage == 0)
            editor.showPage(static_cast<int>(ticks / ticksPerPage) % ZarvoEditor::numPages);
        if (ticks % 8 == 0)
            p.engine.padHit[static_cast<std::size_t>(ticks % zv::numPads)] = 0.9f;
        host.step();
        dirty->dirty.clear();
        dirty->all = false;

        const auto start = std::chrono::steady_clock::now();
        editor.tick();
        const auto ticked = std::chrono::steady_clock::now();
        {
            juce::Graphics g(window);
            if (dirty->all)
                dirty->dirty = editor.getLocalBounds();
            g.reduceClipRegion(dirty->dirty);
            editor.paintEntireComponent(g, true);
        }
        const auto painted = std::chrono::steady_clock::now();
        const std::chrono::duration<double> tickTook = ticked - start, took = painted - start;
        state.SetIterationTime(took.count());
        tickTotal += tickTook.count();
        paintedTotal += took.count();
        longest = std::max(longest, took.count());
        ++ticks;
    }
    const double n = static_cast<double>(std::max(1L, ticks));
    state.counters["tick_ms"] = 1000.0 * tickTotal / n;
    state.counters["painted_ms"] = 1000.0 * paintedTotal / n;
    state.counters["max_ms"] = 1000.0 * longest;
    std::printf(
        "editor timer tick at %d %% over %ld ticks: tick %.4f ms, with its painting mean %.4f ms, max %.4f "
        "ms\n",
        percent, ticks, 1000.0 * tickTotal / n, 1000.0 * paintedTotal / n, 1000.0 * longest);
}
BENCHMARK(editorTimerTickZoomed)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
