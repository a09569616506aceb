/*
 * Presses the recipe buttons of the lo-fi page and checks the parameters, the messages to the
 * host, the status text and the lit button. A recipe is a name with an ordered list of parameter
 * ids and values, and applying it writes the whole list, so nothing of an earlier recipe remains.
 * A button is lit by comparing the present values with its recipe, not by remembering the last
 * click. The routing of pads and break into the lo-fi bus is outside the recipes and must stay
 * untouched.
 */
#include "editor/EditorRig.h"
#include "editor/PageWalk.h"
#include "editor/pages/LofiRecipes.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace editor_rig;

namespace
{
struct LofiRecipeFixture : ::testing::Test
{
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
    ZarvoPage& page = ed.page(ZarvoEditor::lofiPage);

    // Throws because it returns a reference, and the fatal ASSERT macros only work in functions
    // that return void. GoogleTest reports the exception as a failure of the test.
    juce::TextButton& recipeButton(const juce::String& name)
    {
        auto* b = buttonNamed(page, name);
        if (b == nullptr)
            throw std::runtime_error("no recipe button " + name.toStdString());
        return *b;
    }

    // Within a ten-thousandth of the parameter's range.
    void expectHolds(const juce::String& id, float expected, const juce::String& context)
    {
        // The tolerance scales with the range, since values pass through the normalised 0..1 form
        // and lose a little precision: a range 2.0 wide allows 0.0002.
        const auto& range = p.parameters.getParameterRange(id);
        EXPECT_NEAR(rig.value(id), expected, 1.0e-4f * (range.end - range.start))
            << id << " after " << context;
    }
};
} // namespace

TEST_F(LofiRecipeFixture, TelefonoMakesAMonoPhoneBandAndSaysSo)
{
    // Starts from values the recipe does not use, so that their change proves the click had an
    // effect.
    rig.setValue("lfOn", 0.0f);
    rig.setValue("lfWidth", 1.3f);
    ed.tick();

    // triggerClick only posts a message, so the queue has to be pumped before anything is checked.
    recipeButton("TELEFONO").triggerClick();
    zarvo::OfflineHost::pumpMessages(60);

    EXPECT_EQ(rig.value("lfWidth"), 0.0f);
    expectHolds("lfLo", 450.0f, "TELEFONO");
    expectHolds("lfHi", 3200.0f, "TELEFONO");
    EXPECT_EQ(rig.value("lfOn"), 1.0f);
    EXPECT_TRUE(widgetFor<qxui::Toggle>(p, page, "lfOn")->isOn()) << "the page's switch follows";
    EXPECT_EQ(widgetFor<qxui::Knob>(p, page, "lfWidth")->slider.getValue(), 0.0);

    EXPECT_EQ(p.getStatus(), "Lo-fi: TELEFONO");
    ed.tick();
    EXPECT_EQ(ed.statusText, "Lo-fi: TELEFONO");
}

TEST_F(LofiRecipeFixture, SecondRecipeLeavesOnlyItsOwnValues)
{
    const auto& recipes = zarvo::lofiRecipes();
    // Runs each ordered pair of different recipes, 30 for six of them, because a value the second
    // one failed to write would only show after certain first ones.
    for (const auto& first : recipes)
        for (const auto& second : recipes)
        {
            if (&first == &second)
                continue;
            // Calling the handler directly runs it at once, so no message pumping is needed here.
            recipeButton(first.name).onClick();
            recipeButton(second.name).onClick();
            ASSERT_EQ(second.values.size(), 16u);
            for (const auto& [id, value] : second.values)
                expectHolds(id, value, first.name + " then " + second.name);
            EXPECT_EQ(p.getStatus(), "Lo-fi: " + second.name);
        }
}

