/*
 * Turns file lists into sounds on the pads and the preview voice by way of the background loader.
 * Each request takes a new generation number, and its callbacks compare that number before they
 * act, so a late result cannot replace a newer choice. Finished pad sets go through installSet,
 * while a preview is published to the engine directly. The remaining functions read the pad slots
 * to report pending loads and to work out a pad's role.
 */
#include "processor/PluginProcessor.h"
#include "processor/samples/RoleFromName.h"

void ZarvoProcessor::loadPad(int pad, int layer, const juce::StringArray& files)
{
    if (pad < 0 || pad >= zv::numPads || layer < 0 || layer >= zv::numLayers)
        return;
    auto& slot = padSlots[static_cast<std::size_t>(pad)];
    const auto l = static_cast<std::size_t>(layer);
    // Stored before decoding starts, so extraState and padRole work with the requested files while
    // the old set is still playing.
    slot.files[l] = files;
    // Any request still on its way for this layer is superseded, also by an empty list.
    const int generation = ++loadGeneration[static_cast<std::size_t>(pad)][l];
    if (files.isEmpty())
    {
        // The superseded request returns from its callback before clearing this flag, so it has to
        // be cleared here.
        slot.loading[l] = false;
        installSet(pad, layer, nullptr);
        return;
    }

    slot.loading[l] = true;
    zarvo::Loader::Job job;
    job.pad = pad;
    job.layer = layer;
    job.files = files;
    // The captured flag is tested first: once it is false the processor may be gone, and the
    // generation must not be read through this.
    job.stillWanted = [this, flag = alive, pad, l, generation]
    { return flag->load() && loadGeneration[static_cast<std::size_t>(pad)][l].load() == generation; };
    job.done = [this, flag = alive, pad, layer, generation](std::shared_ptr<zv::SampleSet> set)
    {
        // Tested again on delivery, because a newer request can arrive after the last stillWanted
        // check.
        if (!flag->load() ||
            loadGeneration[static_cast<std::size_t>(pad)][static_cast<std::size_t>(layer)] != generation)
            return;
        padSlots[static_cast<std::size_t>(pad)].loading[static_cast<std::size_t>(layer)] = false;
        if (set != nullptr && !set->layers.empty())
            installSet(pad, layer, std::move(set));
        else
        {
            setStatus("Pad " + juce::String(pad + 1) + ": nessun campione leggibile");
            installSet(pad, layer, nullptr);
        }
    };
    loader.add(std::move(job));
    ++uiRevision;
}

void ZarvoProcessor::preview(const juce::File& file)
{
    const int generation = ++previewGeneration;
    zarvo::Loader::Job job;
    job.pad = -1;
    job.files.add(file.getFullPathName());
    job.stillWanted = [this, flag = alive, generation]
    { return flag->load() && previewGeneration.load() == generation; };
    job.done = [this, flag = alive, generation](std::shared_ptr<zv::SampleSet> set)
    {
        // A preview that is superseded or cannot be decoded leaves the current preview sample as
        // it was.
        if (!flag->load() || previewGeneration != generation || set == nullptr || set->layers.empty() ||
            set->layers.front().samples.empty() || set->layers.front().samples.front() == nullptr)
            return;
        // Shares the whole set's ownership while pointing at its first sample.
        const zv::Sample* first = set->layers.front().samples.front().get();
        const bool taken = engine.previewSample.publish(first);
        replacePublished(
            previewSample,
            std::shared_ptr<const zv::Sample>(std::shared_ptr<const zv::SampleSet>(std::move(set)), first),
            taken);
        // Raised after the pointer is published, so a thread that acquires the trigger also sees
        // the new sample.
        engine.previewTrigger.exchange(true, std::memory_order_acq_rel);
    };
    loader.add(std::move(job));
}

void ZarvoProcessor::stopPreview()
{
    // A preview still decoding is superseded; the audio thread lets go of the
    // playing one, which is freed only once it can no longer be reading it.
    ++previewGeneration;
    // The argument is evaluated before the call, so the pointer is withdrawn before its owner is
    // retired or released.
    replacePublished(previewSample, {}, engine.previewSample.publish(nullptr));
}

bool ZarvoProcessor::anyLoading() const
{
    if (breakLoading)
        return true;
    for (const auto& slot : padSlots)
        if (slot.loading[0] || slot.loading[1])
            return true;
    return false;
}

zarvo::Role ZarvoProcessor::padRole(int pad) const
{
    if (pad < 0 || pad >= zv::numPads)
        return zarvo::Role::None;
    const auto& slot = padSlots[static_cast<std::size_t>(pad)];
    const auto& files = slot.files[0];
    auto name = slot.name;
    // The slot's name comes from an installed main layer; until one arrives the first file's name
    // stands in.
    if (name.isEmpty() && !files.isEmpty())
        name = juce::File(files[0]).getFileNameWithoutExtension();
    const bool is808 = zarvo::read(padParams[static_cast<std::size_t>(pad)].src) > 0.5f;
    auto role = zarvo::roleFromName(name, is808);

    // None and Perc are weak enough for the path to overrule; any other role from the name stands.
    if ((role == zarvo::Role::None || role == zarvo::Role::Perc) && !files.isEmpty())
    {
        // The first match wins: "/Kicks/snare.wav" gives Kick. Hats and fx must be whole folder
        // names, so "/Drums/FX/boom.wav" gives Fx.
        const auto path = files[0].toLowerCase();
        if (path.contains("kick"))
            role = zarvo::Role::Kick;
        else if (path.contains("snare"))
            role = zarvo::Role::Snare;
        else if (path.contains("/hats/"))
            role = zarvo::Role::HatClosed;
        else if (path.contains("/fx/"))
            role = zarvo::Role::Fx;
    }
    return role;
}
