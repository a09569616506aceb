/*
 * Drives the editor as a user would, with mouse events, button handlers, menu results and a key
 * press, and checks what reaches the undo history. Each entry in a table of cases prepares a fresh
 * editor, then performs one action. The parameterised test takes a snapshot before and after it,
 * expects exactly one step, and compares new snapshots after undo and redo with those two. The
 * remaining tests read the undo buttons and the labels given to knob steps.
 */
#include "editor/EditorRig.h"
#include "editor/PadFiles.h"
#include "editor/pages/LofiRecipes.h"
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/UndoButtons.h"
#include "processor/history/Snapshot.h"
#include "processor/sequencer/StepWord.h"
#include <functional>
#include <gtest/gtest.h>

using namespace editor_rig;

namespace
{
// The first button on a page whose text is text.
juce::TextButton* findButton(juce::Component& root, const juce::String& text)
{
    // Depth first: a child is tested before its own children, and its whole subtree before the
    // next sibling. The root itself is not tested, and null comes back when no text matches.
    for (auto* child : root.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*>(child); b != nullptr && b->getButtonText() == text)
            return b;
        if (auto* found = findButton(*child, text))
            return found;
    }
    return nullptr;
}

constexpr float reachableError = 1.0e-6f; // relative: a few float steps

// Every difference between two snapshots, named, so a failure says what was not put back.
juce::StringArray differences(ZarvoProcessor& p, const zarvo::Snapshot& a, const zarvo::Snapshot& b)
{
    juce::StringArray out;
    // Entry i of params is taken to be the processor's parameter i, which supplies both the type
    // and the name for the report.
    const auto& all = p.getParameters();
    for (std::size_t i = 0; i < a.params.size(); ++i)
    {
        // A skewed range cannot reach every float through the host's 0..1 value (an untouched
        // default may lie between two reachable ones): such a value comes back as its nearest.
        const bool continuous = dynamic_cast<juce::AudioParameterFloat*>(all[static_cast<int>(i)]) != nullptr;
        // The tolerance scales with the value in a, so a is the expected side. A stored 120 may
        // come back 0.00012 off, while 0 must come back exactly. Parameters that are not float
        // parameters get no tolerance.
        const float allowed = continuous ? std::abs(a.params[i]) * reachableError : 0.0f;
        if (std::abs(a.params[i] - b.params[i]) > allowed)
            out.add("param " + all[static_cast<int>(i)]->getName(64));
    }
    for (std::size_t i = 0; i < a.words.size(); ++i)
        if (a.words[i] != b.words[i])
            out.add("word " + juce::String(static_cast<int>(i)));
    for (std::size_t i = 0; i < a.lengths.size(); ++i)
        if (a.lengths[i] != b.lengths[i])
            out.add("length " + juce::String(static_cast<int>(i)));
    for (std::size_t i = 0; i < a.mutes.size(); ++i)
        if (a.mutes[i] != b.mutes[i])
            out.add("mute " + juce::String(static_cast<int>(i)));
    // Here as above, the sizes come from a alone, so b must hold at least as many entries.
    for (std::size_t pad = 0; pad < a.files.size(); ++pad)
        for (std::size_t layer = 0; layer < a.files[pad].size(); ++layer)
            if (a.files[pad][layer] != b.files[pad][layer])
                out.add("files " + juce::String(static_cast<int>(pad)) + "/" +
                        juce::String(static_cast<int>(layer)));
    if (a.breakPath != b.breakPath)
        out.add("break");
    if (a.kitName != b.kitName)
        out.add("kit name");
    if (a.program != b.program)
        out.add("program");
    return out;
}

struct UndoRig
{
    // Must stay first: the references below are bound through it, in this order.
    EditorRig rig;
    ZarvoEditor& ed = *rig.editor;
    ZarvoProcessor& p = rig.processor();
    StepGrid& grid = *ed.stepGrid;
    sampletest::TempFolder folder;

    // The middle of a cell, so a simulated click does not land on an edge shared with a neighbour.
    juce::Point<float> cell(int row, int column) { return grid.cellArea(row, column).getCentre(); }
    void clickButton(int page, const juce::String& text)
    {
        auto* b = findButton(ed.page(page), text);
        // ASSERT leaves only this helper. The case then goes on with nothing changed, and the test
        // stops at its own check that the action did something.
        ASSERT_NE(b, nullptr) << text;
        // Calls the handler directly, so the action is finished on return, with no mouse event or
        // message loop in between.
        b->onClick();
    }
    qxui::LearnSlider& masterSlider() { return ed.masterKnob->slider; }
    juce::File tone(const juce::String& name, int frames = 480)
    {
        return padfiles::writeTone(folder, name, frames);
    }
};

