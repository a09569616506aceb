#include "editor/zoom/EditorZoom.h"
#include "editor/PluginEditor.h"
#include "processor/state/Settings.h"
#include <cmath>

namespace zarvo
{
int zoomPercentForWidth(int width, int designWidth)
{
    if (designWidth <= 0)
        return designZoomPercent;
    const int percent = juce::roundToInt(100.0 * width / designWidth);
    return juce::jlimit(minZoomPercent, maxZoomPercent, percent);
}

juce::PopupMenu zoomMenu(int currentPercent, int firstId)
{
    juce::PopupMenu menu;
    for (std::size_t i = 0; i < zoomChoices.size(); ++i)
        menu.addItem(firstId + static_cast<int>(i), juce::String(zoomChoices[i]) + " %", true,
                     zoomChoices[i] == currentPercent);
    return menu;
}

std::optional<int> zoomChoiceFor(int id, int firstId)
{
    const int index = id - firstId;
    if (index < 0 || index >= static_cast<int>(zoomChoices.size()))
        return std::nullopt;
    return zoomChoices[static_cast<std::size_t>(index)];
}
} // namespace zarvo

namespace
{
juce::Point<int> windowSizeFor(int percent)
{
    return {juce::roundToInt(ZarvoEditor::editorWidth * percent / 100.0),
            juce::roundToInt(ZarvoEditor::editorHeight * percent / 100.0)};
}
} // namespace

void ZarvoEditor::setUpZoom()
{
    // The corner drags the size; a host may resize too. The design's proportions always stay.
    setResizable(true, true);
    const auto smallest = windowSizeFor(zarvo::minZoomPercent);
    const auto largest = windowSizeFor(zarvo::maxZoomPercent);
    setResizeLimits(smallest.x, smallest.y, largest.x, largest.y);
    getConstrainer()->setFixedAspectRatio(static_cast<double>(editorWidth) / editorHeight);
    rememberedZoomPercent = zarvo::readZoomSetting(zarvo::minZoomPercent, zarvo::maxZoomPercent)
                                .value_or(zarvo::designZoomPercent);
    const auto size = windowSizeFor(rememberedZoomPercent);
    setSize(size.x, size.y);
}

float ZarvoEditor::zoom() const
{
    const float z = static_cast<float>(getWidth()) / static_cast<float>(editorWidth);
    return juce::jlimit(zarvo::minZoomPercent / 100.0f, zarvo::maxZoomPercent / 100.0f, z);
}

int ZarvoEditor::zoomPercent() const
{
    return zarvo::zoomPercentForWidth(getWidth(), editorWidth);
}

void ZarvoEditor::setZoomPercent(int percent)
{
    percent = juce::jlimit(zarvo::minZoomPercent, zarvo::maxZoomPercent, percent);
    rememberedZoomPercent = percent;
    zarvo::writeZoomSetting(percent);
    const auto size = windowSizeFor(percent);
    setSize(size.x, size.y);
}

juce::Rectangle<int> ZarvoEditor::windowArea(juce::Rectangle<int> designArea) const
{
    return designArea.toFloat()
        .transformedBy(juce::AffineTransform::scale(zoom()))
        .getSmallestIntegerContainer();
}

void ZarvoEditor::applyZoom()
{
    // Every child keeps its design bounds and is drawn scaled, so text and paths are drawn
    // at the window's own size. The tooltips, the resize corner and a file chooser are
    // placed by the framework in window coordinates and stay as they are.
    const auto scale = juce::AffineTransform::scale(zoom());
    for (auto* child : getChildren())
    {
        const bool framework = child == &tooltipWindow ||
                               dynamic_cast<juce::ResizableCornerComponent*>(child) != nullptr ||
                               dynamic_cast<juce::FileChooserDialogBox*>(child) != nullptr;
        if (!framework)
            child->setTransform(scale);
    }
}

void ZarvoEditor::childrenChanged()
{
    if (!getLocalBounds().isEmpty())
        applyZoom();
}

void ZarvoEditor::fitToScreenOnce()
{
    // A zoom remembered on a large screen may not fit the one the window opens on: it then
    // shows the largest zoom that fits, and the settings file keeps the choice for next time.
    if (fittedToScreen || !isShowing())
        return;
    fittedToScreen = true;
    const auto shown = getScreenBounds();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(shown);
    if (display == nullptr || display->userArea.isEmpty() || shown.isEmpty())
        return;
    // The window's title bar and frame take some room too.
    const auto room = display->userArea.reduced(0, 24);
    const double fit = std::min(static_cast<double>(room.getWidth()) / shown.getWidth(),
                                static_cast<double>(room.getHeight()) / shown.getHeight());
    if (fit >= 1.0)
        return;
    const int percent = juce::jmax(zarvo::minZoomPercent, static_cast<int>(std::floor(zoomPercent() * fit)));
    const auto size = windowSizeFor(percent);
    rememberedZoomPercent = percent;
    setSize(size.x, size.y);
    // The app's own window was placed for the larger size; a host places its window itself.
    if (auto* window = dynamic_cast<juce::ResizableWindow*>(getTopLevelComponent()))
        window->setBounds(window->getBounds().constrainedWithin(display->userArea));
}

void ZarvoEditor::rememberSettledZoom()
{
    fitToScreenOnce();
    // A size dragged with the corner or set by the host is remembered once the mouse is up.
    // An editor that is not on screen (a test's) never writes.
    const int percent = zoomPercent();
    if (percent == rememberedZoomPercent || !isShowing() ||
        juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;
    rememberedZoomPercent = percent;
    zarvo::writeZoomSetting(percent);
}
