#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qxui
{
// What the header band shows, read from the processor once per paint.
struct HeaderReadings
{
    juce::String status;
    float bpm = 120.0f;
    bool running = false;
    double position = 0.0; // quarter notes
    float peakLeft = 0.0f, peakRight = 0.0f;
};

inline constexpr int headerWidth = 1200;
inline constexpr int headerHeight = 70;

// The whole editor background: the camouflaged band with title, banner,
// status, tempo, position and meters, and the rule under the tabs.
void paintHeader(juce::Graphics& g, const HeaderReadings& readings);
} // namespace qxui

namespace zarvo
{
// "fermo" while stopped; otherwise bar and beat in four-four, "2.3" for the
// third beat of the second bar.
juce::String positionText(bool running, double quarterNotes);
// The tempo with one decimal and " BPM".
juce::String tempoText(float bpm);
// The tempo the header shows: while the transport runs, the one it runs at;
// while stopped, the one that will play next: the host's when the plug-in
// plays under a host transport, else the free tempo the PLAY button starts.
float shownTempo(bool running, bool underHost, float transportTempo, float freeTempo);
// The play button's text: what a press will do.
juce::String playButtonText(bool running);
} // namespace zarvo
