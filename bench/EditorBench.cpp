#include "BenchSupport.h"
#include "editor/PluginEditor.h"
#include "processor/history/Change.h"
#include "processor/host/OfflineHost.h"
#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/StepWord.h"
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

// One undo while the sequencer plays: the step is put back on the message thread (parameters
// as host gestures, one store per step word, pad files handed to the loader) with a block
// between undos. The argument picks the step: 0 a GENERA over an empty pattern, 1 a
// factory kit loaded over another (every parameter, pad file and pattern it sets). Reports
// the undo's mean and longest time in ms; a redo follows each undo outside the timing.
static void undoDuringPlayback(benchmark::State& state)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.freeRun = true;
    const bool kit = state.range(0) == 1;
    const auto start = zarvo::Snapshot::capture(p);
    if (kit)
    {
        p.setCurrentProgram(0);
        p.history().perform("KIT", [&] { p.setCurrentProgram(1); });
    }
    else
    {
        auto& pattern = p.engine.patterns[0];
        p.history().perform("GENERA",
                            [&]
                            {
                                std::array<zarvo::Role, zv::numPads> roles{};
                                for (int pad = 0; pad < zv::numPads; ++pad)
                                    roles[static_cast<std::size_t>(pad)] = static_cast<zarvo::Role>(pad % 8);
                                zarvo::generatePattern(pattern, 0, roles, 7u, 1.0f);
                            });
    }

    const auto change = zarvo::Change::between(start, zarvo::Snapshot::capture(p), {});
    double total = 0.0, longest = 0.0;
    long undos = 0;
    for (auto _ : state)
    {
        host.step();
        const auto begun = std::chrono::steady_clock::now();
        const bool undone = p.history().undo();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
        state.SetIterationTime(took.count());
        total += took.count();
        longest = std::max(longest, took.count());
        ++undos;
        if (!undone)
        {
            state.SkipWithError("nothing to undo");
            break;
        }
        host.step();
        p.history().redo();
        zarvo::OfflineHost::dispatchPendingMessages();
    }
    const double meanMs = 1000.0 * total / static_cast<double>(std::max(1L, undos));
    state.counters["mean_ms"] = meanMs;
    state.counters["max_ms"] = 1000.0 * longest;
    std::printf("undo of %s (%zu parameters, %zu step words, %zu pad layers) over %ld undos: mean %.4f ms, "
                "max %.4f ms\n",
                kit ? "a factory kit" : "GENERA", change.params.size(), change.words.size(),
                change.files.size(), undos, meanMs, 1000.0 * longest);
}
BENCHMARK(undoDuringPlayback)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What recording one step costs the message thread: a snapshot before, the action (one step
// word), a snapshot after and the difference kept, as a click on the step grid makes.
static void recordOneStep(benchmark::State& state)
{
    zarvo::OfflineHost host(48000.0, 256);
    auto& p = host.processor();
    p.setCurrentProgram(0);
    auto& pattern = p.engine.patterns[0];
    long steps = 0;
    for (auto _ : state)
    {
        p.history().perform("PASSO",
                            [&]
                            {
                                pattern.setWord(static_cast<int>(steps % 16), 3,
                                                zarvo::gridStepWord ^ static_cast<std::uint32_t>(steps & 1));
                            });
        ++steps;
    }
    state.counters["us_per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(recordOneStep)->Iterations(500)->Unit(benchmark::kMicrosecond);
