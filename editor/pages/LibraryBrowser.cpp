#include "editor/PluginEditor.h"

// The KIT page's left column: the sample library's file tree with its
// buttons, and the files dropped onto the window from the desktop.

void ZarvoEditor::buildBrowser() {}

void ZarvoEditor::selectionChanged() {}

void ZarvoEditor::fileClicked(const juce::File&, const juce::MouseEvent&) {}

void ZarvoEditor::fileDoubleClicked(const juce::File&) {}

void ZarvoEditor::browserRootChanged(const juce::File&) {}

bool ZarvoEditor::isInterestedInFileDrag(const juce::StringArray&)
{
    return true;
}

void ZarvoEditor::filesDropped(const juce::StringArray&, int, int) {}
