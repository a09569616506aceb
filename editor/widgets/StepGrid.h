#pragma once
#include "processor/PluginProcessor.h"
#include <cstdint>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

// The pattern editor of the LOOP page: one row per pad, 32 visible step
// columns of the pattern selected by the `pattern` parameter. It writes the
// step words straight into the pattern while the sequencer plays it; every
// write is one atomic store of a whole word, so the audio thread sees either
// the old step or the new one. Message thread only.
class StepGrid : public juce::Component
{
public:
    static constexpr int headerWidth = 150;
    static constexpr int visibleColumns = 32;
    static constexpr int numRows = zv::Pattern::numRows;
    static constexpr int muteBoxLeft = 120; // header clicks right of this toggle the mute

    enum class Gesture
    {
        idle = 0,
        painting = 1,
        velocityPending = 3, // pressed on a step that is on; waiting for a 2 px move
        velocityDrag = 4
    };

    // Step menu ids; the field items add their value to a base.
    enum MenuId
    {
        menuOnOff = 1,
        menuReverse = 2,
        menuFillCaption = 3,
        menuFillEvery2 = 4,
        menuFillEvery4 = 5,
        menuFillEvery8 = 6,
        menuClearRow = 7,
        menuImportMidi = 8,
        menuHitsBase = 10,
        menuVelocityBase = 100,
        menuProbabilityBase = 300,
        menuPitchBase = 524,
        menuMicroBase = 750
    };

    // The fields of one step, with an empty word read as a fresh step.
    struct StepFields
    {
        int velocity = 100;
        bool reverse = false;
        int pitch = 0;
        int hits = 1;
        int probability = 100;
        int micro = 0;
    };

    explicit StepGrid(ZarvoProcessor& processor);
    ~StepGrid() override;

    // 0 shows steps 1-32, 1 shows steps 33-64.
    void setViewPage(int page);
    int getViewPage() const { return viewPage; }
    Gesture gesture() const { return mode; }

    // The pattern the `pattern` parameter selects (clamped to 0..7).
    zv::Pattern& currentPattern() const;
    // Geometry, in grid coordinates.
    float rowHeight() const;
    float columnWidth() const;
    int rowAt(float y) const;
    int columnAt(float x) const;
    int stepOfColumn(int column) const { return visibleColumns * viewPage + column; }
    // The painted cell of a visible column, before the inset of an on step.
    juce::Rectangle<float> cellArea(int row, int column) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The right-click menu of one step, shown asynchronously at its cell.
    void stepMenu(int row, int step);
    // Where that menu opens: at the step's cell on the screen.
    juce::PopupMenu::Options stepMenuOptions(int row, int step) const;
    juce::PopupMenu buildStepMenu(int row, int step) const;
    // Runs a menu result on the pattern current when it arrives; 0 (dismissed)
    // and ids that name no item change nothing.
    void applyMenuResult(int row, int step, int id);

    static StepFields fieldsOf(std::uint32_t word);
    static std::uint32_t wordOf(const StepFields& fields);

    // The step last pressed or opened in the menu (the Delete key's), or -1 for none.
    int selectedRow = -1, selectedStep = -1;
    // Clears that step as one undo step; false when there is none.
    bool clearSelectedStep();

    // Run after a plain click; the LOOP page repaints the pad grid with it.
    std::function<void()> onChange;
    // The step menu's "Importa MIDI...": the owner opens its chooser.
    std::function<void()> onImportMidi;

private:
    void pressHeader(int row, float x);
    void pressStep(int row, int step, const juce::MouseEvent& e);
    void paintAcross(int column);
    void dragVelocity(float y);
    void paintRowHeader(juce::Graphics& g, int row, bool muted, juce::Colour roleColour);
    void paintCell(juce::Graphics& g, const zv::Pattern& p, int row, int column, int playStep, bool muted,
                   juce::Colour roleColour);
    void changed();
    // Ends the undo step a press on a step opened.
    void closeEdit();

    ZarvoProcessor& proc;
    int viewPage = 0;
    Gesture mode = Gesture::idle;
    int gestureRow = 0;
    int gestureStep = 0;
    int lastPaintedColumn = 0;
    float pressY = 0.0f;
    int pressVelocity = 0;
    bool editOpen = false; // a press began an undo step that mouse up ends

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StepGrid)
};
