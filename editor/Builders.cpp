/*
 * Makes the editor's controls and takes them down again. A maker creates a widget, places it, puts
 * it on its parent and hands it to ownedWidgets, which owns it; knobs, selectors and toggles are
 * also wired to their parameter and entered as plain pointers in a list that tick() walks to
 * repaint them. A caller that will rebuild part of a page passes a Group, which collects such
 * pointers so that destroyGroup can later remove exactly those widgets.
 */
#include "editor/ControlPurposes.h"
#include "editor/PluginEditor.h"
#include <algorithm>

namespace
{
constexpr int minKnobBox = 44;   // narrowest knob square the texts are laid out for
constexpr int knobSideRoom = 22; // room for the texts beside the square
constexpr int longLabel = 11;    // labels this long get the wide box
constexpr int wideKnobBox = 86;
constexpr int knobTextsHeight = 34; // name and value below the square
constexpr int seedMask = 0x7FFF;

template <typename T>
void forget(std::vector<T*>& list, juce::Component* c)
{
    // Compares addresses as Component pointers, so a widget of any kind may be passed; a list that
    // doesn't hold it stays unchanged.
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
} // namespace

int ZarvoEditor::paramSeed(const juce::String& paramId)
{
    // Unsigned arithmetic lets a long ID wrap around without undefined behaviour, and the mask
    // keeps the result in 0..32767. The same ID gives the same seed each time: "ab" gives 97 * 31
    // + 98 = 3105.
    unsigned h = 0;
    for (const auto c : paramId)
        h = h * 31u + static_cast<unsigned>(c);
    return static_cast<int>(h & static_cast<unsigned>(seedMask));
}

qxui::LearnLink ZarvoEditor::learnLinkFor(const juce::String& paramId)
{
    // The callbacks run long after this call, so they hold the ID by value; the processor is held
    // by reference and has to outlive the link.
    auto& p = proc;
    qxui::LearnLink link;
    link.currentCC = [&p, paramId] { return p.ccForParam(paramId); };
    link.isLearning = [&p, paramId] { return p.isLearning(paramId); };
    link.startLearn = [&p, paramId] { p.startLearn(paramId); };
    link.clearMapping = [&p, paramId] { p.clearMapping(paramId); };
    link.cancelLearn = [&p]
    {
        // The target is cleared before the revision moves: tick() repaints the controls on a new
        // revision, and they should then find learning already over.
        p.learnTarget.exchange(-1);
        ++p.learnRevision;
    };
    return link;
}

qxui::Knob* ZarvoEditor::knob(ZarvoPage& page, const juce::String& paramId, const juce::String& label,
                              juce::Colour colour, int x, int y, int diameter, Group* group)
{
    auto* k =
        new qxui::Knob(proc.parameters.getParameter(paramId), label, qxui::Knob::Style::Stacked, diameter);
    k->setAccent(colour, paramSeed(paramId));
    const int base = std::max(diameter, minKnobBox);
    const int width = label.length() < longLabel ? base + knobSideRoom : wideKnobBox;
    // Keeps a wide box centred where the normal one would be. Diameter 40 gives base 44 and a
    // normal width of 66; a long label gets 86, so the box starts (86 - 66) / 2 = 10 pixels
    // further left.
    k->setBounds(x - (width - base - knobSideRoom) / 2, y, width, diameter + knobTextsHeight);
    wire(*k, paramId);
    page.addAndMakeVisible(k);
    ownedWidgets.add(k);
    knobs.push_back(k);
    if (group != nullptr)
        group->push_back(k);
    return k;
}

qxui::Segmented* ZarvoEditor::seg(ZarvoPage& page, const juce::String& paramId,
                                  const juce::StringArray& labels, juce::Colour colour,
                                  juce::Rectangle<int> area, Group* group, int rows)
{
    auto* parameter = proc.parameters.getParameter(paramId);
    jassert(parameter != nullptr); // selectors are only made for parameters of the catalogue
    auto* s = new qxui::Segmented(parameter, labels);
    s->setAccent(colour);
    s->setRows(rows);
    s->setPurpose(zarvo::controlPurpose(paramId));
    s->setBounds(area);
    wire(*s, paramId);
    page.addAndMakeVisible(s);
    ownedWidgets.add(s);
    segments.push_back(s);
    if (group != nullptr)
        group->push_back(s);
    return s;
}

qxui::Toggle* ZarvoEditor::tog(ZarvoPage& page, const juce::String& paramId, const juce::String& onText,
                               juce::Colour colour, juce::Rectangle<int> area, const juce::String& offText,
                               Group* group)
{
    auto* parameter = proc.parameters.getParameter(paramId);
    jassert(parameter != nullptr); // toggles are only made for parameters of the catalogue
    auto* t = new qxui::Toggle(parameter, onText, offText.isEmpty() ? juce::String("SPENTO") : offText);
    t->setAccent(colour);
    t->setPurpose(zarvo::controlPurpose(paramId));
    t->setBounds(area);
    wire(*t, paramId);
    page.addAndMakeVisible(t);
    ownedWidgets.add(t);
    toggles.push_back(t);
    if (group != nullptr)
        group->push_back(t);
    return t;
}

juce::TextButton* ZarvoEditor::button(juce::Component& parent, const juce::String& text,
                                      juce::Rectangle<int> area, std::function<void()> onClick)
{
    auto* b = new juce::TextButton(text);
    b->setBounds(area);
    b->onClick = std::move(onClick);
    // A clicked button leaves the keyboard focus with the editor (Enter plays the pad, not the button).
    b->setWantsKeyboardFocus(false);
    // Buttons have no parameter, so they are neither wired nor entered in the lists that tick()
    // repaints for MIDI learn.
    parent.addAndMakeVisible(b);
    ownedWidgets.add(b);
    return b;
}

void ZarvoEditor::section(ZarvoPage& page, const juce::String& title, juce::Rectangle<int> area,
                          juce::Colour colour, const juce::String& hint)
{
    page.sections.push_back({title, hint, area, colour});
    page.repaint(area);
}

void ZarvoEditor::destroyGroup(Group& group)
{
    for (auto* c : group)
    {
        // The lists and masterKnob hold plain pointers, so they must let go of the widget before
        // it is deleted, or the next tick could touch freed memory.
        forget(knobs, c);
        forget(segments, c);
        forget(toggles, c);
        if (c == masterKnob)
            masterKnob = nullptr;
        // removeObject deletes the widget, and a JUCE component leaves its parent as it is
        // destroyed.
        if (ownedWidgets.contains(c))
            ownedWidgets.removeObject(c);
        else if (auto* parent = c->getParentComponent())
            parent->removeChildComponent(c); // owned elsewhere: only taken off the page
    }
    // The group's pointers may now dangle; emptied, it can be filled again by the next build.
    group.clear();
}
