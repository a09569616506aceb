#pragma once
#include "processor/MessageThreadGuard.h"
#include "processor/engine/Engine.h"
#include "processor/engine/Transport.h"
#include "processor/fx/EffectChain.h"
#include "processor/history/History.h"
#include "processor/interchange/midi/MidiOutQueue.h"
#include "processor/interchange/midi/PadNoteMap.h"
#include "processor/interchange/midi/PatternPass.h"
#include "processor/samples/Loader.h"
#include "processor/samples/Role.h"
#include "processor/samples/Sample.h"
#include "processor/state/FxParamRefs.h"
#include "processor/state/PadParamWatch.h"
#include "processor/state/ParamRefs.h"
#include "processor/state/ParameterLayout.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace zarvo
{
struct ImportedKit;
}

class ZarvoProcessor : public juce::AudioProcessor, private juce::Timer
{
public:
    // The message-thread owner of one pad's two sample sets.
    struct PadSlot
    {
        std::array<juce::StringArray, zv::numLayers> files;
        std::array<std::shared_ptr<const zv::SampleSet>, zv::numLayers> sets;
        juce::String name;
        juce::String path;
        std::array<bool, zv::numLayers> loading{};
    };

    // Keeps a replaced set or sample alive until the audio thread can no
    // longer be reading it.
    struct Retired
    {
        std::shared_ptr<const void> owner;
        std::uint64_t stamp = 0;
    };