struct UndoCase
{
    // Becomes part of the test's name, where googletest accepts no spaces or dashes.
    const char* name;
    std::function<void(UndoRig&)> prepare; // not recorded
    std::function<void(UndoRig&)> act;     // one step
};

void noPreparation(UndoRig&) {}

// Every other step on in every row of the current pattern.
void busyPattern(UndoRig& r)
{
    // The value depends on the row (60 in row 0, 69 in row 9), so a word put back in the wrong row
    // shows up as a difference.
    for (int row = 0; row < zv::Pattern::numRows; ++row)
        for (int step = 0; step < zv::Pattern::clearedLength; step += 2)
            r.grid.currentPattern().setWord(row, step, zarvo::makeStep(60 + row));
}

const std::vector<UndoCase>& undoCases()
{
    // Built on the first call, so the suite below can ask for it during static initialisation
    // without relying on the order of globals.
    static const std::vector<UndoCase> cases{
        {"KnobDrag", noPreparation,
         [](UndoRig& r)
         {
             auto& s = r.masterSlider();
             // The drag goes up 58 pixels and out over the top of the slider. Two drag events lie
             // between press and release, and they must still make one step.
             const juce::Point<float> start{18.0f, 18.0f}, end{18.0f, -40.0f};
             s.mouseDown(mouseAt(s, start, leftButton));
             s.mouseDrag(mouseAt(s, {18.0f, 0.0f}, leftButton, start, true));
             s.mouseDrag(mouseAt(s, end, leftButton, start, true));
             s.mouseUp(mouseAt(s, end, juce::ModifierKeys(), start, true));
         }},
        {"WheelGesture", noPreparation,
         [](UndoRig& r)
         {
             auto& s = r.masterSlider();
             juce::MouseWheelDetails wheel{};
             wheel.deltaY = 0.25f;
             // Four separate wheel events. They count as one step only because quick repeats on
             // the same control are joined.
             for (int i = 0; i < 4; ++i)
                 s.mouseWheelMove(mouseAt(s, {18.0f, 18.0f}, juce::ModifierKeys()), wheel);
         }},
        {"StepClick", noPreparation,
         [](UndoRig& r)
         {
             r.grid.mouseDown(mouseAt(r.grid, r.cell(2, 3), leftButton));
             r.grid.mouseUp(mouseAt(r.grid, r.cell(2, 3), juce::ModifierKeys()));
         }},
        {"PaintDrag", noPreparation,
         [](UndoRig& r)
         {
             const auto from = r.cell(1, 0);
             r.grid.mouseDown(mouseAt(r.grid, from, leftButton));
             // One event goes straight from column 0 to column 6; press, drag and release together
             // must make a single step.
             r.grid.mouseDrag(mouseAt(r.grid, r.cell(1, 6), leftButton, from, true));
             r.grid.mouseUp(mouseAt(r.grid, r.cell(1, 6), juce::ModifierKeys()));
         }},
        {"VelocityDrag", [](UndoRig& r) { r.grid.currentPattern().setWord(4, 2, zarvo::gridStepWord); },
         [](UndoRig& r)
         {
             // Starts on the step that the preparation switched on, then moves 30 pixels up
             // without leaving the press.
             const auto from = r.cell(4, 2);
             r.grid.mouseDown(mouseAt(r.grid, from, leftButton));
             r.grid.mouseDrag(mouseAt(r.grid, from.translated(0.0f, -30.0f), leftButton, from, true));
             r.grid.mouseUp(mouseAt(r.grid, from.translated(0.0f, -30.0f), juce::ModifierKeys()));
         }},
        {"StepMenuItem", noPreparation,
         [](UndoRig& r) { r.grid.applyMenuResult(5, 7, StepGrid::menuProbabilityBase + 40); }},
        {"RowFill", noPreparation,
         [](UndoRig& r) { r.grid.applyMenuResult(6, 0, StepGrid::menuFillEvery4); }},
        {"RowClear", busyPattern, [](UndoRig& r) { r.grid.applyMenuResult(0, 0, StepGrid::menuClearRow); }},
        {"Genera", noPreparation, [](UndoRig& r) { r.clickButton(ZarvoEditor::loopPage, "GENERA"); }},
        {"Varia", busyPattern, [](UndoRig& r) { r.clickButton(ZarvoEditor::loopPage, "VARIA"); }},
        {"Pulisci", busyPattern, [](UndoRig& r) { r.clickButton(ZarvoEditor::loopPage, "PULISCI"); }},
        {"CopiaIn",
         [](UndoRig& r)
         {
             busyPattern(r);
             // Pattern 3 gets a step and a length of its own, so putting back an empty pattern
             // would not pass for undo.
             r.p.engine.patterns[3].setWord(9, 9, zarvo::gridStepWord);
             r.p.engine.patterns[3].length.store(48);
         },
         [](UndoRig& r) { r.ed.runCopyCommand(0, 4); }},
        {"PadSwap",
         [](UndoRig& r)
         {
             // The pads differ in several ways: files on different layers, a step in row 0 and a
             // level for pad 0. Undo therefore has more than one kind of state to put back.
             r.p.loadPad(0, 0, {r.tone("a.wav").getFullPathName()});
             r.p.loadPad(3, 1, {r.tone("b.wav").getFullPathName()});
             r.p.engine.patterns[0].setWord(0, 4, zarvo::gridStepWord);
             r.rig.setValue("p1_level", -9.0f);
         },
         [](UndoRig& r) { r.ed.runPadCommand(0, 100 + 3); }},
        {"FileOntoPad", [](UndoRig& r) { r.rig.setValue("p6_src", 1.0f); },
         [](UndoRig& r) { r.ed.loadFileToPad(r.tone("kick.wav"), 5, 0); }},
        {"FileOntoLayer", noPreparation, [](UndoRig& r) { r.ed.loadFileToPad(r.tone("layer.wav"), 5, 1); }},
        {"FettesSuiPad",
         [](UndoRig& r)
         {
             r.p.loadPad(2, 0, {r.tone("snare.wav").getFullPathName()});
             r.p.loadBreak(r.tone("break.wav", 96000));
             // Loading goes on after the calls return. Waiting here keeps a late load from falling
             // between the snapshots.
             ASSERT_TRUE(padfiles::waitForLoads(r.p));
         },
         [](UndoRig& r) { r.clickButton(ZarvoEditor::loopPage, "FETTE SUI PAD"); }},
        {"LofiRecipe", noPreparation,
         [](UndoRig& r) { zarvo::applyLofiRecipe(r.p, zarvo::lofiRecipes()[1]); }},
        {"FactoryKit", noPreparation, [](UndoRig& r) { r.ed.runKitCommand(2, {}); }},
        {"UserKit",
         [](UndoRig& r)
         {
             r.p.loadPad(1, 0, {r.tone("user.wav").getFullPathName()});
             ASSERT_TRUE(r.p.saveKit("Annulla prova"));
             // The kit has been saved with this file on the pad. Emptying the pad and lowering its
             // level makes loading the kit a real change; otherwise there would be no step.
             r.p.loadPad(1, 0, {});
             r.rig.setValue("p2_level", -12.0f);
         },
         [](UndoRig& r)
         {
             const auto files = ZarvoProcessor::userKitFiles();
             // Looked up by file, since the folder may hold other kits and the position is not
             // fixed. The command number is 1000 plus the index into this same list: index 2 gives
             // 1002.
             const int k = files.indexOf(ZarvoProcessor::kitsFolder().getChildFile("Annulla prova.qxzarvo"));
             ASSERT_GE(k, 0);
             r.ed.runKitCommand(1000 + k, files);
         }},
        {"DeleteKeyOnKitPage",
         [](UndoRig& r)
         {
             // Both layers are filled, so undo has to bring back two file lists from one key
             // press.
             r.p.loadPad(7, 0, {r.tone("hat.wav").getFullPathName()});
             r.p.loadPad(7, 1, {r.tone("hat2.wav").getFullPathName()});
             r.ed.selectPad(7);
         },
         [](UndoRig& r) { EXPECT_TRUE(r.ed.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey))); }},
    };
    return cases;
}

