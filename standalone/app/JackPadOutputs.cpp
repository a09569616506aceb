#include "standalone/app/JackPadOutputs.h"
#include "processor/routing/PadBuses.h"
#include "standalone/JackPortNames.h"
#include "standalone/PadPorts.h"
#include "standalone/app/StandaloneWindow.h"

namespace zarvo
{
namespace
{
const juce::String jackClientName{JucePlugin_Name}; // the name JUCE's JACK device gives its client
} // namespace

JackPadOutputs::JackPadOutputs(juce::StandalonePluginHolder& h, juce::ResizableWindow& w)
    : holder(h), window(w)
{
    holder.deviceManager.addChangeListener(this);
    watchContent();
    triggerAsyncUpdate();
}

JackPadOutputs::~JackPadOutputs()
{
    cancelPendingUpdate();
    if (watched != nullptr)
        watched->removeComponentListener(this);
    holder.deviceManager.removeChangeListener(this);
    giveBack(false);
}

void JackPadOutputs::watchContent()
{
    auto* content = window.getContentComponent();
    if (content == watched)
        return;
    if (watched != nullptr)
        watched->removeComponentListener(this);
    watched = content;
    if (watched != nullptr)
        watched->addComponentListener(this);
}

// The processor goes right after its editor: JUCE's player gets it back
// (the window restarts that player with the new processor).
void JackPadOutputs::componentBeingDeleted(juce::Component& content)
{
    content.removeComponentListener(this);
    watched = nullptr;
    giveBack(false);
    triggerAsyncUpdate();
}

void JackPadOutputs::handleAsyncUpdate()
{
    watchContent();
    auto* device = holder.deviceManager.getCurrentAudioDevice();
    if (device == nullptr)
    {
        giveBack(true);
        return;
    }
    if (openAllOutputs(*device))
        return; // the device restarts and the change brings us back

    const bool live = padports::padOutputsLive(device->getTypeName(), device->getActiveOutputChannels()) &&
                      holder.processor != nullptr;
    if (live && player == nullptr)
        take();
    else if (!live)
        giveBack(true);

    if (device->getTypeName() == "JACK")
        nameOutputs(*device, player != nullptr && player->padBusesOn());
}

// Asks a JACK device that offers them for all 34 outputs, any other for its
// main pair again; once per device, so a device that refuses is not asked
// forever.
bool JackPadOutputs::openAllOutputs(juce::AudioIODevice& device)
{
    auto setup = holder.deviceManager.getAudioDeviceSetup();
    const auto wanted = padports::outputsToOpen(device.getTypeName(), device.getOutputChannelNames().size(),
                                                setup.outputChannels);
    const auto key = device.getTypeName() + "/" + device.getName() + "/" +
                     (wanted ? wanted->toString(16) : juce::String());
    if (!wanted || askedFor == key)
        return false;
    askedFor = key;
    setup.outputChannels = *wanted;
    setup.useDefaultOutputChannels = false;
    return holder.deviceManager.setAudioDeviceSetup(setup, true).isEmpty();
}

void JackPadOutputs::take()
{
    // JUCE's player gives the processor up (waiting for the block in flight);
    // adding ours prepares it with the pad buses on.
    holder.stopPlaying();
    auto& dm = holder.deviceManager;
    player = std::make_unique<PadOutputPlayer>(*holder.processor);
    player->setMidiOutput(dm.getDefaultMidiOutput());
    dm.addMidiInputDeviceCallback({}, player.get());
    dm.addAudioCallback(player.get());
}

void JackPadOutputs::giveBack(bool restartJucePlayer)
{
    if (player == nullptr)
        return;
    auto& dm = holder.deviceManager;
    dm.removeAudioCallback(player.get()); // stops it: no block runs past here
    dm.removeMidiInputDeviceCallback({}, player.get());
    player = nullptr;
    if (holder.processor != nullptr)
        enablePadBuses(*holder.processor, false);
    if (restartJucePlayer && holder.processor != nullptr)
        holder.startPlaying();
}

// A new device registers its ports afresh under JUCE's names.
void JackPadOutputs::nameOutputs(juce::AudioIODevice& device, bool padNames)
{
    if (&device == namedDevice && padNames == portsNamed)
        return;
    if (&device != namedDevice && !padNames)
    {
        namedDevice = &device;
        portsNamed = false;
        return;
    }
    nameJackOutputPorts(jackClientName, padNames);
    namedDevice = &device;
    portsNamed = padNames;
}
} // namespace zarvo