TEST_F(LofiRecipeFixture, EveryRecipeSetsTheSameSixteenCatalogueParameters)
{
    const auto& recipes = zarvo::lofiRecipes();
    ASSERT_EQ(recipes.size(), 6u);
    for (const auto& r : recipes)
    {
        ASSERT_EQ(r.values.size(), recipes.front().values.size()) << r.name;
        // Ids are compared position by position: the same parameters in another order fail too.
        for (std::size_t i = 0; i < r.values.size(); ++i)
        {
            EXPECT_EQ(r.values[i].first, recipes.front().values[i].first) << r.name << " sets another order";
            EXPECT_NE(p.parameters.getParameter(r.values[i].first), nullptr) << r.values[i].first;
        }
        EXPECT_EQ(r.values.front(), std::make_pair(juce::String("lfOn"), 1.0f))
            << "every recipe turns the bus on";
    }
}

TEST_F(LofiRecipeFixture, EachValueReachesTheHostInOrderWithoutAGestureAndRoutingStays)
{
    rig.setValue("p3_lofi", 0.0f);
    rig.setValue("brkLofi", 0.0f);
    // Attached after the routing values are set, so those two changes are not among the recorded
    // events.
    GestureRecorder recorder(p);
    recipeButton("VINILE").onClick();
    const auto& recipes = zarvo::lofiRecipes();
    const auto vinile =
        std::find_if(recipes.begin(), recipes.end(), [](auto& r) { return r.name == "VINILE"; });
    ASSERT_NE(vinile, recipes.end());

    // The exact count matters: a gesture start or end in the record would push it past sixteen.
    ASSERT_EQ(recorder.events.size(), 16u);
    for (int i = 0; i < 16; ++i)
    {
        const int index = p.parameterIndex(vinile->values[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(recorder.events[static_cast<std::size_t>(i)], "change " + juce::String(index));
    }
    EXPECT_EQ(rig.value("p3_lofi"), 0.0f) << "recipes leave the pads' routing alone";
    EXPECT_EQ(rig.value("brkLofi"), 0.0f);
    // This pad was not set by the test, so its routing has to be on still, while the two switched
    // off above stay off.
    EXPECT_EQ(rig.value("p4_lofi"), 1.0f);
}

TEST_F(LofiRecipeFixture, TheRecipeWhoseValuesAreAllInPlaceIsLit)
{
    const auto& recipes = zarvo::lofiRecipes();
    // Collects all lit buttons, so that two recipes lit at once fail as well as none.
    const auto litNames = [&]
    {
        juce::StringArray lit;
        for (const auto& r : recipes)
            if (recipeButton(r.name).getToggleState())
                lit.add(r.name);
        return lit;
    };
    ed.tick();
    EXPECT_TRUE(litNames().isEmpty()) << "a fresh lo-fi bus is no recipe";

    for (const auto& recipe : recipes)
    {
        recipeButton(recipe.name).triggerClick();
        zarvo::OfflineHost::pumpMessages(60);
        EXPECT_EQ(litNames(), juce::StringArray(recipe.name)) << "right after the click";

        // Any one of the sixteen values moved puts the mark out; the recipe again lights it.
        for (const auto& [id, value] : recipe.values)
        {
            auto* parameter = p.parameters.getParameter(id);
            // Recipe values are in the parameter's own units and the host works in 0..1, so the
            // value is converted before it is moved.
            const float held = parameter->convertTo0to1(value);
            // Moves by a quarter without leaving 0..1: from the upper half downwards, 1.0 to 0.75,
            // and from the lower half upwards, 0.0 to 0.25.
            parameter->setValueNotifyingHost(held > 0.5f ? held - 0.25f : held + 0.25f);
            ed.tick();
            EXPECT_TRUE(litNames().isEmpty()) << recipe.name << " after " << id << " moved";

            zarvo::applyLofiRecipe(p, recipe); // as automation or a kit would bring the values back
            ed.tick();
            EXPECT_EQ(litNames(), juce::StringArray(recipe.name)) << recipe.name << " after " << id;
        }
    }

    // The loop ended by applying the last recipe again, so that one must stay lit when only the
    // routing changes.
    rig.setValue("p3_lofi", 0.0f);
    ed.tick();
    EXPECT_EQ(litNames(), juce::StringArray(recipes.back().name))
        << "the pads' routing is no part of a recipe";
}
