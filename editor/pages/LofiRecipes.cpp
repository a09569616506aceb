#include "editor/pages/LofiRecipes.h"
#include <array>
#include <cmath>

namespace zarvo
{
namespace
{
constexpr std::size_t numRecipes = 6;
constexpr float heldTolerance = 1.0e-5f; // of the normalised range

// One parameter across all recipes, in the order of the names below.
struct RecipeRow
{
    const char* paramId;
    std::array<float, numRecipes> values;
};

constexpr std::array<const char*, numRecipes> recipeNames{"DUSKA",  "FROSTA",   "CASSETTA",
                                                          "VINILE", "TELEFONO", "8 BIT"};

// Every recipe sets the same 16 parameters in this order; lfOn switches the bus on.
constexpr std::array<RecipeRow, 16> recipeTable{{
    {"lfOn", {1, 1, 1, 1, 1, 1}},
    {"lfRate", {0, 0.25f, 0, 0, 0.2f, 0.65f}},
    {"lfBits", {0.12f, 0.35f, 0, 0, 0.3f, 0.75f}},
    {"lfWreck", {0, 0.2f, 0, 0, 0, 0}},
    {"lfDust", {0, 0.1f, 0.05f, 0.1f, 0, 0}},
    {"lfVinyl", {0, 0, 0, 0.6f, 0, 0}},
    {"lfWarm", {0.6f, 0.3f, 0.65f, 0.5f, 0.2f, 0.1f}},
    {"lfDrive", {0.3f, 0.4f, 0.45f, 0.2f, 0.6f, 0.2f}},
    {"lfWow", {0.05f, 0, 0.35f, 0.15f, 0, 0}},
    {"lfFlutter", {0, 0.1f, 0.3f, 0.05f, 0, 0}},
    {"lfHiss", {0.05f, 0, 0.35f, 0.1f, 0.1f, 0}},
    {"lfCrackle", {0, 0.25f, 0, 0.55f, 0, 0}},
    {"lfLo", {20, 40, 40, 30, 450, 20}},                // Hz
    {"lfHi", {9000, 16000, 11000, 12000, 3200, 20000}}, // Hz
    {"lfWidth", {0.9f, 1.2f, 0.85f, 0.9f, 0, 1}},
    {"lfMix", {0.8f, 0.7f, 1, 1, 1, 1}},
}};

std::vector<LofiRecipe> buildRecipes()
{
    std::vector<LofiRecipe> recipes;
    for (std::size_t r = 0; r < numRecipes; ++r)
    {
        LofiRecipe recipe{recipeNames[r], {}};
        for (const auto& row : recipeTable)
            recipe.values.emplace_back(row.paramId, row.values[r]);
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}
} // namespace

const std::vector<LofiRecipe>& lofiRecipes()
{
    static const std::vector<LofiRecipe> recipes = buildRecipes();
    return recipes;
}

void applyLofiRecipe(ZarvoProcessor& processor, const LofiRecipe& recipe)
{
    // All sixteen values are one undo step.
    const History::Scope undoStep(processor.history(), "LO-FI " + recipe.name);
    for (const auto& [id, value] : recipe.values)
    {
        auto* parameter = processor.parameters.getParameter(id);
        if (parameter == nullptr)
            continue;
        // The host hears of each value; a recipe is a preset jump, not a gesture.
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }
    processor.setStatus("Lo-fi: " + recipe.name);
}

LofiRecipeMark::LofiRecipeMark(juce::AudioProcessorValueTreeState& parameters, const LofiRecipe& recipe)
{
    for (const auto& [id, value] : recipe.values)
        if (auto* parameter = parameters.getParameter(id))
        {
            // The value the parameter keeps is the one its range snaps to.
            const float snapped = parameter->convertFrom0to1(parameter->convertTo0to1(value));
            held.emplace_back(parameter, parameter->convertTo0to1(snapped));
        }
}

bool LofiRecipeMark::inPlace() const
{
    for (const auto& [parameter, value] : held)
        if (std::abs(parameter->getValue() - value) > heldTolerance)
            return false;
    return !held.empty();
}
} // namespace zarvo
