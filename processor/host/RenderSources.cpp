/*
 * Fills the processor with the sounds a render asks for, then judges by what the pad slots hold
 * whether the render can go ahead. loadSources starts the loads in a fixed order, waits through
 * host.runUntil until the loader is idle, and only then looks at the slots and the break. One
 * StatusLog lives for the whole call; marks taken in it let an error quote just the lines posted
 * since that point. Each early exit hands back the same result with its error set and ok still
 * false.
 */
#include "processor/host/RenderSources.h"
#include "processor/samples/LoadRequest.h"
#include "processor/state/ParameterLayout.h"

namespace zarvo
{

namespace
{
// 64 MiB also fits an int, which restoreState relies on when it casts the blob's size.
constexpr std::int64_t largestStateBytes = 64 * 1024 * 1024;
const juce::Identifier restoredProp{"restored"};

// Every distinct line the processor posts for its status bar, in order.
class StatusLog
{
public:
    // Starts from the current counter, so a status that was already showing is not logged as news.
    explicit StatusLog(const ZarvoProcessor& p) : proc(p), seen(p.statusCounter.load()) {}

    // Takes one line per call, the current status, however far the counter has moved. That is why
    // it runs on each pass of the wait as well as between steps.
    void poll()
    {
        // The counter is read before the text: a status posted between the two reads moves the
        // counter again, and the next poll looks once more.
        const int now = proc.statusCounter.load();
        if (now == seen)
            return;
        seen = now;
        const auto line = proc.getStatus().trim();
        if (line.isNotEmpty())
            lines.addIfNotAlreadyThere(line);
    }
    // A mark is the number of lines so far: with three lines logged it is 3, and since(3) begins
    // at the fourth.
    int mark() const noexcept { return lines.size(); }
    // The lines posted since a mark, as one clause ("" when there were none).
    juce::String since(int from) const
    {
        juce::StringArray tail;
        for (int i = from; i < lines.size(); ++i)
            tail.add(lines[i]);
        return tail.isEmpty() ? juce::String() : " (the processor said: " + tail.joinIntoString("; ") + ")";
    }

private:
    const ZarvoProcessor& proc;
    int seen;
    juce::StringArray lines;
};

// The processor checks the blob itself and, refusing it, changes nothing;
// whether it took the state shows in the flag a restore sets.
juce::String restoreState(ZarvoProcessor& p, const juce::File& file, StatusLog& log)
{
    const auto path = file.getFullPathName();
    juce::MemoryBlock blob;
    // Tested before reading, so an oversized file is never pulled into memory.
    if (file.getSize() > largestStateBytes)
        return "not a QX-The Zarvo state: " + path + " is far too large for one";
    if (!file.loadFileAsData(blob))
        return "cannot read state file " + path;
    const int mark = log.mark();
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    log.poll();
    if (!static_cast<bool>(p.parameters.state.getProperty(restoredProp, false)))
        return "not a QX-The Zarvo state: " + path + log.since(mark);
    return {};
}

// A failed load leaves its file list behind with no sample set, which is how it differs from a
// layer that was never filled.
bool layerAsked(const ZarvoProcessor::PadSlot& slot, int layer)
{
    const auto l = static_cast<std::size_t>(layer);
    return slot.loading[l] || !slot.files[l].isEmpty();
}

// An 808 pad needs no samples. Any other pad counts by its main layer alone; a second layer
// without one does not make it sound.
bool padSounds(ZarvoProcessor& p, int pad)
{
    const bool is808 = p.parameters.getRawParameterValue(pid(pad, "src"))->load() > 0.5f;
    return is808 || p.padSlots[static_cast<std::size_t>(pad)].sets[0] != nullptr;
}

// Pads are 0-based inside and 1-based in messages: pad 0, layer 1 reads "pad 1 (second layer)".
juce::String layerName(int pad, int layer)
{
    return "pad " + juce::String(pad + 1) + (layer == 0 ? "" : " (second layer)");
}
} // namespace

SourcesLoaded loadSources(OfflineHost& host, const RenderOptions& o)
{
    SourcesLoaded r;
    auto& p = host.processor();
    StatusLog log(p);
    // Returns a copy of the result, so warnings gathered before the failure go out with the error.
    auto fail = [&r](const juce::String& why)
    {
        r.error = why;
        return r;
    };
    // Polls inside the condition to catch lines posted while files load. Each call is given the
    // whole time limit, so a render that also chops may wait for it twice.
    auto waitForLoader = [&]
    {
        return host.runUntil(
            [&]
            {
                log.poll();
                return !host.loading();
            },
            o.loadTimeoutSeconds);
    };
    const auto timedOut = "the loader did not finish within " + juce::String(o.loadTimeoutSeconds, 0) + " s";

    if (o.program >= 0)
    {
        p.setCurrentProgram(o.program);
        // The kit's name alone, or its name and what it could not find.
        const auto status = p.getStatus();
        if (status != p.getProgramName(o.program))
            r.warnings.add(status);
        log.poll();
    }
    if (o.stateFile != juce::File())
        if (const auto why = restoreState(p, o.stateFile, log); why.isNotEmpty())
            return fail(why);
    if (o.kitFile != juce::File() && !p.loadKitFile(o.kitFile))
        return fail("not a kit file: " + o.kitFile.getFullPathName());
    if (o.importKit != juce::File() && !p.importKit(o.importKit))
        return fail(p.getStatus());
    if (o.breakFile != juce::File())
        p.loadBreak(o.breakFile);
    for (const auto& load : o.pads)
    {
        // An empty file list is refused here, before any time is spent waiting for the loader.
        const auto request = requestFor(load.source, o.allTakes);
        if (request.files.isEmpty())
            return fail("no audio files in " + load.source.getFullPathName());
        p.loadPad(load.pad, load.layer, request.files);
    }
    log.poll();
    // Posts made while the loads were being started are logged first, so the mark leaves the later
    // errors with what the waiting brought up.
    const int loadMark = log.mark();

    if (!waitForLoader())
        return fail(timedOut + log.since(loadMark));
    if (o.breakFile != juce::File() && p.breakSample == nullptr)
        return fail("the break could not be loaded from " + o.breakFile.getFullPathName() +
                    log.since(loadMark));
    if (o.chop > 0)
    {
        // Tests the sample and not the option, because chop works on whatever break the processor
        // holds, even when no break file was given.
        if (p.breakSample == nullptr)
            return fail("the break could not be loaded, nothing to chop" + log.since(loadMark));
        p.chopBreakToPads(o.chop);
        // The pads are inspected below, so anything the chop set loading has to be finished first.
        if (!waitForLoader())
            return fail(timedOut + log.since(loadMark));
    }

    // Pads asked for by name must have loaded; a kit's or state's empty pads
    // are reported, and fail the render only when nothing at all could sound.
    juce::StringArray named, others;
    for (const auto& load : o.pads)
        if (p.padSlots[static_cast<std::size_t>(load.pad)].sets[static_cast<std::size_t>(load.layer)] ==
            nullptr)
            named.add(layerName(load.pad, load.layer) + " from " + load.source.getFullPathName());
    if (!named.isEmpty())
        return fail("could not load " + named.joinIntoString(", ") + log.since(loadMark));

    // The break counts as one sounding source, so a render with a break and no pads passes. An 808
    // pad raises sounding but not padsLoaded, which counts main-layer sample sets.
    int sounding = p.breakSample != nullptr ? 1 : 0;
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        const auto& slot = p.padSlots[static_cast<std::size_t>(pad)];
        for (int layer = 0; layer < zv::numLayers; ++layer)
            if (layerAsked(slot, layer) && slot.sets[static_cast<std::size_t>(layer)] == nullptr)
                others.add(layerName(pad, layer));
        r.padsLoaded += slot.sets[0] != nullptr ? 1 : 0;
        sounding += padSounds(p, pad) ? 1 : 0;
    }
    if (sounding == 0)
    {
        const bool askedForSound = o.program >= 0 || o.stateFile != juce::File() ||
                                   o.kitFile != juce::File() || o.importKit != juce::File() ||
                                   o.breakFile != juce::File() ||
                                   !o.pads.empty();
        // Quotes the log from its start, since the reason may have been posted by a kit or state
        // before loadMark.
        return fail(
            askedForSound
                ? "no pad could be loaded, nothing would sound" + log.since(0)
                : juce::String("nothing would sound: give --pad, --kit, --kit-file, --state or --break"));
    }
    if (!others.isEmpty())
        r.warnings.add(others.joinIntoString(", ") + " stayed empty" + log.since(loadMark));
    r.ok = true;
    return r;
}

} // namespace zarvo
