/*
 * Shows one page of the current pattern as rows of steps, each with a pad header, and edits them
 * with the mouse. mouseDown handles a header press or a menu click at once, or else opens a
 * history edit and lets pressStep choose a gesture; mouseDrag carries the gesture on, and mouseUp
 * ends it and closes the edit. Step edits write packed words straight into the engine's pattern
 * and painting reads them back from there, so the grid holds no copy that could go stale.
 */
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/Palette.h"
#include "processor/sequencer/StepWord.h"
#include <cmath>

namespace
{
// Row header, in pixels from the row's top left.
constexpr float headerPanelWidth = 146.0f;
constexpr float roleBarWidth = 3.0f;
constexpr int numberLeft = 7, numberWidth = 18;
constexpr int nameLeft = 26, nameWidth = 94;
constexpr float muteBoxWidth = 20.0f, muteBoxCorner = 3.0f;
constexpr juce::uint8 evenRowAlpha = 0x99;

// Cells.
constexpr float cellInset = 1.5f;
constexpr float cellCorner = 3.0f;
constexpr float onCorner = 2.5f;
constexpr int barEvery = 4;
constexpr juce::uint8 playOverlayAlpha = 0x38;
constexpr float lowestBar = 0.25f;   // a velocity-1 step still shows a quarter-height bar
constexpr float unsureAlpha = 0.45f; // alpha of a step that may not play, plus its share of the probability
constexpr float mutedAlpha = 0.35f;
constexpr float frameAlpha = 0.3f;
constexpr float dotSize = 2.5f, dotGap = 1.5f;
constexpr float triangleSize = 5.0f;
constexpr float pitchTextSize = 8.0f, microTextSize = 7.5f;

// Gestures.
constexpr float velocityPerPixel = 1.5f;
// A press on a lit step must move more than this many pixels before it changes the velocity, so a
// plain click leaves the step as it was.
constexpr float dragThreshold = 2.0f;
constexpr float auditionVelocity = 0.85f;
} // namespace

StepGrid::StepGrid(ZarvoProcessor& processor) : proc(processor)
{
    setOpaque(false);
}

void StepGrid::setViewPage(int page)
{
    viewPage = juce::jlimit(0, 1, page);
    repaint();
}

zv::Pattern& StepGrid::currentPattern() const
{
    // This is the engine's live pattern, looked up anew on each call, so a switch of pattern takes
    // effect at the next use.
    return proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())];
}

float StepGrid::rowHeight() const
{
    return static_cast<float>(getHeight()) / static_cast<float>(numRows);
}

float StepGrid::columnWidth() const
{
    return static_cast<float>(getWidth() - headerWidth) / static_cast<float>(visibleColumns);
}

int StepGrid::rowAt(float y) const
{
    const float rh = rowHeight();
    return rh > 0.0f ? juce::jlimit(0, numRows - 1, static_cast<int>(std::floor(y / rh))) : 0;
}

int StepGrid::columnAt(float x) const
{
    const float cw = columnWidth();
    // True when the component is no wider than its header. The clamp below keeps a drag past the
    // right edge on the last column.
    if (!(cw > 0.0f))
        return 0;
    return juce::jlimit(0, visibleColumns - 1, static_cast<int>(std::floor((x - headerWidth) / cw)));
}

juce::Rectangle<float> StepGrid::cellArea(int row, int column) const
{
    const float rh = rowHeight(), cw = columnWidth();
    return {static_cast<float>(headerWidth) + static_cast<float>(column) * cw + cellInset,
            static_cast<float>(row) * rh + 2.0f, cw - 2.0f * cellInset, rh - 4.0f};
}

// ---- step words ----

StepGrid::StepFields StepGrid::fieldsOf(std::uint32_t word)
{
    StepFields f;
    // An off step yields the default fields, whatever else its word holds.
    if (!zarvo::stepIsOn(word))
        return f;
    f.velocity = zarvo::stepVelocity(word);
    f.reverse = zarvo::stepReverse(word);
    f.pitch = zarvo::stepPitch(word);
    f.hits = zarvo::stepRatchet(word);
    f.probability = zarvo::stepProbability(word);
    f.micro = zarvo::stepMicro(word);
    return f;
}

std::uint32_t StepGrid::wordOf(const StepFields& f)
{
    // makeStep takes its arguments in another order than fieldsOf reads them; swapped integers
    // would still compile.
    return zarvo::makeStep(f.velocity, f.probability, f.hits, f.reverse, f.pitch, f.micro);
}

