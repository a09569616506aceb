/*
 * Implements the tools the editor tests share. Tests build an EditorRig, send its components
 * events made by mouseAt(), and read the result from parameter values, snapshots or one of the two
 * recorders. The recorders only note what they are told: GestureRecorder as a listener on the
 * processor, RepaintRecorder in the place of a component's cached image.
 */
#include "editor/EditorRig.h"

namespace editor_rig
{
juce::MouseEvent mouseAt(juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                         juce::Point<float> downPosition, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both target and originator, and press and event share one time, so a drag
    // shows only in the flag and the down position.
    return {juce::Desktop::getInstance().getMainMouseSource(),
            position,
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &c,
            &c,
            now,
            downPosition,
            now,
            1,
            dragged};
}

juce::Image snapshot(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// Alpha is ignored, which is why countNear() tests it separately. With tolerance 24, a channel of
// 100 matches 124 but not 125.
bool near(juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

int countNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int n = 0;
    const auto clipped = area.getIntersection(image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            if (p.getAlpha() > 200 && near(p, colour, tolerance))
                ++n;
        }
    return n;
}

GestureRecorder::GestureRecorder(juce::AudioProcessor& p) : processor(p)
{
    // The processor now holds a pointer to this recorder, so it has to outlive the recorder, whose
    // destructor takes the pointer back.
    processor.addListener(this);
}

GestureRecorder::~GestureRecorder()
{
    processor.removeListener(this);
}

void GestureRecorder::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float)
{
    events.add("change " + juce::String(index));
}

void GestureRecorder::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    events.add("begin " + juce::String(index));
}

void GestureRecorder::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    events.add("end " + juce::String(index));
}

bool RepaintRecorder::invalidateAll()
{
    ++count;
    everything = true;
    // True lets the repaint travel on to the parent, as it would without a recorder.
    return true;
}

bool RepaintRecorder::invalidate(const juce::Rectangle<int>& area)
{
    ++count;
    areas.push_back(area);
    return true;
}

RepaintRecorder& recordRepaints(juce::Component& c)
{
    auto* recorder = new RepaintRecorder();
    c.setCachedComponentImage(recorder);
    *recorder = {}; // installing it repaints the component once
    // The reference holds until c is destroyed or gets another cached image, since either deletes
    // the recorder.
    return *recorder;
}

EditorRig::EditorRig() : host(48000.0, 256)
{
    editor = std::make_unique<ZarvoEditor>(host.processor());
    editor->setVisible(true); // repaints travel only through visible components
}

EditorRig::~EditorRig()
{
    // The editor works on the host's processor, so it goes before the host.
    editor.reset();
}

void EditorRig::setValue(const juce::String& id, float plain)
{
    host.setParameter(id, plain);
}
} // namespace editor_rig
