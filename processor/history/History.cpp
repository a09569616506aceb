/*
 * Turns edits into undo steps by capturing the processor before and after and keeping the
 * difference. Two routes lead to push(): explicit begin() and end() pairs, and parameter gestures
 * reported through the listener. move() carries a step between the done and undone stacks, and the
 * applying flag keeps its own writes from being recorded as new edits.
 */
#include "processor/history/History.h"
#include "processor/PluginProcessor.h"

namespace zarvo
{
History::History(ZarvoProcessor& owner) : processor(owner)
{
    for (auto* p : processor.getParameters())
        p->addListener(this);
}

History::~History()
{
    for (auto* p : processor.getParameters())
        p->removeListener(this);
}

bool History::perform(const juce::String& label, const std::function<void()>& action)
{
    begin(label);
    if (action != nullptr)
        action();
    return end();
}

void History::begin(const juce::String& label)
{
    // The depth goes up even while applying, so the matching end() has a count to take down.
    if (depth++ > 0 || applying)
        return;
    pendingLabel = label;
    before = Snapshot::capture(processor);
}

bool History::end()
{
    if (depth == 0)
        return false;
    // A begin() that ran while applying took no snapshot, hence the check on before.
    if (--depth > 0 || applying || !before.has_value())
        return false;
    auto change = Change::between(*before, Snapshot::capture(processor), pendingLabel);
    before.reset();
    if (change.isEmpty())
        return false;
    push(std::move(change), false);
    return true;
}

void History::push(Change change, bool joinable)
{
    if (!joinable)
        lastGestureIndex = -1;
    done.push_back(std::move(change));
    while (static_cast<int>(done.size()) > capacity)
        done.pop_front();
    undone.clear();
    ++changes;
}

bool History::undo()
{
    return move(done, undone, false);
}

bool History::redo()
{
    return move(undone, done, true);
}

bool History::move(std::deque<Change>& from, std::deque<Change>& to, bool forward)
{
    // A control still held (Ctrl+Z during a drag) is a step up to here; its end changes nothing more.
    closeGesture();
    // Tested after closeGesture(), which may just have pushed a step: that makes a first drag
    // undoable and empties the stack redo() takes from.
    if (from.empty() || depth > 0)
        return false;
    auto step = std::move(from.back());
    from.pop_back();
    applying = true;
    step.apply(processor, forward);
    applying = false;
    processor.setStatus((forward ? "Ripetuto: " : "Annullato: ") + step.label);
    to.push_back(std::move(step));
    // Joining leaves undone alone, so a gesture that follows an undo must go through push(), which
    // clears it.
    lastGestureIndex = -1;
    ++changes;
    return true;
}

void History::clear()
{
    done.clear();
    undone.clear();
    lastGestureIndex = -1;
    ++changes;
}

void History::parameterGestureChanged(int index, bool starting)
{
    // Gestures inside a recorded action or an undo belong to that step.
    if (depth > 0 || applying)
        return;
    if (starting)
    {
        // One gesture is tracked at a time; changes a second control makes meanwhile fall into the
        // open one's difference.
        if (gestureIndex < 0)
        {
            gestureIndex = index;
            gestureBefore = Snapshot::capture(processor);
        }
        return;
    }
    if (index == gestureIndex)
        closeGesture();
}

void History::closeGesture()
{
    if (gestureIndex < 0 || !gestureBefore.has_value())
        return;
    const int index = gestureIndex;
    const auto& all = processor.getParameters();
    auto label = gestureLabel != nullptr ? gestureLabel(index) : juce::String();
    if (label.isEmpty() && index < all.size())
        label = all[index]->getName(64);
    auto change = Change::between(*gestureBefore, Snapshot::capture(processor), label);
    gestureBefore.reset();
    gestureIndex = -1;

    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction survives the counter wrapping: from 4294967196 to 100 is 200 ms, which
    // still joins.
    const bool joins = index == lastGestureIndex && !done.empty() && now - lastGestureEnd < gestureJoinMs &&
                       change.onlyParams() && done.back().onlyParams();
    lastGestureEnd = now;
    if (joins)
    {
        done.back().absorb(change);
        if (done.back().isEmpty())
        {
            done.pop_back();
            // The step now on top is an older one, so the next gesture must not join it.
            lastGestureIndex = -1;
        }
        ++changes;
        return;
    }
    if (change.isEmpty())
        return;
    push(std::move(change), true);
    lastGestureIndex = index;
}
} // namespace zarvo
