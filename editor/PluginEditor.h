#pragma once
#include "editor/Header.h"
#include "editor/ItalianTexts.h"
#include "editor/pages/LofiRecipes.h"
#include "editor/pages/ZarvoPage.h"
#include "editor/widgets/Fonts.h"
#include "editor/widgets/Knob.h"
#include "editor/widgets/LearnBadge.h"
#include "editor/widgets/LearnLink.h"
#include "editor/widgets/LearnMenu.h"
#include "editor/widgets/LookAndFeel.h"
#include "editor/widgets/NameDialog.h"
#include "editor/widgets/Palette.h"
#include "editor/widgets/Segmented.h"
#include "editor/widgets/Toggle.h"
#include "processor/PluginProcessor.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class PadGrid;
class WaveView;
class StepGrid;
namespace qxui
{
class UndoButtons;
class KeysPanel;
} // namespace qxui

// The plug-in window: a 1200 x 800 design (zoomed from 50 to 200 %) with the
// painted header, six page tabs and six pages below them. It owns every widget, polls the
// processor 30 times a second and routes the user's actions to it. Everything
// here runs on the message thread; the audio thread is reached only through
// the processor's atomics.
class ZarvoEditor : public juce::AudioProcessorEditor,
                    public juce::FileDragAndDropTarget,
                    public juce::DragAndDropContainer,
                    private juce::Timer,
                    public juce::FileBrowserListener
{
public:
    enum PageIndex
    {
        kitPage,
        loopPage,
        orvanePage,
        distortionPage,
        lofiPage,
        mixPage,
        numPages
    };
    // Components that a page shows, hides or rebuilds together.
    using Group = std::vector<juce::Component*>;

    static constexpr int editorWidth = 1200;
    static constexpr int editorHeight = 800;
    static constexpr int tickMs = 33;

    explicit ZarvoEditor(ZarvoProcessor& zarvoProcessor);
    ~ZarvoEditor() override;

    // ---- window ----
    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shows one page and lights its tab.
    void showPage(int index);
    // Makes a pad (clamped to 0..15) the selected one; the pad editor follows.
    void selectPad(int pad);
    // One poll of the processor for what the audio and loader threads
    // changed; the 33 ms timer runs it.
    void tick();
    qxui::HeaderReadings headerReadings() const;
    ZarvoPage& page(int index) { return pages[static_cast<std::size_t>(index)]; }
    static juce::String pageName(int index);
    static juce::Colour pageColour(int index);

    // ---- zoom (editor/zoom/) ----
    // Children keep their design bounds and are drawn scaled by zoom(), the window's width over
    // the design's; a host's own scale factor applies on top, to the whole editor.
    float zoom() const;
    int zoomPercent() const;
    // Resizes the window to a zoom (50..200 %) and remembers it in the settings file.
    void setZoomPercent(int percent);
    // A design-coordinate area in the window's coordinates.
    juce::Rectangle<int> windowArea(juce::Rectangle<int> designArea) const;
    // A child added at any time is drawn at the zoom too.
    void childrenChanged() override;

    // ---- builder operations: every page is made of these ----
    // A Stacked knob whose box is centred on x (long labels widen it to 86 px).
    qxui::Knob* knob(ZarvoPage& page, const juce::String& paramId, const juce::String& label,
                     juce::Colour colour, int x, int y, int diameter, Group* group = nullptr);
    qxui::Segmented* seg(ZarvoPage& page, const juce::String& paramId, const juce::StringArray& labels,
                         juce::Colour colour, juce::Rectangle<int> area, Group* group = nullptr,
                         int rows = 1);
    // An empty onText makes an LED; an empty offText reads "SPENTO".
    qxui::Toggle* tog(ZarvoPage& page, const juce::String& paramId, const juce::String& onText,
                      juce::Colour colour, juce::Rectangle<int> area, const juce::String& offText = {},
                      Group* group = nullptr);
    juce::TextButton* button(juce::Component& parent, const juce::String& text, juce::Rectangle<int> area,
                             std::function<void()> onClick);
    void section(ZarvoPage& page, const juce::String& title, juce::Rectangle<int> area, juce::Colour colour,
                 const juce::String& hint = {});
    // Connects a widget's learn link to the processor's MIDI learn for paramId.
    template <typename Widget>
    void wire(Widget& widget, const juce::String& paramId)
    {
        widget.link = learnLinkFor(paramId);
    }
    qxui::LearnLink learnLinkFor(const juce::String& paramId);
    // Destroys the components of a group and forgets them everywhere.
    void destroyGroup(Group& group);
    // The 15-bit hash of a parameter ID handed to a knob as its seed.
    static int paramSeed(const juce::String& paramId);

    // ---- kits and library ----
    // Builds the kit menu from the kit files of this moment and shows it under the kit button.
    void kitMenu();
    juce::PopupMenu buildKitMenu(const juce::Array<juce::File>& kitFiles);
    // Runs a kit menu result; kitFiles is the list the menu was built from.
    void runKitCommand(int id, const juce::Array<juce::File>& kitFiles);
    void showSaveDialog();
    // The save dialog's "SALVA": false when nothing was written.
    bool saveKitNamed(const juce::String& name);
    void openKitsFolder();
    // The kit button's mark: a kit changed since it was loaded or saved.
    std::uint64_t kitFingerprint() const;
    // The kit now shown is the saved or loaded one: the next settled fingerprint is its own.
    void forgetKitChanges();
    void followKitChanges();
    // A chooser drawn by the framework inside the editor, so that its texts are the editor's Italian.
    std::unique_ptr<juce::FileChooser> makeChooser(const juce::String& title, const juce::File& start,
                                                   const juce::String& patterns = {});
    void chooseLibrary();
    // ---- keys and undo (editor/keys/) ----
    // Space, Ctrl+Z/Shift+Z/Y, Ctrl+S, arrows, Enter/P, Delete and Ctrl+1..6; any other key goes to the host.
    bool keyPressed(const juce::KeyPress& key) override;
    void buildKeys();
    // The header's PLAY: starts or stops the sequencer.
    void togglePlay();
    // The kit menu's "Tasti": the keys list over the window.
    void showKeys();
    // Empties both layers of a pad, as the pad menu's "Svuota il pad" (one undo step).
    void clearPadSound(int pad);
    // The name of a control gesture's undo step: its knob's label, with its pad ("PAD 3 LIVELLO").
    juce::String controlName(int parameterIndex) const;
    // The library chooser's result: anything but an existing folder changes nothing.
    bool applyLibraryChoice(const juce::File& folder);

    // ---- pages: each builds itself in its own file under editor/pages/ ----
    void buildKitPage();
    void buildBrowser();
    void buildPadEditor();
    void buildLoopPage();
    void buildOrvanePage();
    void buildDistortionPage();
    void buildLofiPage();
    void buildMixPage();
    // Timer hooks of the pages: refresh* run when uiRevision moved, tick* on every tick.
    void repaintPadGrid();
    void refreshPadViews();
    void tickKitPage();
    void refreshLoopViews();
    void tickLoopPage();
    // Lights the LO-FI recipe buttons whose values are all still in place.
    void tickLofiPage();
    // LOOP page actions on the pattern `pattern` selects.
    void generateCurrentPattern();
    void varyCurrentPattern();
    // "COPIA IN": one item per other pattern (id = index + 1); the result copies from into it.
    juce::PopupMenu buildCopyMenu(int from) const;
    void runCopyCommand(int from, int id);
    void chooseBreak();
    // Every break load the editor asks for: a player that is off starts at the tempo, so the break is heard;
    // any other mode stays.
    void loadBreakFile(const juce::File& file);
    // Where the break chooser opens: the built-in pack's breaks folder when it exists, else the library.
    juce::File breakChooserFolder() const;
    // "<tempo> BPM · <bars> battute" for a break of that length.
    static juce::String breakInfo(double seconds, int bars);

    // Loads a file or a folder onto a pad; layer 0 is the pad's main set, 1 its second layer.
    void loadFileToPad(const juce::File& file, int pad, int layer);
    // The pad menu at a screen position, shown asynchronously; its items and their actions.
    void padMenu(int pad, juce::Point<int> screenPosition);
    juce::PopupMenu buildPadMenu(int pad);
    void runPadCommand(int pad, int id);
    // A chooser for audio files and folders; an existing choice goes to loadFileToPad.
    void choosePadFile(const juce::String& title, int pad, int layer);
    // The browser's buttons.
    void toggleAllTakes();
    void toggleListen();
    void sendSelectionToPad(int layer);
    void sendSelectionToBreak();
    // Rescans the browser when the built-in library it shows has grown on disk
    // (a first start writes it while the window is already open).
    void followLibraryFolder();

    // ---- browser and file drops (KIT page) ----
    void selectionChanged() override;
    void fileClicked(const juce::File& file, const juce::MouseEvent& e) override;
    void fileDoubleClicked(const juce::File& file) override;
    void browserRootChanged(const juce::File& newRoot) override;
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    ZarvoProcessor& proc;
    // The framework's own texts (the file choosers') in Italian while the editor is open.
    zarvo::ItalianTexts italianTexts;
    // Declared before every component so that it outlives all that draw with it.
    qxui::LookAndFeel lookAndFeel;
    std::unique_ptr<juce::FileChooser> fileChooser; // the open chooser; the next one replaces it
    // Shows the tooltips of every control; a child of the editor, so it works inside a host's window too.
    juce::TooltipWindow tooltipWindow{this};
    juce::WildcardFileFilter browserFilter;
    juce::TimeSliceThread browserThread;
    std::unique_ptr<juce::DirectoryContentsList> browserList;
    std::unique_ptr<juce::FileTreeComponent> browserTree;
    std::array<ZarvoPage, numPages> pages;
    std::array<juce::TextButton, numPages> tabs;
    juce::TextButton kitButton, playButton, libraryButton;
    // Every component the builder operations make, destroyed with the editor
    // (before the pages, which are their parents).
    juce::OwnedArray<juce::Component> ownedWidgets;
    // "Salva il kit...": over everything else while it is open.
    qxui::NameDialog saveDialog;
    std::vector<qxui::Knob*> knobs;
    std::vector<qxui::Segmented*> segments;
    std::vector<qxui::Toggle*> toggles;
    qxui::Knob* masterKnob = nullptr;
    // Page widgets with their own state, owned by ownedWidgets.
    PadGrid* padGrid = nullptr;
    WaveView* padWave = nullptr;
    WaveView* breakWave = nullptr;
    StepGrid* stepGrid = nullptr;
    // LOOP page controls the timer keeps current, owned by ownedWidgets.
    juce::ComboBox* genreBox = nullptr;
    std::array<juce::TextButton*, 4> lengthButtons{}; // "16", "32", "48", "64"
    // The header's undo and redo buttons and the keys list, owned by ownedWidgets.
    qxui::UndoButtons* undoButtons = nullptr;
    qxui::KeysPanel* keysPanel = nullptr;
    std::array<juce::TextButton*, 2> viewButtons{}; // "1-32", "33-64"
    int generatorCounter = 0; // every GENERA or VARIA press adds one, so seeds differ within a millisecond
    int seenBreakBars = -1;   // the brkBars choice the break texts were made for
    int seenGridPattern = -1, seenGridLength = -1; // what the step grid last showed
    bool allTakes = true; // "TUTTE LE PRESE": single files load with their sibling takes
    bool listen = true;   // "ASCOLTA": selecting a file in the browser plays it
    juce::TextButton* allTakesButton = nullptr;
    juce::TextButton* listenButton = nullptr;
    // The LO-FI page's recipe buttons, each with what tells whether its recipe is in place.
    std::vector<std::pair<juce::TextButton*, zarvo::LofiRecipeMark>> recipeMarks;

    // ---- view state ----
    int currentPage = kitPage;
    int padEditorPad = -1;      // the pad the pad editor shows; -1 before the first build
    float padEditorSrc = -1.0f; // that pad's last seen src value; -1 when not read yet
    int padEditorBuilds = 0;    // how often the pad editor was built
    Group padEditorGroup;       // the pad editor's widgets, rebuilt with it
    int seenUiRevision = -1;    // -1 forces a refresh on the next tick
    int seenStatusCounter = -1;
    int seenLearnRevision = -1;
    int seenPlayStep = -1;
    juce::String statusText;        // shown in the header
    bool kitChanged = false;        // the kit button shows its mark
    bool kitBaselinePending = true; // the fingerprint is taken once the kit's loads are done
    std::uint64_t kitBaseline = 0;  // the fingerprint of the kit as loaded or saved
    juce::String seenKitIdentity;   // the kit name and program the fingerprint was taken for
    // Shown flash level of each pad, decaying after a hit; the pad grid paints them.
    std::array<float, zv::numPads> padFlash{};

private:
    void timerCallback() override;
    void setUpZoom();
    void applyZoom();
    void rememberSettledZoom();
    int rememberedZoomPercent = 100; // the zoom the settings file holds
    bool fittedToScreen = false;     // checked once, when first on screen
    void fitToScreenOnce();
    void buildHeader();
    void refreshKitButton();
    // Takes the pads' pending hits and decays the shown levels; true when one moved visibly.
    bool followPadFlashes();
    float srcValue(int pad) const;

    std::array<std::atomic<float>*, zv::numPads> srcValues{};
    std::atomic<float>* freeTempo = nullptr; // the free tempo parameter

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZarvoEditor)
};
