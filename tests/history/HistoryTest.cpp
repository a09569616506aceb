/*
 * Exercises the undo history on a processor run by an offline host, with no editor. A step comes
 * about in two ways here: perform wraps a function that changes the processor, or a control
 * gesture opens and closes around a value change. The tests then walk the steps with undo and redo
 * and compare step words, parameters, file lists and labels. Other tests cover how steps join,
 * when they are dropped, and what empties both stacks.
 */
#include "processor/history/History.h"
#include "processor/host/OfflineHost.h"
#include "processor/sequencer/StepWord.h"
#include "processor/state/ParameterLayout.h"
#include <gtest/gtest.h>

namespace
{
struct HistoryFixture : testing::Test
{
    // Declaration order matters: host owns the processor that p refers to, and history is reached
    // through p, so each line needs the one before it. googletest builds a new fixture for each
    // test, so no steps carry over.
    zarvo::OfflineHost host{48000.0, 256};
    ZarvoProcessor& p = host.processor();
    zarvo::History& history = p.history();

    // The id must exist in the layout, because the looked-up pointer is dereferenced at once.
    juce::RangedAudioParameter& param(const juce::String& id) { return *p.parameters.getParameter(id); }
    // A user's drag on a control: one host gesture from one value to another.
    void drag(const juce::String& id, float normalised)
    {
        auto& q = param(id);
        q.beginChangeGesture();
        // The value is on the host's 0..1 scale: 0.2f is a point on the control's range, not a
        // level in decibels as setPlainValue takes.
        q.setValueNotifyingHost(normalised);
        q.endChangeGesture();
    }
};

// The parameter changes a processor sends to its host, in order.
struct HostEvents : juce::AudioProcessorListener
{
    // Hears events only from construction on, so building it after a drag leaves that drag out of
    // the list. The processor must outlive it, since the destructor unregisters from owner.
    explicit HostEvents(juce::AudioProcessor& processor) : owner(processor) { owner.addListener(this); }
    ~HostEvents() override { owner.removeListener(this); }
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        // The value is left out: the tests compare the order of events, and read values from the
        // parameter itself.
        events.add("change " + juce::String(index));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.add("begin " + juce::String(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.add("end " + juce::String(index));
    }
    juce::AudioProcessor& owner;
    juce::StringArray events;
};
} // namespace

TEST_F(HistoryFixture, PerformRecordsOneStepThatUndoesAndRedoesExactly)
{
    auto& pattern = p.engine.patterns[2];
    // Written outside perform, so it is not part of the step. Undo must stop at this word and not
    // clear the cell.
    pattern.setWord(3, 5, zarvo::makeStep(80));
    const auto oldWord = pattern.word(3, 5);

    EXPECT_TRUE(history.perform("GENERA",
                                [&]
                                {
                                    pattern.setWord(3, 5, zarvo::makeStep(127, 50, 3));
                                    pattern.setWord(15, 63, zarvo::gridStepWord);
                                    pattern.length.store(48);
                                    pattern.setRowMuted(7, true);
                                    p.setPlainValue("master", -6.0f);
                                    p.kitName = "Prova";
                                }));
    const auto newWord = pattern.word(3, 5);
    // Read back instead of worked out from -6, so the check after redo compares the same 0..1
    // value the parameter really took.
    const float newMaster = param("master").getValue();
    EXPECT_EQ(history.undoLabel(), "GENERA");
    EXPECT_FALSE(history.canRedo());

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(pattern.word(3, 5), oldWord);
    // This cell was never written before the step, so its old word is the empty one, 0.
    EXPECT_EQ(pattern.word(15, 63), 0u);
    EXPECT_EQ(pattern.length.load(), zv::Pattern::clearedLength);
    EXPECT_FALSE(pattern.isRowMuted(7));
    EXPECT_FLOAT_EQ(param("master").getValue(), param("master").getDefaultValue());
    EXPECT_EQ(p.kitName, juce::String());
    EXPECT_EQ(history.redoLabel(), "GENERA");
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(p.getStatus(), "Annullato: GENERA");

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(pattern.word(3, 5), newWord);
    EXPECT_EQ(pattern.word(15, 63), zarvo::gridStepWord);
    EXPECT_EQ(pattern.length.load(), 48);
    EXPECT_TRUE(pattern.isRowMuted(7));
    EXPECT_FLOAT_EQ(param("master").getValue(), newMaster);
    EXPECT_EQ(p.kitName, "Prova");
}

TEST_F(HistoryFixture, NothingChangedNestedOrEmptyKeepsTheStacksAsTheyWere)
{
    auto& pattern = p.engine.patterns[0];
    // Done and undone at once to leave one step on the redo side, which the empty action below
    // must not disturb.
    history.perform("A", [&] { pattern.setWord(0, 0, zarvo::gridStepWord); });
    history.undo();
    ASSERT_TRUE(history.canRedo());

    // An action that changes nothing is no step and leaves redo alone.
    EXPECT_FALSE(history.perform("NULLA", [] {}));
    EXPECT_TRUE(history.canRedo());
    EXPECT_FALSE(history.canUndo());

    // A perform inside another joins it: one step, the outer label.
    history.perform("FUORI",
                    [&]
                    {
                        pattern.setWord(1, 1, zarvo::gridStepWord);
                        history.perform("DENTRO", [&] { pattern.setWord(2, 2, zarvo::gridStepWord); });
                    });
    EXPECT_EQ(history.size(), 1);
    EXPECT_EQ(history.undoLabel(), "FUORI");
    EXPECT_FALSE(history.canRedo()); // a new step drops what was undone
    history.undo();
    EXPECT_EQ(pattern.word(1, 1), 0u);
    EXPECT_EQ(pattern.word(2, 2), 0u);
    // The first undo took back both words, so a second finds nothing. Had the inner perform kept a
    // step of its own, this would return true.
    EXPECT_FALSE(history.undo());
}

TEST_F(HistoryFixture, KeepsTheNewestStepsUpToItsCapacity)
{
    auto& pattern = p.engine.patterns[1];
    // Twenty steps too many. With a capacity of 100, steps 1 to 120 are made, 1 to 20 fall off,
    // and 21 to 120 remain.
    const int total = zarvo::History::capacity + 20;
    // The action must change something each time or no step is made. A cell comes round again
    // after 64 steps, when its makeStep value has moved by 64 modulo 127, so it is never rewritten
    // with the same word.
    for (int i = 1; i <= total; ++i)
        history.perform("PASSO " + juce::String(i),
                        [&] { pattern.setWord(i % 16, i % 64, zarvo::makeStep(i % 127 + 1)); });
    EXPECT_GE(zarvo::History::capacity, 100);
    EXPECT_EQ(history.size(), zarvo::History::capacity);
    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, zarvo::History::capacity);
    // After undoing all that was kept, the next redo is the oldest surviving step, number 21.
    EXPECT_EQ(history.redoLabel(), "PASSO 21");
}