    ZarvoProcessor();
    ~ZarvoProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maxBlock) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& dest) override;
    void setStateInformation(const void* data, int size) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // Message thread only: swaps a finished set into a pad layer.
    void installSet(int pad, int layer, std::shared_ptr<const zv::SampleSet> set);
    // Message thread only: keeps an object alive for the retirement delay.
    void retire(std::shared_ptr<const void> owner);
    // Message thread only: owner becomes next once next is published. The
    // object it held is retired when the audio thread had taken it, and
    // freed here and now when it never did.
    template <typename T>
    void replacePublished(std::shared_ptr<const T>& owner, std::shared_ptr<const T> next, bool taken)
    {
        if (taken)
            retire(std::move(owner));
        owner = std::move(next);
    }
    // Blocks the audio thread must process before a retired object may be freed.
    int retirementLimit() const noexcept;
    // Message thread (the 200 ms timer): frees what the audio thread can no
    // longer reach and lets the selection follow pads struck from MIDI.
    void collectRetired();

    // Message thread: asks the loader for a pad layer's files; an empty list
    // empties the layer at once.
    void loadPad(int pad, int layer, const juce::StringArray& files);
    // Message thread: exchanges two pads' files (both layers), their per-pad
    // parameters and their rows in every pattern; safe while the sequencer plays.
    void swapPads(int a, int b);
    // Message thread: decodes a file and plays it once on the preview voice.
    void preview(const juce::File& file);
    // Message thread: silences the preview now and drops one still decoding.
    void stopPreview();
    // Message thread: a pad layer or the break is still on its way from the loader.
    bool anyLoading() const;
    // The role of a pad's sound, from its name, its first file and its source.
    zarvo::Role padRole(int pad) const;

    // What is not a parameter: pad files, patterns, break, library, selection, kit name.
    juce::ValueTree extraState() const;
    void applyExtraState(const juce::ValueTree& extra);
    // A stored path made to exist on this computer where possible.
    juce::String resolvePath(const juce::String& path) const;

    // Pad outputs (message thread; the engine takes them at each block). 0 is
    // the main mix, n the pad bus "Pad n"; not a host parameter.
    void setPadOutput(int pad, int output);
    int padOutput(int pad) const noexcept;
    static constexpr int ownPadOutput = -1; // for setEveryPadOutput: each pad on its own bus
    void setEveryPadOutput(int output);

    // Kits (message thread). The kits folder is created on demand.
    static juce::File kitsFolder();
    // The user's kit files, sorted by path.
    static juce::Array<juce::File> userKitFiles();
    // Saves the current kit under a trimmed name; false when nothing was written.
    bool saveKit(const juce::String& name);
    // Writes the current kit, named name, to the given file.
    bool writeKitFile(const juce::File& file, const juce::String& name);
    // Loads a user kit; its MIDI learn, library and program are not applied.
    // False, changing nothing, for a file that is no kit.
    bool loadKitFile(const juce::File& file);
    // The library chooser's result: an existing folder becomes the library
    // and is remembered in the settings file.
    bool setLibraryFolder(const juce::File& folder);

    // Message thread: the break beside the pads.
    void loadBreak(const juce::File& file);
    void clearBreak();
    // Cuts the loaded break into count slices on pads 1..count and writes a
    // pattern into the current pattern that plays them in order.
    void chopBreakToPads(int count);

    // Message thread: sets a parameter from its plain value, telling the host.
    void setPlainValue(const juce::String& id, float plainValue);
    int currentPatternIndex() const;
    // Copies every step, the row mutes and the length; nothing when from == to.
    void copyPattern(int from, int to);

    // MIDI files (message thread; processor/interchange/midi/). Each posts its status line.
    // The current pattern from a MIDI file, as one undoable step; false,
    // changing nothing, when nothing in the file can be imported.
    bool importMidiPattern(const juce::File& file);
    // One pattern as a Standard MIDI File, as the sequencer plays its first pass.
    bool exportPatternMidi(int pattern, const juce::File& destination);
    // Every pattern into folder, one file each ("<kit> - A.mid" ...); how many were written.
    int exportPatternsMidi(const juce::File& folder);
    // The current pattern written afresh to the application folder's temp
    // area, for a drag to another program; no file when it cannot be written.
    juce::File patternMidiForDrag();
    juce::MidiFile patternMidiFile(int pattern, bool& drawn) const;
    // The sequencer's playing parameters and the current kit's note-to-pad map.
    zarvo::PatternPlay patternPlay() const;
    zarvo::PadNoteMap padNoteMap() const;

    // MIDI learn, by parameter ID (an unknown ID counts as index -1).
    int ccForParam(const juce::String& id) const;
    void startLearn(const juce::String& id);
    bool isLearning(const juce::String& id) const;
    void clearMapping(const juce::String& id);
    void cancelLearn();
    int parameterIndex(const juce::String& id) const;

    // Runs an Airwindows algorithm in place on two float channels, in double
    // precision, blended with the dry signal by mix.
    template <typename Algorithm>
    void runAirwindows(float* left, float* right, int numSamples, Algorithm&& algorithm, float mix) noexcept
    {
        effects.bridge.run(left, right, numSamples, std::forward<Algorithm>(algorithm), mix);
    }

    // Message thread: posts one line for the status bar.
    void setStatus(const juce::String& text);
    juce::String getStatus() const;

    // Held from the start of the destructor until the last member is gone, when
    // the host deletes the instance off the message thread. Declared first so
    // it is destroyed last.
    std::optional<zarvo::MessageThreadGuard> destructionGuard;

    // ---- parameter tree ----
    juce::AudioProcessorValueTreeState parameters;

    // ---- editor-facing state (message thread unless marked) ----
    std::atomic<int> currentProgram{0};
    std::atomic<int> selectedPad{0};
    std::atomic<int> lastMidiPad{-1}; // audio thread writes, timer consumes
    std::atomic<int> uiRevision{0};
    juce::String breakPath;
    std::shared_ptr<const zv::Sample> breakSample;
    std::atomic<bool> freeRun{false}; // editor writes, audio thread reads
    juce::String libraryFolder;
    juce::String kitName;
    std::shared_ptr<const juce::String> statusText; // message thread, swapped atomically
    std::atomic<int> statusCounter{0};
    std::atomic<float> peakLeft{0.0f}, peakRight{0.0f};                 // audio thread writes
    std::atomic<float> shownBpm{120.0f};                                // audio thread writes
    std::atomic<bool> shownRunning{false};                              // audio thread writes
    std::atomic<double> shownPosition{0.0};                             // audio thread writes
    // MIDI learn: parameter index per controller (-1 unbound), the parameter
    // waiting for a controller, and a counter the editor watches. The message
    // thread arms and clears; the audio thread learns and drives.
    std::array<std::atomic<int>, 128> ccMap;
    std::atomic<int> learnTarget{-1};
    std::atomic<int> learnRevision{0};
    // Written by prepareToPlay and releaseResources (a host may call them on
    // any thread), read by the audio thread and the retirement timer.
    std::atomic<double> sampleRate{48000.0};
    std::atomic<bool> prepared{false};
    // Message thread: a fresh instance loads the first factory kit from its
    // start-up call; an offline host that sets up its own pads turns it off.
    bool loadKitAtStartup = true;

    // ---- engine (audio thread, with its atomic hand-over points) ----
    zv::Engine engine;
    // The hits sent to the host's MIDI output; its switch is stored with the extra state.
    zarvo::MidiOutQueue midiOut;

    std::array<PadSlot, zv::numPads> padSlots;
    std::shared_ptr<const zv::Sample> previewSample;
    zarvo::Loader loader;
    // Cleared first in the destructor; every pending callback holds a copy.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    std::vector<Retired> retired;              // message thread
    std::atomic<std::uint64_t> blockCounter{0}; // audio thread increments

    // Load generations (message thread writes, the loader reads to drop
    // superseded requests): a newer request supersedes an older one.
    std::array<std::array<std::atomic<int>, zv::numLayers>, zv::numPads> loadGeneration{};
    std::atomic<int> previewGeneration{0};
    std::atomic<int> breakGeneration{0};
    bool breakLoading = false; // message thread: a break request is on its way

    // Message thread: undo and redo of the editor's actions (see History.h).
    zarvo::History& history() { return undoHistory; }

    // Message thread: reads a Hydrogen, SFZ or DrumGizmo kit (file or folder)
    // and puts it on the pads (processor/interchange/kits/); false, changing
    // nothing, when nothing of it can be played. The status line says why.
    bool importKit(const juce::File& fileOrFolder);
    // Message thread: puts another instrument of the last imported kit on a
    // pad (-1 empties it).
    void placeImportedInstrument(int pad, int instrument);
    std::shared_ptr<const zarvo::ImportedKit> importedKit; // the last import, message thread
    std::array<int, zv::numPads> importedPads{};           // its instrument per pad, -1 none

