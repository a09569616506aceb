#pragma once
#include "editor/PluginEditor.h"
#include "processor/host/OfflineHost.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace editor_rig
{
// A mouse event on a component, as the framework would deliver it.
juce::MouseEvent mouseAt(juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                         juce::Point<float> downPosition, bool dragged = false);
inline juce::MouseEvent mouseAt(juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods)
{
    return mouseAt(c, position, mods, position);
}
inline const juce::ModifierKeys leftButton{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys rightButton{juce::ModifierKeys::rightButtonModifier};
inline const juce::ModifierKeys ctrlClick{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier};

// Paints a component (and its children) into an image, as a window would.
juce::Image snapshot(juce::Component& c);
// Whether two colours are within tolerance on each of R, G and B.
bool near(juce::Colour a, juce::Colour b, int tolerance = 24);
// Opaque-enough pixels in an area that are near a colour.
int countNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24);

// Records the parameter gestures and changes a processor reports to its host.
struct GestureRecorder : juce::AudioProcessorListener
{
    explicit GestureRecorder(juce::AudioProcessor& p);
    ~GestureRecorder() override;
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;

    juce::AudioProcessor& processor;
    juce::StringArray events; // "begin 12", "change 12", "end 12"
};

// Stands in for a component's cached image and records what repaint() asks
// for; a component without a window repaints nothing otherwise.
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

    int count = 0;
    std::vector<juce::Rectangle<int>> areas;
    bool everything = false;
};
// Installs a recorder on c (which owns it) and returns it.
RepaintRecorder& recordRepaints(juce::Component& c);

// A processor on the offline host with an open editor, as a fresh window shows it.
struct EditorRig
{
    EditorRig();
    ~EditorRig();
    ZarvoProcessor& processor() { return host.processor(); }
    float value(const juce::String& id) { return processor().parameters.getRawParameterValue(id)->load(); }
    void setValue(const juce::String& id, float plain);

    zarvo::OfflineHost host;
    std::unique_ptr<ZarvoEditor> editor;
};
} // namespace editor_rig