TEST_F(HistoryFixture, AControlGestureIsOneStepAndItsUndoReachesTheHostAsAGesture)
{
    const float start = param("master").getValue();
    drag("master", 0.2f);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.undoLabel(), param("master").getName(64));

    // Attached after the drag, so only what undo sends is in the list when it is compared.
    HostEvents heard(p);
    history.undo();
    EXPECT_FLOAT_EQ(param("master").getValue(), start);
    const int index = param("master").getParameterIndex();
    // The change has to lie between begin and end, as from a hand on the control, for a host to
    // take it as one complete gesture.
    EXPECT_EQ(heard.events.joinIntoString(","), "begin " + juce::String(index) + ",change " +
                                                    juce::String(index) + ",end " + juce::String(index));
    history.redo();
    EXPECT_FLOAT_EQ(param("master").getValue(), 0.2f);
}

TEST_F(HistoryFixture, QuickRepeatsOnOneControlJoinButAnotherControlStartsAStep)
{
    const float start = param("master").getValue();
    // A mouse wheel turn arrives as many short gestures.
    for (int i = 1; i <= 5; ++i)
        drag("master", 0.1f * static_cast<float>(i));
    EXPECT_EQ(history.size(), 1);
    drag("freeBpm", 0.9f);
    EXPECT_EQ(history.size(), 2);
    history.undo();
    history.undo();
    // Two undos cover six drags: the first takes back freeBpm, the second all five moves of
    // master, from 0.5 straight to the start.
    EXPECT_FLOAT_EQ(param("master").getValue(), start);

    // Clicked on and off again at once: nothing is left to undo.
    drag("master", 0.7f);
    // Joins the drag before it. The joined step then ends where it began, so it is dropped instead
    // of staying as an undo that does nothing.
    drag("master", start);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(HistoryFixture, GesturesInsideARecordedActionBelongToIt)
{
    history.perform("RICETTA",
                    [&]
                    {
                        // Each drag is a complete gesture that would make a step on its own.
                        // Inside perform both go into the outer step and its label.
                        drag("master", 0.3f);
                        drag("freeBpm", 0.3f);
                    });
    EXPECT_EQ(history.size(), 1);
    EXPECT_EQ(history.undoLabel(), "RICETTA");
}

TEST_F(HistoryFixture, PadFilesComeBackThroughTheLoader)
{
    p.loadPad(4, 0, {"/nowhere/kick.wav"});
    p.loadPad(4, 1, {"/nowhere/layer.wav"});
    history.perform("CARICA",
                    [&]
                    {
                        p.loadPad(4, 0, {"/nowhere/snare.wav", "/nowhere/snare2.wav"});
                        p.loadPad(4, 1, {});
                    });
    history.undo();
    // Only the path lists are compared, straight after undo and with no wait for loading, so the
    // paths need not lead to real files.
    EXPECT_EQ(p.padSlots[4].files[0], juce::StringArray("/nowhere/kick.wav"));
    EXPECT_EQ(p.padSlots[4].files[1], juce::StringArray("/nowhere/layer.wav"));
    history.redo();
    EXPECT_EQ(p.padSlots[4].files[0].size(), 2);
    EXPECT_TRUE(p.padSlots[4].files[1].isEmpty());
}

TEST_F(HistoryFixture, UndoDuringAHeldControlTakesBackTheMoveSoFar)
{
    const float start = param("master").getValue();
    // A finished step beneath the drag, to show that undo during the drag takes the open move
    // first and leaves this one alone.
    history.perform("GENERA", [&] { p.engine.patterns[0].setWord(0, 0, zarvo::gridStepWord); });
    auto& q = param("master");
    q.beginChangeGesture();
    q.setValueNotifyingHost(0.9f);
    EXPECT_TRUE(history.undo()); // the drag so far
    EXPECT_FLOAT_EQ(q.getValue(), start);
    // The value is back at its start when the gesture closes, so no second step may appear on top
    // of GENERA.
    q.endChangeGesture(); // nothing more to record
    EXPECT_EQ(history.undoLabel(), "GENERA");
    EXPECT_EQ(history.size(), 1);
}

TEST_F(HistoryFixture, AProjectTheHostLoadsClearsTheStepsAndABadOneKeepsThem)
{
    juce::MemoryBlock saved;
    // Saved before the step, so it is a valid state to load later, and a different one from the
    // current state.
    p.getStateInformation(saved);
    auto& pattern = p.engine.patterns[0];
    ASSERT_TRUE(history.perform("GENERA", [&] { pattern.setWord(0, 0, zarvo::makeStep(100)); }));

    const char garbage[] = "not a state";
    p.setStateInformation(garbage, static_cast<int>(sizeof(garbage)));
    EXPECT_TRUE(history.canUndo()) << "a refused state leaves the user's steps";

    p.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    EXPECT_FALSE(history.canUndo()) << "undo must not reach into the project that was replaced";
    EXPECT_FALSE(history.canRedo());
}
