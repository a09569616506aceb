/*
 * Builds and tears down the plugin instance, answers the host's questions about it and manages the
 * lifetime of samples shared with the audio thread. A new set is published to the engine first,
 * then its predecessor is either released or put on the retired list with the current block count.
 * A timer frees retired objects once enough blocks have passed, or at once while the processor is
 * not prepared. The alive flag lets callbacks that outlast the instance return without touching
 * it.
 */
#include "processor/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "processor/state/FactoryPresets.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/routing/PadBuses.h"
#include "processor/state/ParameterLayout.h"
#include "processor/state/Settings.h"
#include <algorithm>

namespace
{
constexpr int retirementTimerMs = 200;
constexpr double retirementSeconds = 3.0;
// An assumed small block; larger blocks lengthen the wait. At 48 kHz the limit is 2250 blocks,
// which last 3 s at 64 samples and 24 s at 512.
constexpr int retirementBlockSize = 64;
} // namespace

ZarvoProcessor::ZarvoProcessor()
    : juce::AudioProcessor(
          zarvo::withPadBuses(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))),
      parameters(*this, nullptr, "QXTheZarvo", zarvo::createLayout())
{
    engine.reset();
    effects.reset();
    // Zero is a valid parameter index, so unbound controllers need an explicit -1.
    for (auto& entry : ccMap)
        entry.store(-1);
    padParams = zarvo::bindPadParams(parameters);
    globalParams = zarvo::bindGlobalParams(parameters);
    fxParams = zarvo::bindFxParams(parameters);
    libraryFolder =
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Desktop/PROGETTI QX").getFullPathName();
    // A remembered folder comes first; the built-in one is used when nothing is remembered and the
    // default folder does not exist.
    if (const auto remembered = zarvo::readLibraryFolderSetting())
        libraryFolder = remembered->getFullPathName();
    else if (!juce::File(libraryFolder).isDirectory())
        libraryFolder = zarvo::builtInLibraryFolder().getFullPathName(); // something to browse from the start
    startTimer(retirementTimerMs);
    loader.startThread();

    // A fresh instance opens with the first factory kit, unless the host
    // restores a state or a pad already has files before this runs.
    juce::MessageManager::callAsync([this, flag = alive] {
        if (flag->load())
            startupCall();
    });
}

ZarvoProcessor::~ZarvoProcessor()
{
    // Taken before anything else, so no message-thread callback can run halfway through the
    // teardown.
    destructionGuard.emplace();
    // Callbacks still queued hold their own copy of this flag and find it false after the members
    // are gone.
    alive->store(false);
    stopTimer();
}

void ZarvoProcessor::startupCall()
{
    const bool anyFiles = std::any_of(padSlots.begin(), padSlots.end(),
                                      [](const PadSlot& s) { return !s.files[0].isEmpty(); });
    // applyState marks the tree it restores with this property, so a project saved with empty pads
    // is not taken for a fresh instance.
    const bool restored = static_cast<bool>(parameters.state.getProperty("restored", false));
    if (loadKitAtStartup && !anyFiles && !restored)
        setCurrentProgram(0);
}

const juce::String ZarvoProcessor::getName() const
{
    return "QX-The Zarvo";
}

void ZarvoProcessor::prepareToPlay(double newSampleRate, int maxBlock)
{
    const zarvo::MessageThreadGuard guard;
    sampleRate.store(newSampleRate);
    // From here on collectRetired waits for the block count again instead of freeing at once.
    prepared.store(true);
    engine.prepare(newSampleRate, maxBlock);
    midiOut.clear();
    // A host announcing 0 or 8 samples still gets effect buffers prepared for 16.
    effects.prepare(newSampleRate, std::max(maxBlock, 16));
}

void ZarvoProcessor::releaseResources()
{
    // No block runs until the next prepare, which silences every voice, so
    // whatever was retired meanwhile can go at once: a host that restores
    // states or switches kits without processing does not pile them up.
    prepared.store(false);
}

double ZarvoProcessor::getTailLengthSeconds() const
{
    return 6.0;
}

bool ZarvoProcessor::acceptsMidi() const
{
    return true;
}

bool ZarvoProcessor::producesMidi() const
{
    return true; // the MIDI OUT switch sends the played hits
}

