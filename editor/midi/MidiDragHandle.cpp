/*
 * Turns a mouse drag on the handle into a file drag to another program. mouseDrag waits for a
 * small movement, then startDrag has the processor write the pattern and passes the path to
 * performDrag.
 */
#include "editor/midi/MidiDragHandle.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Palette.h"

namespace qxui
{
namespace
{
constexpr int dragStartPixels = 4;
constexpr float corner = 4.0f;
constexpr float textSize = 12.0f;
} // namespace

MidiDragHandle::MidiDragHandle(ZarvoProcessor& processor) : proc(processor)
{
    setTooltip("Trascina il pattern in un'altra applicazione (DAW, scrivania) come file MIDI");
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    // The false tells JUCE that the target may not move the file, only copy it.
    performDrag = [this](const juce::StringArray& files)
    { juce::DragAndDropContainer::performExternalDragDropOfFiles(files, false, this); };
}

juce::File MidiDragHandle::prepareFile()
{
    return proc.patternMidiForDrag();
}

bool MidiDragHandle::startDrag()
{
    const auto file = prepareFile();
    // Covers a failed write: no drag begins without a file on disk.
    if (!file.existsAsFile())
        return false;
    if (performDrag)
        performDrag(juce::StringArray(file.getFullPathName()));
    return true;
}

void MidiDragHandle::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(0.5f);
    g.setColour(isMouseOverOrDragging() ? col::panelHi : col::pill);
    g.fillRoundedRectangle(area, corner);
    g.setColour(col::amber);
    g.drawRoundedRectangle(area, corner, 1.0f);
    g.setFont(font(textSize, true));
    g.drawText(juce::String::fromUTF8("MIDI \xe2\x87\xa2"), getLocalBounds(), juce::Justification::centred,
               false);
}

void MidiDragHandle::mouseDrag(const juce::MouseEvent& e)
{
    if (dragging || e.getDistanceFromDragStart() < dragStartPixels)
        return;
    // Set before the attempt and cleared only in mouseUp, so further movement neither rewrites the
    // file nor retries a failed start.
    dragging = true;
    startDrag();
}

void MidiDragHandle::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
    // The fill depends on the mouse state, which has just changed.
    repaint();
}
} // namespace qxui
