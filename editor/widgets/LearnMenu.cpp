/*
 * Builds the MIDI learn menu from a link's state and maps the chosen item ID back to the link's
 * callbacks. Showing it returns at once, and the choice is run later.
 */
#include "editor/widgets/LearnMenu.h"

namespace qxui
{
juce::PopupMenu learnMenu(const LearnLink& link)
{
    const int cc = link.cc();
    juce::PopupMenu menu;
    menu.addSectionHeader(cc >= 0 ? "Assegnato al CC " + juce::String(cc) : juce::String("Nessun CC assegnato"));
    if (link.learning())
        menu.addItem(learnItemCancel, "Annulla MIDI Learn");
    else
        menu.addItem(learnItemStart, "MIDI Learn: muovi un controllo MIDI");
    menu.addItem(learnItemClear, "Rimuovi assegnazione", cc >= 0);
    return menu;
}

void runLearnChoice(const LearnLink& link, int result)
{
    // A link may leave callbacks unset, and calling an empty std::function would throw.
    const auto run = [](const std::function<void()>& f) {
        if (f != nullptr)
            f();
    };
    switch (result)
    {
    case learnItemStart:
        run(link.startLearn);
        break;
    case learnItemClear:
        run(link.clearMapping);
        break;
    case learnItemCancel:
        run(link.cancelLearn);
        break;
    default:
        break;
    }
}

void showLearnMenu(const LearnLink& link, juce::Component* target)
{
    // The callback runs after this function has returned, so it captures the link by value and
    // does not depend on the caller's object still existing.
    learnMenu(link).showMenuAsync(juce::PopupMenu::Options().withTargetComponent(target),
                                  [copy = link](int result) { runLearnChoice(copy, result); });
}
} // namespace qxui