bool ZarvoProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* ZarvoProcessor::createEditor()
{
    const zarvo::MessageThreadGuard guard;
    return new ZarvoEditor(*this);
}

bool ZarvoProcessor::hasEditor() const
{
    return true;
}

int ZarvoProcessor::getNumPrograms()
{
    return static_cast<int>(zarvo::factoryPresets().size());
}

int ZarvoProcessor::getCurrentProgram()
{
    return currentProgram.load();
}

const juce::String ZarvoProcessor::getProgramName(int index)
{
    const auto& kits = zarvo::factoryPresets();
    if (index < 0 || index >= static_cast<int>(kits.size()))
        return {};
    return kits[static_cast<std::size_t>(index)].name;
}

// Program names come from the factory kits, so a host's rename is ignored.
void ZarvoProcessor::changeProgramName(int, const juce::String&) {}

bool ZarvoProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return zarvo::isPadLayoutSupported(layouts);
}

void ZarvoProcessor::installSet(int pad, int layer, std::shared_ptr<const zv::SampleSet> set)
{
    // The message thread, or a host thread holding its lock (see MessageThreadGuard).
    jassert(juce::MessageManager::getInstanceWithoutCreating() != nullptr &&
            juce::MessageManager::getInstanceWithoutCreating()->currentThreadHasLockedMessageManager());
    if (pad < 0 || pad >= zv::numPads || layer < 0 || layer >= zv::numLayers)
        return;

    auto& slot = padSlots[static_cast<std::size_t>(pad)];
    auto& owner = slot.sets[static_cast<std::size_t>(layer)];
    // The engine receives a bare pointer, so the slot must keep owning the old set until this call
    // has replaced it.
    const bool taken =
        engine.setPointers[static_cast<std::size_t>(pad)][static_cast<std::size_t>(layer)].publish(set.get());
    replacePublished(owner, std::move(set), taken);
    // The second layer never changes the pad's name or path. The code reads owner here because set
    // has been moved from; an emptied main layer clears both.
    if (layer == 0)
    {
        slot.name = owner != nullptr ? owner->name : juce::String();
        slot.path = owner != nullptr && !owner->paths.isEmpty() ? owner->paths[0] : juce::String();
    }
    ++uiRevision;
}

void ZarvoProcessor::retire(std::shared_ptr<const void> owner)
{
    // The callers publish the replacement first, so the stamp counts blocks from after the old
    // pointer was withdrawn.
    if (owner != nullptr)
        retired.push_back({std::move(owner), blockCounter.load()});
}

int ZarvoProcessor::retirementLimit() const noexcept
{
    // At 44.1 kHz this is 44100 * 3 / 64 = 2067.19, rounded down to 2067 blocks.
    return static_cast<int>(std::floor(sampleRate.load() * retirementSeconds / retirementBlockSize));
}

void ZarvoProcessor::timerCallback()
{
    collectRetired();
}

void ZarvoProcessor::collectRetired()
{
    const auto now = blockCounter.load();
    const auto limit = static_cast<std::uint64_t>(retirementLimit());
    // With a limit of 2250, an object stamped 1000 goes once the counter reaches 3251. While
    // prepared but not processing, the counter stands still and nothing is freed.
    retired.erase(std::remove_if(retired.begin(), retired.end(),
                                 [&](const Retired& r) { return !prepared.load() || now - r.stamp > limit; }),
                  retired.end());

    // Taking the value and leaving -1 makes a strike move the selection once, so a later choice in
    // the editor holds. If pads 3 and 7 are struck between two ticks, 7 is selected.
    const int pad = lastMidiPad.exchange(-1);
    if (pad >= 0 && pad < zv::numPads)
        selectedPad.store(pad);
}

void ZarvoProcessor::setStatus(const juce::String& text)
{
    auto next = std::make_shared<const juce::String>(text);
    auto previous = std::atomic_exchange(&statusText, std::move(next));
    // Raised after the swap, so whoever notices the new count finds the new text; posting the same
    // text twice still counts.
    ++statusCounter;
    // previous is released here, on the message thread.
}

juce::String ZarvoProcessor::getStatus() const
{
    // The local pointer keeps the string alive while it is copied, even if setStatus replaces it
    // meanwhile.
    auto current = std::atomic_load(&statusText);
    return current != nullptr ? *current : juce::String();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZarvoProcessor();
}
