#pragma once
#include "editor/PageWalk.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace editor_rig
{
// A page's widget boxes and label areas: none overlaps another, and each lies
// inside one of the page's sections.
inline void expectTidyLayout(ZarvoPage& page)
{
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> boxes;
    for (auto* child : page.getChildren())
    {
        const auto* k = dynamic_cast<qxui::Knob*>(child);
        boxes.emplace_back(k != nullptr ? "knob " + k->getLabel() : juce::String("widget"),
                           child->getBounds());
    }
    for (const auto& l : page.labels)
        boxes.emplace_back("label " + l.text.substring(0, 24), l.area);

    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& [name, box] = boxes[i];
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(box.intersects(boxes[j].second)) << name << " overlaps " << boxes[j].first;
        const bool inside = std::any_of(page.sections.begin(), page.sections.end(),
                                        [area = box](const auto& s) { return s.area.contains(area); });
        EXPECT_TRUE(inside) << name << " " << box.toString() << " leaves its section";
    }
}

// The parameter IDs of a page's widgets in creation order.
inline juce::StringArray boundIds(ZarvoProcessor& processor, ZarvoPage& page)
{
    juce::StringArray ids;
    for (const auto& w : boundWidgets(processor, page))
        ids.add(w.paramId);
    return ids;
}
} // namespace editor_rig
