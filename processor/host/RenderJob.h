#pragma once
#include <cstdint>
#include <functional>
#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>
#include <vector>

namespace zarvo
{

// Everything one headless render needs, as given on the command line.
struct RenderOptions
{
    struct PadLoad
    {
        int pad = 0;       // 0-based
        int layer = 0;     // 0 main sound, 1 second layer
        juce::File source; // a file or a folder
    };
    struct Hit
    {
        double seconds = 0.0;
        int pad = 0; // 0-based
        float velocity = 1.0f;
    };

    juce::File output;
    double sampleRate = 48000.0;
    int blockSize = 256;
    double seconds = -1.0; // below 0: long enough for the MIDI and hits plus a tail
    int bars = 0;          // above 0: the length in bars of four beats at the render's tempo
    int bitsPerSample = 24;
    std::vector<PadLoad> pads;
    bool allTakes = false;
    std::vector<std::pair<juce::String, float>> params; // plain units
    juce::File midiFile;
    std::vector<Hit> hits;
    int program = -1;         // factory kit, -1 none
    juce::File kitFile;       // a user kit to load
    juce::File importKit;     // a Hydrogen, SFZ or DrumGizmo kit (file or folder) to import
    juce::File stateFile;     // a saved state blob to restore
    juce::File breakFile;     // a break loop to load
    int chop = 0;             // 16 or 8: slice the break onto the pads with its pattern
    juce::File saveKitTo;     // after the render: the kit as a .qxzarvo file
    juce::File saveStateTo;   // after the render: the state blob
    bool play = false;        // run the free transport (the sequencer plays)
    double hostBpm = 0.0;     // above 0: a host transport at this tempo
    double hostStart = 0.0;   // the host transport's start position in quarter notes
    bool hostStopped = false; // the host transport is there but does not play
    int pattern = -1;         // 0-7: the pattern to play, -1 leaves it as it is
    std::vector<std::pair<int, juce::String>> patternLines; // pattern index, saved-form line
    juce::File patternMidi; // a MIDI file into the current pattern, as the step grid imports it
    juce::File exportMidi;  // after the render: every hit it played, as a MIDI file
    double loadTimeoutSeconds = 120.0;
    // Stems: main.wav and one file per pad that sounded, each pad on its own
    // output for the render, or only the pads the kit routes so.
    juce::File stemsFolder;
    bool stemsKeepMainRouting = false;
};

struct ParsedArgs
{
    std::optional<RenderOptions> options; // empty on error or for --help
    bool help = false;
    juce::String error;
};

ParsedArgs parseRenderArgs(const juce::StringArray& args);
juce::String renderUsage();

// The longest render: an hour.
inline constexpr double maxRenderSeconds = 3600.0;

struct RenderReport
{
    bool ok = false;
    juce::String error;         // one line: the renderer's reason, with what the processor posted
    juce::StringArray warnings; // what went wrong without spoiling the render (a kit's missing sample)
    double seconds = 0.0;
    float peak = 0.0f;
    float rms = 0.0f;
    double realtimeFactor = 0.0; // seconds of audio per second spent in block processing
    int padsLoaded = 0;
    std::int64_t nonFiniteSamples = 0; // written as silence
    juce::StringArray stems;           // the stem files written, main.wav first
};

// Runs the render on the calling (message) thread and streams it to the
// output file; progress, when given, is called now and then with the fraction
// done. Fails, leaving any existing output file as it was, when the output
// cannot be written, a parameter is out of its range, or a pad, break, kit,
// state or MIDI file asked for cannot be read, or nothing would sound.
RenderReport runRender(const RenderOptions& options, const std::function<void(double)>& progress = {});

} // namespace zarvo
