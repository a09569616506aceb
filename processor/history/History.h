#pragma once
#include "processor/history/Change.h"
#include "processor/history/Snapshot.h"
#include <deque>
#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

class ZarvoProcessor;

namespace zarvo
{
// Undo and redo for the editor's actions (message thread only).
// `processor.history().perform("IMPORTA MIDI", [&] { ...the action... })` takes
// a snapshot of parameters, pattern words, lengths and mutes, pad file lists,
// break, kit name and program before and after the action and keeps what
// differs as one step named by the label; a perform inside another perform (or
// inside begin/end) joins the outer step. An action spread over several
// events (a paint drag) calls begin(label) at its start and end() at its end.
// undo() and redo() return false when there is nothing to do; undoLabel() and
// redoLabel() name the step they would take, canUndo()/canRedo() say whether
// there is one, and revision() moves whenever any of that changes. A knob or
// switch gesture (beginChangeGesture .. endChangeGesture on a parameter
// outside any perform) becomes a step by itself, named after the parameter;
// quick repeats on the same parameter, as a mouse wheel makes, join it. At
// most `capacity` steps are kept. Undo writes every word with one atomic store
// and never makes the audio thread wait.
class History : private juce::AudioProcessorParameter::Listener
{
public:
    static constexpr int capacity = 128;
    static constexpr juce::uint32 gestureJoinMs = 400;

    explicit History(ZarvoProcessor& owner);
    ~History() override;

    // True when the action changed something and became a step.
    bool perform(const juce::String& label, const std::function<void()>& action);
    void begin(const juce::String& label);
    bool end();

    // begin() now and end() when it goes out of scope, for actions with many ways out.
    struct Scope
    {
        Scope(History& h, const juce::String& label) : history(h) { history.begin(label); }
        ~Scope() { history.end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        History& history;
    };

    bool undo();
    bool redo();
    bool canUndo() const { return !done.empty(); }
    bool canRedo() const { return !undone.empty(); }
    juce::String undoLabel() const { return canUndo() ? done.back().label : juce::String(); }
    juce::String redoLabel() const { return canRedo() ? undone.back().label : juce::String(); }
    int size() const { return static_cast<int>(done.size()); }
    int revision() const { return changes; }
    void clear();

    // Names a gesture's step from its parameter index (the editor's own control
    // names); unset or empty, the parameter's name is used.
    std::function<juce::String(int parameterIndex)> gestureLabel;

private:
    void push(Change change, bool joinable);
    // Takes the newest step of one stack back (forward = false) or again, onto the other.
    bool move(std::deque<Change>& from, std::deque<Change>& to, bool forward);
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int index, bool starting) override;
    // Records the open parameter gesture as a step now.
    void closeGesture();

    ZarvoProcessor& processor;
    std::deque<Change> done, undone;
    int depth = 0;             // open perform/begin calls
    bool applying = false;     // an undo or redo is writing
    juce::String pendingLabel; // the label of the outermost open step
    std::optional<Snapshot> before;
    // The open parameter gesture and the last one recorded (for joining).
    int gestureIndex = -1;
    std::optional<Snapshot> gestureBefore;
    int lastGestureIndex = -1;
    juce::uint32 lastGestureEnd = 0;
    int changes = 0;
};
} // namespace zarvo
