/*
 * Lays out the lo-fi controls and keeps the recipe buttons in step with the parameters.
 * buildLofiPage binds knobs and switches to parameter IDs and stores a LofiRecipeMark beside each
 * recipe button. A click applies the recipe's values, and tickLofiPage then asks each mark whether
 * its values still hold and lights the button accordingly. The lit state therefore follows the
 * parameters, whoever changes them, and not the last click.
 */
#include "editor/PluginEditor.h"
#include "editor/pages/LofiRecipes.h"
#include "editor/pages/PageTables.h"
#include "processor/state/ParameterLayout.h"

// The LO-FI page: the lo-fi bus, its recipes and which pads pass through it.

namespace
{
constexpr int recipeLeft = 230, recipeStep = 96, recipeTop = 48, recipeWidth = 90, recipeHeight = 26;
constexpr int chainKnobTop = 134, phoneKnobTop = 262, chainKnob = 44;
constexpr int padToggleTop = 400, padToggleWidth = 64, padToggleHeight = 26;
} // namespace

void ZarvoEditor::buildLofiPage()
{
    auto& pg = page(lofiPage);
    const auto c = qxui::col::nebbia;

    section(pg, "LO-FI", {10, 6, 1180, 92}, c,
            "sul bus principale: i pad con LO-FI spento (pagina KIT) restano puliti");
    tog(pg, "lfOn", "ACCESO", c, {22, 40, 100, 26}, "SPENTO");
    knob(pg, "lfMix", "DOSE", c, 136, 28, 34);
    pg.addLabel("RICETTE", {230, 34, 80, 12}, qxui::col::dim, 10.0f);
    const auto& recipes = zarvo::lofiRecipes();
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        // The handler keeps a reference to the recipe, which stays valid because lofiRecipes
        // returns one static vector. Buttons step 96 pixels from x 230, so the third one starts at
        // 422.
        auto* b =
            button(pg, recipes[i].name,
                   {recipeLeft + recipeStep * static_cast<int>(i), recipeTop, recipeWidth, recipeHeight},
                   [this, &recipe = recipes[i]]
                   {
                       zarvo::applyLofiRecipe(proc, recipe);
                       // Updates the marks at once, so the pressed button lights up without
                       // waiting for the next tick.
                       tickLofiPage();
                   });
        // A click must not toggle the button by itself, or it would go dark when its recipe is
        // applied a second time.
        b->setClickingTogglesState(false);
        b->setTooltip(
            "Ricetta " + recipes[i].name +
            ": imposta tutta la catena lo-fi. Acceso: i suoi valori sono ancora tutti al loro posto");
        recipeMarks.emplace_back(b, zarvo::LofiRecipeMark(proc.parameters, recipes[i]));
    }

    section(pg, "DIGITALE", {10, 106, 380, 120}, c, "DeRez3 + Deckwrecka");
    zarvo::knobRow(*this, pg,
                   {{"lfRate", "FREQ. CAMP.", 22}, {"lfBits", "BIT", 120}, {"lfWreck", "DECKWRECKA", 218}},
                   chainKnobTop, chainKnob, c);

    section(pg, "NASTRO", {400, 106, 470, 120}, c, "QX tape");
    zarvo::knobRow(*this, pg,
                   {{"lfWarm", "CALORE", 412},
                    {"lfDrive", "SATURAZ.", 500},
                    {"lfWow", "WOW", 588},
                    {"lfFlutter", "FLUTTER", 676},
                    {"lfHiss", "FRUSCIO", 764}},
                   chainKnobTop, chainKnob, c);

    section(pg, "VINILE", {880, 106, 310, 120}, c, "ToVinyl4 + TapeDust");
    zarvo::knobRow(*this, pg,
                   {{"lfVinyl", "USURA", 892}, {"lfDust", "POLVERE", 990}, {"lfCrackle", "CREPITIO", 1088}},
                   chainKnobTop, chainKnob, c);

    section(pg, "TELEFONO E STEREO", {10, 234, 470, 120}, c);
    zarvo::knobRow(*this, pg,
                   {{"lfLo", "PASSA-ALTO", 22}, {"lfHi", "PASSA-BASSO", 120}, {"lfWidth", "LARGHEZZA", 218}},
                   phoneKnobTop, chainKnob, c);
    pg.addLabel("LARGHEZZA 0 = mono (telefono, radio).", {316, 272, 150, 40}, qxui::col::dim, 9.5f);

    section(pg, "PAD NEL LO-FI", {10, 362, 1180, 120}, c, "acceso = il pad passa dal lo-fi");
    for (int pad = 0; pad < zv::numPads; ++pad)
    {
        // Pads count from 0 in the parameter IDs and from 1 on the page: pad 0 shows "1", on or
        // off.
        const juce::String number(pad + 1);
        tog(pg, zarvo::pid(pad, "lofi"), number, c,
            {zarvo::padColumnX(pad), padToggleTop, padToggleWidth, padToggleHeight}, number);
    }
    // The same parameter as the LO-FI switch in the break area of the LOOP page.
    tog(pg, "brkLofi", "BREAK", qxui::col::orvano, {22, 440, 136, 26}, "BREAK");
    tickLofiPage();
}

void ZarvoEditor::tickLofiPage()
{
    for (auto& [b, mark] : recipeMarks)
    {
        const bool inPlace = mark.inPlace();
        // Reached only when the state differs. After DUSKA, moving lfHi from 9000 to 12000 Hz
        // breaks its mark, and the button goes dark here.
        if (b->getToggleState() != inPlace)
            b->setToggleState(inPlace, juce::dontSendNotification);
    }
}