// ---- mouse ----

void StepGrid::mouseDown(const juce::MouseEvent& e)
{
    const int row = rowAt(e.position.y);
    if (e.position.x < static_cast<float>(headerWidth))
    {
        pressHeader(row, e.position.x);
        return;
    }
    const int step = stepOfColumn(columnAt(e.position.x));
    // A press past the pattern's length is dropped before it selects anything or opens an edit.
    if (step >= currentPattern().length.load())
        return;
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
    {
        selectedRow = row;
        selectedStep = step;
        stepMenu(row, step);
        return;
    }
    selectedRow = row;
    selectedStep = step;
    // A click, a paint drag or a velocity drag is one undo step, closed on mouse up.
    if (!editOpen)
    {
        editOpen = true;
        proc.history().begin("PASSO");
    }
    pressStep(row, step, e);
}

void StepGrid::pressHeader(int row, float x)
{
    // Right of muteBoxLeft the press toggles the row's mute as its own history entry; elsewhere in
    // the header it plays and selects the pad, which adds nothing to the history.
    if (x > static_cast<float>(muteBoxLeft))
    {
        auto& p = currentPattern();
        proc.history().perform("MUTE",
                               [&] {
                                   p.rowMute[static_cast<std::size_t>(row)].exchange(
                                       static_cast<std::uint8_t>(p.isRowMuted(row) ? 0 : 1));
                               });
        repaint();
        return;
    }
    proc.engine.padHit[static_cast<std::size_t>(row)].exchange(auditionVelocity);
    proc.selectedPad.exchange(row);
    changed();
}

void StepGrid::pressStep(int row, int step, const juce::MouseEvent& e)
{
    auto& p = currentPattern();
    const auto word = p.word(row, step);
    if (zarvo::stepIsOn(word))
    {
        // Alt is tested before shift, so with both held only the reverse flag flips. The early
        // return starts no gesture, so a drag after it does nothing.
        if (e.mods.isAltDown())
        {
            p.setWord(row, step, zarvo::withReverse(word, !zarvo::stepReverse(word)));
            repaint();
            return;
        }
        if (e.mods.isShiftDown())
        {
            // Switches between two levels: anything below 120 goes to the maximum, anything from
            // 120 up goes to 90. A step at 120 becomes 90, and the next shift click takes it to
            // the maximum.
            const int accent = zarvo::stepVelocity(word) < 120 ? zarvo::stepField::maxVelocity : 90;
            p.setWord(row, step, zarvo::withVelocity(word, accent));
            repaint();
            return;
        }
        gestureStep = step;
        pressY = e.position.y;
        pressVelocity = zarvo::stepVelocity(word);
        mode = Gesture::velocityPending;
    }
    else
    {
        if (e.mods.isShiftDown())
        {
            p.setWord(row, step, zarvo::makeStep(zarvo::stepField::maxVelocity));
            repaint();
            return;
        }
        // The step lights on the press itself, and the drag then paints on from it. Alt makes no
        // difference on an empty step.
        p.setWord(row, step, zarvo::gridStepWord);
        gestureStep = step;
        lastPaintedColumn = step - visibleColumns * viewPage;
        mode = Gesture::painting;
    }
    gestureRow = row;
    changed();
}

void StepGrid::mouseDrag(const juce::MouseEvent& e)
{
    switch (mode)
    {
    case Gesture::painting:
        // columnAt clamps, so without this test a pointer over the header would paint column 0.
        if (e.position.x >= static_cast<float>(headerWidth))
            paintAcross(columnAt(e.position.x));
        break;
    case Gesture::velocityPending:
        if (std::abs(e.position.y - pressY) > dragThreshold)
        {
            // The change is measured from the press, not from the threshold, so the first move
            // past it counts in full: 3 pixels up gives +4.
            mode = Gesture::velocityDrag;
            dragVelocity(e.position.y);
        }
        break;
    case Gesture::velocityDrag:
        dragVelocity(e.position.y);
        break;
    case Gesture::idle:
        break;
    }
}

void StepGrid::mouseUp(const juce::MouseEvent&)
{
    mode = Gesture::idle;
    closeEdit();
}