struct UndoEachAction : testing::TestWithParam<UndoCase>
{
};
} // namespace

TEST_P(UndoEachAction, IsOneStepThatPutsBackAndRedoesEveryWordParameterAndPadFile)
{
    const auto& c = GetParam();
    UndoRig r;
    c.prepare(r);
    // Preparation may have made steps too. Without this, the count of one below would include
    // them.
    r.p.history().clear();

    const auto before = zarvo::Snapshot::capture(r.p);
    c.act(r);
    const auto after = zarvo::Snapshot::capture(r.p);
    // Guards the rest: if the action did nothing, the comparison after undo would pass without
    // proving anything.
    ASSERT_FALSE(differences(r.p, before, after).isEmpty()) << "the action changed nothing";
    ASSERT_EQ(r.p.history().size(), 1);

    ASSERT_TRUE(r.p.history().undo());
    // Comparing the joined names with an empty string makes a failure print what was not put back.
    EXPECT_EQ(differences(r.p, before, zarvo::Snapshot::capture(r.p)).joinIntoString(", "), "");
    ASSERT_TRUE(r.p.history().redo());
    EXPECT_EQ(differences(r.p, after, zarvo::Snapshot::capture(r.p)).joinIntoString(", "), "");
    // The kits folder is not part of the rig's temporary folder, so the kit saved by the UserKit
    // case is removed by hand. In the other cases there is normally nothing to delete.
    ZarvoProcessor::kitsFolder().getChildFile("Annulla prova.qxzarvo").deleteFile();
}

