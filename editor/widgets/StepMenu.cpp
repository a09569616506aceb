/*
 * Builds the popup menu of one step, shows it without blocking, and applies the chosen id to the
 * pattern. A field value travels through the menu as base plus value: buildStepMenu adds the base
 * and applyMenuResult subtracts it, so the two must change together. Field choices unpack the step
 * word, alter one field and store the whole word again, while on/off, fills and clearing write
 * fixed words. The pattern can change while the menu is open, so the word is read afresh when the
 * result arrives.
 */
#include "editor/widgets/StepGrid.h"
#include "processor/sequencer/StepWord.h"
#include <array>

// The step grid's right-click menu: every field of one step, and the row fills.

namespace
{
// The values offered, not the values allowed: a step holding anything else, such as the default
// velocity of 100, shows no tick in that submenu.
constexpr std::array<int, 6> velocityItems{127, 110, 90, 70, 50, 30};
constexpr std::array<int, 5> probabilityItems{100, 75, 50, 25, 10};
constexpr std::array<int, 11> pitchItems{12, 7, 5, 3, 2, 0, -2, -3, -5, -7, -12};
constexpr std::array<int, 7> microItems{-40, -20, -10, 0, 10, 20, 40};
constexpr int maxHits = zarvo::stepField::maxRatchet;

// Field ids: the item's value added to its base, within these bounds.
constexpr int velocityIdFirst = 101, velocityIdLast = 227;
// Accepts 1 to 4 hits. The submenu is built up to maxHits, so this upper bound has to cover
// menuHitsBase + maxHits or the last choices would be ignored.
constexpr int hitsIdFirst = 11, hitsIdLast = 14;
constexpr int probabilityIdFirst = 300, probabilityIdLast = 400;
// Pitch and micro ids run both ways from their base: -12 semitones is 524 - 12 = 512 and +12 is
// 536. The ranges must not overlap each other or the MenuId commands, because the id alone tells
// which field is meant.
constexpr int pitchIdFirst = 500, pitchIdLast = 559;
constexpr int microIdFirst = 700, microIdLast = 799;

// Negative numbers bring their own sign and zero gets none: 7 gives "+7", 0 gives "0", -5 gives
// "-5".
juce::String signedNumber(int value)
{
    return (value > 0 ? "+" : "") + juce::String(value);
}

bool within(int id, int first, int last)
{
    return id >= first && id <= last;
}
} // namespace

juce::PopupMenu StepGrid::buildStepMenu(int row, int step) const
{
    // Read once, so that the caption, the ticks and the on/off text all describe the same word
    // even if the pattern is written meanwhile.
    const auto word = currentPattern().word(row, step);
    const bool on = zarvo::stepIsOn(word);
    const auto f = fieldsOf(word);

    juce::PopupMenu menu;
    menu.addSectionHeader("Pad " + juce::String(row + 1) + juce::String::fromUTF8(" \xc2\xb7 passo ") +
                          juce::String(step + 1));
    menu.addItem(menuOnOff, on ? "Spegni" : "Accendi");
    menu.addItem(menuReverse, "Reverse che arriva sul passo", true, zarvo::stepReverse(word));

    juce::PopupMenu velocity;
    // An off step reads as a fresh one with velocity 100, hence the extra test that the step is
    // on. The other submenus do tick the defaults of an off step, such as one hit and 100%.
    for (const int v : velocityItems)
        velocity.addItem(menuVelocityBase + v, juce::String(v), true, on && f.velocity == v);
    menu.addSubMenu("Velocity", velocity);

    juce::PopupMenu hits;
    for (int n = 1; n <= maxHits; ++n)
        hits.addItem(menuHitsBase + n, n == 1 ? juce::String("un colpo") : juce::String(n) + " colpi", true,
                     f.hits == n);
    menu.addSubMenu("Ribattuto", hits);

    juce::PopupMenu probability;
    for (const int p : probabilityItems)
        probability.addItem(menuProbabilityBase + p, juce::String(p) + "%", true, f.probability == p);
    menu.addSubMenu(juce::String::fromUTF8("Probabilit\xc3\xa0"), probability);

    juce::PopupMenu pitch;
    for (const int s : pitchItems)
        pitch.addItem(menuPitchBase + s, signedNumber(s) + " semitoni", true, f.pitch == s);
    menu.addSubMenu("Intonazione (808 e glide)", pitch);

    juce::PopupMenu micro;
    for (const int m : microItems)
        micro.addItem(menuMicroBase + m, signedNumber(m) + "%", true, f.micro == m);
    menu.addSubMenu("Spostamento (micro)", micro);

    menu.addSeparator();
    menu.addItem(menuFillCaption, "Riempi la riga ogni 2 / 4 / 8 passi...", false, false);
    menu.addItem(menuFillEvery2, "Riga: ogni 2 passi");
    menu.addItem(menuFillEvery4, "Riga: ogni 4 passi");
    menu.addItem(menuFillEvery8, "Riga: ogni 8 passi");
    menu.addItem(menuClearRow, "Svuota la riga");
    menu.addSeparator();
    menu.addItem(menuImportMidi, "Importa MIDI...", onImportMidi != nullptr);
    return menu;
}