void StepGrid::closeEdit()
{
    // Does nothing after a header or menu press, where no edit was opened.
    if (editOpen)
    {
        editOpen = false;
        proc.history().end();
    }
}

StepGrid::~StepGrid()
{
    // A grid destroyed during a gesture gets no mouse up, so the open edit is ended here.
    closeEdit();
}

bool StepGrid::clearSelectedStep()
{
    // The limit is maxSteps, not the current length, so a step selected before the pattern was
    // shortened can still be cleared. An index out of range leaves the history untouched.
    if (selectedRow < 0 || selectedRow >= numRows || selectedStep < 0 ||
        selectedStep >= zv::Pattern::maxSteps)
        return false;
    auto& p = currentPattern();
    proc.history().perform("CANCELLA PASSO", [&] { p.setWord(selectedRow, selectedStep, 0u); });
    repaint();
    return true;
}

// Turns on the empty steps of the gesture's row between the last painted
// column and this one, so a quick drag leaves no gaps.
void StepGrid::paintAcross(int column)
{
    auto& p = currentPattern();
    const int length = p.length.load();
    // Works in both directions: moving from column 6 back to 2 visits columns 2 to 6, and steps
    // already on keep their words.
    const int from = std::min(lastPaintedColumn, column), to = std::max(lastPaintedColumn, column);
    bool wrote = false;
    for (int c = from; c <= to; ++c)
    {
        const int step = stepOfColumn(c);
        if (step < length && !zarvo::stepIsOn(p.word(gestureRow, step)))
        {
            p.setWord(gestureRow, step, zarvo::gridStepWord);
            wrote = true;
        }
    }
    lastPaintedColumn = column;
    if (wrote)
        repaint();
}

void StepGrid::dragVelocity(float y)
{
    auto& p = currentPattern();
    auto f = fieldsOf(p.word(gestureRow, gestureStep));
    // Counted from the pressed velocity rather than the current one, so rounding does not build up
    // and returning to the start restores it: from 100, 10 pixels up gives 115 and 3 pixels down
    // gives 95.
    const int delta = static_cast<int>(std::floor((pressY - y) * velocityPerPixel));
    f.velocity = juce::jlimit(1, zarvo::stepField::maxVelocity, pressVelocity + delta);
    p.setWord(gestureRow, gestureStep, wordOf(f));
    repaint();
}

void StepGrid::changed()
{
    repaint();
    if (onChange)
        onChange();
}

// ---- painting ----

void StepGrid::paint(juce::Graphics& g)
{
    const auto& p = currentPattern();
    // Read once per paint, so every row marks the same step while the engine moves on.
    const int playStep = proc.engine.currentStep.load();
    for (int row = 0; row < numRows; ++row)
    {
        const bool muted = p.isRowMuted(row);
        const auto roleColour = qxui::col::role(static_cast<int>(proc.padRole(row)));
        paintRowHeader(g, row, muted, roleColour);
        for (int column = 0; column < visibleColumns; ++column)
            paintCell(g, p, row, column, playStep, muted, roleColour);
    }
}

void StepGrid::paintRowHeader(juce::Graphics& g, int row, bool muted, juce::Colour roleColour)
{
    const float rh = rowHeight();
    const float y = static_cast<float>(row) * rh;
    const int top = static_cast<int>(y), height = static_cast<int>(rh);

    g.setColour(row % 2 == 1 ? qxui::col::panel : qxui::col::panelHi.withAlpha(evenRowAlpha));
    g.fillRect(0.0f, y, headerPanelWidth, rh - 1.0f);

    g.setColour(roleColour);
    g.fillRect(0.0f, y + 2.0f, roleBarWidth, rh - 5.0f);

    g.setColour(qxui::col::dim);
    g.setFont(qxui::mono(9.5f, true));
    g.drawText(juce::String(row + 1), numberLeft, top, numberWidth, height, juce::Justification::centredLeft);

    g.setColour(muted ? qxui::col::dim : qxui::col::text);
    g.setFont(qxui::font(10.5f, true));
    const auto name = PadGrid::shownName(proc, row);
    g.drawFittedText(name.isNotEmpty() ? name : juce::String("-"), nameLeft, top, nameWidth, height,
                     juce::Justification::centredLeft, 1);

    const juce::Rectangle<float> box(static_cast<float>(muteBoxLeft + 2), y + 3.0f, muteBoxWidth, rh - 7.0f);
    g.setColour(muted ? qxui::col::rosso : qxui::col::pill);
    g.fillRoundedRectangle(box, muteBoxCorner);
    g.setColour(muted ? qxui::col::onAccent : qxui::col::dim);
    g.setFont(qxui::font(9.0f, true));
    g.drawText("M", box, juce::Justification::centred);
}

