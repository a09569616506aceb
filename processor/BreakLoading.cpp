/*
 * Loads a break through the loader, publishes it to the engine and can spread it over the pads as
 * slices. loadBreak queues a job whose done callback swaps the sample in, and breakGeneration lets
 * a newer load or a clear outdate one still running. chopBreakToPads needs that finished sample:
 * its length gives the bars, while breakPath names the slices.
 */
#include "processor/PluginProcessor.h"
#include "processor/breaks/BreakMeasure.h"
#include "processor/samples/SlicePath.h"
#include "processor/sequencer/PatternGenerator.h"
#include <cmath>

namespace
{
constexpr std::uint32_t sliceStepWord = 0x40C8406E; // velocity 110, defaults elsewhere
constexpr int stepsPerBar = 16;

juce::String separator()
{
    return juce::String::fromUTF8(" \xc2\xb7 ");
}

// A sample rate of zero gives 0 seconds instead of a division by zero; 88200 frames at 44100 give
// 2.
double lengthSeconds(const zv::Sample& s)
{
    return s.sampleRate > 0.0 ? s.numFrames() / s.sampleRate : 0.0;
}
} // namespace

void ZarvoProcessor::loadBreak(const juce::File& file)
{
    breakPath = file.getFullPathName();
    const int generation = ++breakGeneration;
    breakLoading = true;
    zarvo::Loader::Job job;
    job.pad = -2;
    job.files.add(breakPath);
    // The alive flag is tested before any member, because the job can outlive the processor and
    // `this` would then dangle.
    job.stillWanted = [this, flag = alive, generation]
    { return flag->load() && breakGeneration.load() == generation; };
    job.done = [this, flag = alive, generation](std::shared_ptr<zv::SampleSet> set)
    {
        // An outdated job leaves before touching breakLoading, which by then belongs to the newer
        // load.
        if (!flag->load() || breakGeneration != generation)
            return;
        breakLoading = false;
        std::shared_ptr<const zv::Sample> next;
        // A failed or empty load leaves next null, and that null is still published, so the
        // previous break does not stay on.
        if (set != nullptr && !set->layers.empty() && !set->layers.front().samples.empty() &&
            set->layers.front().samples.front() != nullptr)
        {
            const zv::Sample* first = set->layers.front().samples.front().get();
            // Shares ownership of the whole set while pointing at its first sample, so the set
            // lives as long as the break does. The raw pointer has to be taken before set is moved
            // from.
            next = std::shared_ptr<const zv::Sample>(std::shared_ptr<const zv::SampleSet>(std::move(set)),
                                                     first);
        }
        const bool taken = engine.breakSample.publish(next.get());
        replacePublished(breakSample, std::move(next), taken);
        ++uiRevision;

        if (breakSample != nullptr)
        {
            const double seconds = lengthSeconds(*breakSample);
            const int bars = zarvo::breakBars(seconds, breakBarsChoice());
            const auto line = "Break: " + breakSample->name + separator() +
                              juce::String(zarvo::breakTempo(seconds, bars), 1) + " BPM, " +
                              juce::String(bars) + (bars == 1 ? " battuta" : " battute");
            // A user kit's break comes in after the kit has named itself: while
            // that line still shows, the break joins it rather than hiding it.
            const auto kitLine = "Kit: " + kitName;
            setStatus(kitName.isNotEmpty() && getStatus() == kitLine ? kitLine + separator() + line : line);
        }
    };
    loader.add(std::move(job));
}

void ZarvoProcessor::clearBreak()
{
    // Raising the generation makes a pending load drop its result, so its callback won't reset
    // breakLoading; that is done here.
    breakPath.clear();
    ++breakGeneration;
    breakLoading = false;
    replacePublished(breakSample, {}, engine.breakSample.publish(nullptr));
}

void ZarvoProcessor::chopBreakToPads(int count)
{
    if (breakPath.isEmpty() || breakSample == nullptr)
    {
        setStatus("Prima carica un break nella pagina LOOP");
        return;
    }
    count = juce::jlimit(1, zv::numPads, count);

    for (int i = 0; i < count; ++i)
    {
        // No audio is cut here: the pad gets a path that stands for slice i of count.
        loadPad(i, 0, {zarvo::makeSlicePath(breakPath, i, count)});
        loadPad(i, 1, {});
        setPlainValue(zarvo::pid(i, "src"), 0.0f);
        setPlainValue(zarvo::pid(i, "decay"), 10.0f);
        setPlainValue(zarvo::pid(i, "rev"), 0.0f);
        setPlainValue(zarvo::pid(i, "tune"), 0.0f);
        setPlainValue(zarvo::pid(i, "start"), 0.0f);
    }

    const int bars = zarvo::breakBars(lengthSeconds(*breakSample), breakBarsChoice());
    const int index = currentPatternIndex();
    auto& pattern = engine.patterns[static_cast<std::size_t>(index)];
    pattern.clear();
    // Two bars give 32 steps, unless maxSteps is lower.
    const int length = std::min(bars * stepsPerBar, zv::Pattern::maxSteps);
    pattern.length.store(length);
    for (int i = 0; i < count; ++i)
    {
        // Spreads the slices evenly, to the nearest step: 3 slices over 16 steps fall on 0, 5 and
        // 11. With count at least twice length the last one rounds up to length itself, hence the
        // cap at length - 1.
        const auto step = static_cast<int>(std::round(static_cast<double>(i) * length / count));
        pattern.steps[static_cast<std::size_t>(i)][static_cast<std::size_t>(std::min(step, length - 1))]
            .store(sliceStepWord);
    }

    setPlainValue("stepDiv", 0.0f);
    setPlainValue("brkMode", 0.0f);
    setStatus(juce::String(count) + " fette sui pad 1-" + juce::String(count) + ", pattern " +
              juce::String::charToString(static_cast<juce::juce_wchar>('A' + index)) + " scritto");
}

int ZarvoProcessor::breakBarsChoice() const noexcept
{
    // The parameter itself: the engine's snapshot belongs to the audio thread.
    return static_cast<int>(std::lround(zarvo::read(globalParams.brkBars)));
}

// Takes the value in the parameter's own units and normalises it for the host; an unknown id is
// ignored.
void ZarvoProcessor::setPlainValue(const juce::String& id, float value)
{
    if (auto* p = parameters.getParameter(id))
        p->setValueNotifyingHost(p->convertTo0to1(value));
}

// The clamp keeps the result valid as an index into engine.patterns.
int ZarvoProcessor::currentPatternIndex() const
{
    return juce::jlimit(0, zv::numPatterns - 1,
                        static_cast<int>(std::lround(parameters.getRawParameterValue("pattern")->load())));
}

void ZarvoProcessor::copyPattern(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= zv::numPatterns || to >= zv::numPatterns)
        return;
    zarvo::copyPattern(engine.patterns[static_cast<std::size_t>(from)],
                       engine.patterns[static_cast<std::size_t>(to)]);
}
