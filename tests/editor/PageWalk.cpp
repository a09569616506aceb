/*
 * Finds which parameter each widget of a page is bound to, by starting its learn mode and reading
 * the index the processor then holds as target; it also finds a button by its text.
 */
#include "editor/PageWalk.h"

namespace editor_rig
{
juce::String wiredParamId(ZarvoProcessor& processor, const qxui::LearnLink& link)
{
    if (link.startLearn == nullptr)
        return {};
    link.startLearn();
    // Read before cancelLearn, since learning was started only for this look.
    const int index = processor.learnTarget.load();
    link.cancelLearn();
    const auto& all = processor.getParameters();
    // An index outside the list, such as a negative one, yields an empty id.
    if (index < 0 || index >= all.size())
        return {};
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(all[index]))
        return withId->getParameterID();
    return {};
}

std::vector<BoundWidget> boundWidgets(ZarvoProcessor& processor, ZarvoPage& page)
{
    std::vector<BoundWidget> found;
    // Direct children only; widgets nested deeper are not reached.
    for (auto* c : page.getChildren())
    {
        const qxui::LearnLink* link = nullptr;
        if (auto* k = dynamic_cast<qxui::Knob*>(c))
            link = &k->link;
        else if (auto* s = dynamic_cast<qxui::Segmented*>(c))
            link = &s->link;
        else if (auto* t = dynamic_cast<qxui::Toggle*>(c))
            link = &t->link;
        if (link != nullptr)
            found.push_back({c, wiredParamId(processor, *link)});
    }
    return found;
}

juce::TextButton* buttonNamed(ZarvoPage& page, const juce::String& text)
{
    for (auto* c : page.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*>(c); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}
} // namespace editor_rig
