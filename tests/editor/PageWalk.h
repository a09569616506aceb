#pragma once
#include "editor/PluginEditor.h"
#include <vector>

namespace editor_rig
{
// A parameter-bound widget of a page with the parameter its learn link names
// ("" when the catalogue has no parameter of that name).
struct BoundWidget
{
    juce::Component* component = nullptr;
    juce::String paramId;
};

// The ID a widget's learn link was wired with, found by arming learn for it
// and reading which parameter the processor armed; "" for an unknown ID.
juce::String wiredParamId(ZarvoProcessor& processor, const qxui::LearnLink& link);

// Every knob, selector and toggle of a page, in creation order.
std::vector<BoundWidget> boundWidgets(ZarvoProcessor& processor, ZarvoPage& page);

// The first child of a page of type W whose bounds hold a point (page coordinates).
template <typename W>
W* widgetAt(ZarvoPage& page, juce::Point<int> p)
{
    for (auto* c : page.getChildren())
        if (auto* w = dynamic_cast<W*>(c); w != nullptr && c->getBounds().contains(p))
            return w;
    return nullptr;
}

// The page's widget of type W wired to a parameter, or nullptr.
template <typename W>
W* widgetFor(ZarvoProcessor& processor, ZarvoPage& page, const juce::String& paramId)
{
    for (const auto& b : boundWidgets(processor, page))
        if (auto* w = dynamic_cast<W*>(b.component); w != nullptr && b.paramId == paramId)
            return w;
    return nullptr;
}

// The page's text button with this text, or nullptr.
juce::TextButton* buttonNamed(ZarvoPage& page, const juce::String& text);
} // namespace editor_rig