private:
    void timerCallback() override;
    void startupCall();
    void handleMidi(const juce::MidiBuffer& midi, int numSamples) noexcept;
    void handleNoteOn(int note, float velocity, int offset) noexcept;
    void handleNoteOff(int note, int offset) noexcept;
    void handleController(int controller, int value, int offset) noexcept;
    void learnAndDrive(int controller, int value) noexcept;
    void takePadHits() noexcept;
    std::int64_t midiOutStepSamples() const noexcept;
    int breakBarsChoice() const noexcept;
    juce::File findKitFile(const juce::String& relativePath) const;
    juce::StringArray kitLayerPaths(const std::optional<juce::String>& file, bool family, int& missing) const;
    zarvo::HostTransport readHostTransport() const noexcept;
    void writeOutput(juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    void updateMeters(const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    std::array<zarvo::PadParamRefs, zv::numPads> padParams{};
    zarvo::PadParamWatch padWatch{parameters}; // which pads the next block must read again
    zarvo::GlobalParamRefs globalParams;
    zarvo::FxParamRefs fxParams;
    double freePosition = 0.0; // audio thread
    zarvo::EffectChain effects;
    // Declared last: it listens to the parameters and reads the pads and patterns.
    zarvo::History undoHistory{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZarvoProcessor)
};
