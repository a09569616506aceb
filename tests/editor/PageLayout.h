#pragma once
#include "editor/PageWalk.h"
#include "editor/widgets/TextFit.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace editor_rig
{
// A page's widget boxes and label areas: none overlaps another, and each lies
// inside one of the page's sections (but a free-standing one, such as the step grid). Given the window, the
// boxes are taken as the window shows them (through every zoom transform) and must lie inside it.
inline void expectTidyLayout(ZarvoPage& page, const juce::Component* window = nullptr,
                             const juce::Component* freeStanding = nullptr)
{
    const auto shown = [&](juce::Rectangle<int> area)
    { return window != nullptr ? window->getLocalArea(&page, area.toFloat()) : area.toFloat(); };
    std::vector<std::pair<juce::String, juce::Rectangle<float>>> boxes;
    std::vector<bool> inSection;
    for (auto* child : page.getChildren())
    {
        const auto* k = dynamic_cast<qxui::Knob*>(child);
        boxes.emplace_back(k != nullptr ? "knob " + k->getLabel() : juce::String("widget"),
                           shown(child->getBounds()));
        inSection.push_back(child != freeStanding);
    }
    inSection.resize(boxes.size() + page.labels.size(), true);
    for (const auto& l : page.labels)
        boxes.emplace_back("label " + l.text.substring(0, 24), shown(l.area));

    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& [name, box] = boxes[i];
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(box.intersects(boxes[j].second)) << name << " overlaps " << boxes[j].first;
        const bool inside = std::any_of(page.sections.begin(), page.sections.end(),
                                        [&](const auto& s) { return shown(s.area).contains(box); });
        EXPECT_TRUE(inside || !inSection[i]) << name << " " << box.toString() << " leaves its section";
        if (window != nullptr)
        {
            EXPECT_TRUE(window->getLocalBounds().toFloat().contains(box))
                << name << " " << box.toString() << " leaves the window";
        }
    }
}

// Every text a page draws is whole at its natural size, measured with the face
// its widget draws it with: help texts wrap at word boundaries inside their
// areas, one-line texts fit their boxes with a little room at each end, and
// section titles leave room for their hints. At a zoom, faces, boxes and
// margins are measured at the size the window draws them.
inline void expectWholeTexts(ZarvoPage& page, juce::LookAndFeel& lookAndFeel, float zoom = 1.0f)
{
    const float buttonMargin = 4.0f * zoom, cellMargin = 2.0f * zoom, hintGap = 12.0f * zoom;
    const auto at = [zoom](const juce::Font& f) { return f.withHeight(f.getHeight() * zoom); };
    const auto scaled = [zoom](auto length) { return static_cast<float>(length) * zoom; };
    const auto area = [zoom](juce::Rectangle<int> r)
    { return r.toFloat().transformedBy(juce::AffineTransform::scale(zoom)); };
    for (const auto& l : page.labels)
        EXPECT_TRUE(qxui::fitsWrappedInArea(l.text, at(ZarvoPage::labelFont(l)), area(l.area)))
            << "label \"" << l.text << "\" does not fit " << l.area.toString();
    for (const auto& s : page.sections)
    {
        const float hint =
            s.hint.isEmpty() ? 0.0f : hintGap + at(ZarvoPage::hintFont()).getStringWidthFloat(s.hint);
        EXPECT_LE(at(ZarvoPage::titleFont()).getStringWidthFloat(s.title) + hint,
                  scaled(ZarvoPage::titleArea(s).getWidth()))
            << "section " << s.title << " with its hint \"" << s.hint << "\"";
    }
    for (auto* child : page.getChildren())
    {
        const auto width = scaled(child->getWidth());
        if (auto* k = dynamic_cast<qxui::Knob*>(child))
        {
            EXPECT_TRUE(qxui::fitsOneLine(k->getLabel(), at(k->labelFont()), width))
                << "knob " << k->getLabel();
            EXPECT_TRUE(qxui::fitsOneLine(k->valueText(), at(k->valueFont()), width))
                << "knob " << k->getLabel() << " value " << k->valueText();
            for (const char* badge : {"LEARN", "CC 127"})
                EXPECT_TRUE(k->getLocalBounds().toFloat().contains(k->badgePill(badge)))
                    << "knob " << k->getLabel() << " badge " << badge << " "
                    << k->badgePill(badge).toString();
        }
        else if (auto* b = dynamic_cast<juce::TextButton*>(child))
        {
            EXPECT_TRUE(qxui::fitsOneLine(b->getButtonText(),
                                          at(lookAndFeel.getTextButtonFont(*b, b->getHeight())), width,
                                          buttonMargin))
                << "button " << b->getButtonText() << " " << b->getBounds().toString();
        }
        else if (auto* seg = dynamic_cast<qxui::Segmented*>(child))
        {
            for (int i = 0; i < seg->numOptions(); ++i)
                EXPECT_TRUE(qxui::fitsOneLine(seg->optionLabel(i), at(seg->labelFont(true)),
                                              scaled(seg->cellArea(i).getWidth()), cellMargin))
                    << "selector option " << seg->optionLabel(i);
        }
        else if (auto* t = dynamic_cast<qxui::Toggle*>(child); t != nullptr && !t->isLed())
        {
            for (const auto& text : {t->getOnText(), t->getOffText()})
                EXPECT_TRUE(qxui::fitsOneLine(text, at(qxui::Toggle::textFont()), width, buttonMargin))
                    << "toggle " << text;
        }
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