INSTANTIATE_TEST_SUITE_P(Actions, UndoEachAction, testing::ValuesIn(undoCases()),
                         [](const testing::TestParamInfo<UndoCase>& param)
                         { return std::string(param.param.name); });

TEST(UndoButtons, NameTheNextStepsAndGreyOutWhenEmpty)
{
    EditorRig rig;
    auto& ed = *rig.editor;
    auto& buttons = *ed.undoButtons;
    // Called by hand so that the texts follow the history at this point. After the undo button's
    // own handler below no such call is needed, because the handler brings both buttons up to
    // date.
    buttons.refresh();
    EXPECT_EQ(buttons.undoButton.getButtonText(), "Annulla");
    EXPECT_FALSE(buttons.undoButton.isEnabled());
    EXPECT_FALSE(buttons.redoButton.isEnabled());

    findButton(ed.page(ZarvoEditor::loopPage), "GENERA")->onClick();
    buttons.refresh();
    EXPECT_EQ(buttons.undoButton.getButtonText(), "Annulla: GENERA");
    EXPECT_TRUE(buttons.undoButton.isEnabled());

    buttons.undoButton.onClick();
    EXPECT_EQ(buttons.undoButton.getButtonText(), "Annulla");
    EXPECT_EQ(buttons.redoButton.getButtonText(), "Ripeti: GENERA");
    EXPECT_TRUE(buttons.redoButton.isEnabled());
    EXPECT_FALSE(buttons.undoButton.getWantsKeyboardFocus());
}

TEST(UndoButtons, NameAKnobsStepAfterTheKnobAndItsPad)
{
    EditorRig rig;
    auto& ed = *rig.editor;
    auto& p = rig.processor();
    const auto turn = [](qxui::Knob& knob)
    {
        auto& s = knob.slider;
        // Forty pixels up, enough to move the value and so leave a step to name.
        const juce::Point<float> start{10.0f, 10.0f}, end{10.0f, -30.0f};
        s.mouseDown(mouseAt(s, start, leftButton));
        s.mouseDrag(mouseAt(s, end, leftButton, start, true));
        s.mouseUp(mouseAt(s, end, juce::ModifierKeys(), start, true));
    };
    turn(*ed.masterKnob);
    EXPECT_EQ(p.history().undoLabel(), "VOLUME");

    ed.selectPad(2);
    qxui::Knob* padKnob = nullptr;
    // Found by the parameter it controls, not by its text. The pad must be selected first, so that
    // its knobs are bound to that pad.
    for (auto* k : ed.knobs)
        if (k->getParameter() == p.parameters.getParameter("p3_level"))
            padKnob = k;
    ASSERT_NE(padKnob, nullptr);
    turn(*padKnob);
    // Pads count from 0 in calls but from 1 in ids and labels: selectPad(2) goes with p3_level and
    // PAD 3.
    EXPECT_EQ(p.history().undoLabel(), "PAD 3 " + padKnob->getLabel());
}