void StepGrid::paintCell(juce::Graphics& g, const zv::Pattern& p, int row, int column, int playStep,
                         bool muted, juce::Colour roleColour)
{
    const int step = stepOfColumn(column);
    const int length = p.length.load();
    const auto cell = cellArea(row, column);
    const bool inside = step < length;

    // Every fourth column is lighter, counted from the left of the page. Steps past the length get
    // the background colour and nothing else.
    g.setColour(!inside ? qxui::col::bg : (column % barEvery == 0 ? qxui::col::panelHi : qxui::col::module));
    g.fillRoundedRectangle(cell, cellCorner);
    if (!inside)
        return;
    // Drawn before the test for an off step, so the play position also shows on empty cells.
    if (step == playStep)
    {
        g.setColour(qxui::col::amber.withAlpha(playOverlayAlpha));
        g.fillRoundedRectangle(cell, cellCorner);
    }

    const auto word = p.word(row, step);
    if (!zarvo::stepIsOn(word))
        return;

    const float v =
        static_cast<float>(zarvo::stepVelocity(word)) / static_cast<float>(zarvo::stepField::maxVelocity);
    const int probability = zarvo::stepProbability(word);
    // At probability 50 the alpha is 0.45 + 0.55 * 0.5 = 0.725, and a muted row brings that down
    // to about 0.25. At 0 it is still 0.45, so the step stays visible.
    float a = probability >= zarvo::stepField::maxProbability
                  ? 1.0f
                  : unsureAlpha + (1.0f - unsureAlpha) * static_cast<float>(probability) / 100.0f;
    if (muted)
        a *= mutedAlpha;

    const auto inner = cell.reduced(1.0f);
    g.setColour(roleColour.withMultipliedAlpha(frameAlpha * a));
    g.fillRoundedRectangle(inner, onCorner);
    // At half velocity the bar takes 0.25 + 0.75 * 0.5 = 0.625 of the inner height, growing up
    // from the bottom over the fainter full-size frame.
    const float barHeight = inner.getHeight() * (lowestBar + (1.0f - lowestBar) * v);
    g.setColour(roleColour.withMultipliedAlpha(a));
    g.fillRoundedRectangle(inner.withTop(inner.getBottom() - barHeight), onCorner);

    // Markers: reverse at the top left, the hit dots down the right edge, the
    // pitch on the top line and the micro shift on the bottom line.
    g.setColour(qxui::col::onAccent);
    const auto marks = inner.reduced(2.0f, 1.5f);
    if (zarvo::stepReverse(word))
    {
        juce::Path triangle;
        triangle.addTriangle(marks.getX(), marks.getY() + triangleSize * 0.5f, marks.getX() + triangleSize,
                             marks.getY(), marks.getX() + triangleSize, marks.getY() + triangleSize);
        g.fillPath(triangle);
    }
    const int hits = zarvo::stepRatchet(word);
    // A single hit draws no dot; three hits draw three dots, each 4 pixels below the last.
    for (int k = 0; k < hits && hits > 1; ++k)
        g.fillEllipse(marks.getRight() - dotSize, marks.getY() + static_cast<float>(k) * (dotSize + dotGap),
                      dotSize, dotSize);
    // Cuts off the triangle's width on the left and the dots' width on the right, so the numbers
    // do not run into them.
    const auto numbers = marks.withTrimmedLeft(triangleSize).withTrimmedRight(dotSize);
    const int pitch = zarvo::stepPitch(word);
    if (pitch != 0)
    {
        g.setFont(qxui::mono(pitchTextSize));
        g.drawText((pitch > 0 ? "+" : "") + juce::String(pitch), numbers.withHeight(pitchTextSize),
                   juce::Justification::centred, false);
    }
    const int micro = zarvo::stepMicro(word);
    if (micro != 0)
    {
        g.setFont(qxui::mono(microTextSize));
        g.drawText((micro > 0 ? "+" : "") + juce::String(micro),
                   numbers.withTop(numbers.getBottom() - microTextSize), juce::Justification::centred, false);
    }
}