void StepGrid::stepMenu(int row, int step)
{
    // The menu outlives this call and the grid may be deleted while it is open, so the callback
    // holds a SafePointer, which turns null in that case. Row and step are captured by value for
    // the same reason.
    juce::Component::SafePointer<StepGrid> safe(this);
    buildStepMenu(row, step).showMenuAsync(stepMenuOptions(row, step),
                                           [safe, row, step](int id)
                                           {
                                               if (safe != nullptr)
                                                   safe->applyMenuResult(row, step, id);
                                           });
}

juce::PopupMenu::Options StepGrid::stepMenuOptions(int row, int step) const
{
    // cellArea wants a visible column, not a step: with page 1 shown, step 40 is column 40 - 32 =
    // 8.
    const auto cell = cellArea(row, step - stepOfColumn(0));
    return juce::PopupMenu::Options().withTargetScreenArea(
        localAreaToGlobal(cell).getSmallestIntegerContainer());
}

void StepGrid::applyMenuResult(int row, int step, int id)
{
    if (row < 0 || row >= numRows || step < 0 || step >= zv::Pattern::maxSteps)
        return;
    if (id == menuImportMidi)
    {
        if (onImportMidi)
            onImportMidi(); // the import makes its own undo step
        return;
    }
    const bool fills = id == menuFillEvery2 || id == menuFillEvery4 || id == menuFillEvery8;
    // Lives until the function returns, whichever case returns, so all the writes of a row fill
    // fall inside one scope. The import has already returned above and never opens this one.
    const zarvo::History::Scope undoStep(proc.history(), id == menuClearRow ? "SVUOTA RIGA"
                                                         : fills            ? "RIEMPI RIGA"
                                                                            : "PASSO");
    auto& p = currentPattern();
    const auto word = p.word(row, step);
    auto f = fieldsOf(word);

    const auto fillRow = [&](int every)
    {
        // Rewrites the whole row, including the page not in view, and drops the fields of the
        // steps it replaces. The count starts at step 0, not at the clicked step: every 4 sets 0,
        // 4, 8 and so on. With every at 0 the first test fails, which clears the row and keeps k %
        // 0 from being evaluated.
        for (int k = 0; k < zv::Pattern::maxSteps; ++k)
            p.setWord(row, k, every > 0 && k % every == 0 ? zarvo::gridStepWord : 0u);
        repaint();
    };

    switch (id)
    {
    case menuOnOff:
        // Switching off stores an empty word, so the step's fields are lost; switching on again
        // gives the plain grid step, not the earlier one.
        p.setWord(row, step, zarvo::stepIsOn(word) ? 0u : zarvo::gridStepWord);
        repaint();
        return;
    case menuFillEvery2:
        fillRow(2);
        return;
    case menuFillEvery4:
        fillRow(4);
        return;
    case menuFillEvery8:
        fillRow(8);
        return;
    case menuClearRow:
        fillRow(0);
        return;
    case menuReverse:
        // Cases that break out of the switch share the single store below it; the others have
        // already written and return.
        f.reverse = !f.reverse;
        break;
    default:
        if (within(id, velocityIdFirst, velocityIdLast))
            f.velocity = id - menuVelocityBase;
        else if (within(id, hitsIdFirst, hitsIdLast))
            f.hits = id - menuHitsBase;
        else if (within(id, probabilityIdFirst, probabilityIdLast))
            f.probability = id - menuProbabilityBase;
        else if (within(id, pitchIdFirst, pitchIdLast))
            f.pitch = id - menuPitchBase;
        else if (within(id, microIdFirst, microIdLast))
            f.micro = id - menuMicroBase;
        else
            return; // dismissed, or the caption
        break;
    }
    // wordOf keeps probability at most 100, micro within +-50 and pitch within +-24.
    p.setWord(row, step, wordOf(f));
    repaint();
}
