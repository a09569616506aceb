/*
 * Constructs the editor window, lays it out and connects it to the processor. The constructor sets
 * the look-and-feel, fetches parameter pointers, builds tabs, header and pages, and starts the
 * timer last; the destructor stops the timer and the browser thread before the members go.
 * Positions are in units of the 1200 x 800 design, and the zoom is applied on top. For each paint,
 * headerReadings collects the processor's current values and passes them to the header painter.
 */
#include "editor/PluginEditor.h"
#include "processor/state/ParameterLayout.h"

namespace
{
struct PageInfo
{
    const char* name;
    juce::Colour colour;
};

// A static inside a function is built at the first call, so the table does not depend on the order
// in which global objects of different source files are initialised. Its entries must follow the
// order of PageIndex, which indexes them.
const std::array<PageInfo, ZarvoEditor::numPages>& pageInfo()
{
    static const std::array<PageInfo, ZarvoEditor::numPages> info{{{"KIT", qxui::col::oliva},
                                                                   {"LOOP", qxui::col::sabbia},
                                                                   {"ORVANE", qxui::col::orvano},
                                                                   {"DISTORSIONE", qxui::col::ruggine},
                                                                   {"LO-FI", qxui::col::nebbia},
                                                                   {"MIX", qxui::col::lilla}}};
    return info;
}

// Samples, and the drum kits of other programs an import takes.
constexpr const char* audioPatterns = "*.wav;*.aif;*.aiff;*.flac;*.ogg;drumkit.xml;*.h2drumkit;*.sfz";
constexpr int browserStopMs = 2000;
constexpr int pageTop = 106;
// Tab i starts at 14 + 120 * i, which leaves a gap of 8. The sixth ends at 726, and the row ends
// at y 102, just above the header's rule at 103.
constexpr int tabLeft = 14, tabStep = 120, tabTop = 72, tabWidth = 112, tabHeight = 30;
constexpr int masterDiameter = 36;
} // namespace

ZarvoEditor::ZarvoEditor(ZarvoProcessor& zarvoProcessor)
    : juce::AudioProcessorEditor(zarvoProcessor), proc(zarvoProcessor),
      browserFilter(audioPatterns, "*", "Audio"), browserThread("QX-The Zarvo browser")
{
    // The look-and-feel is built with its colours as the first member; the
    // browser's filter and scanning thread right after it.
    setLookAndFeel(&lookAndFeel);
    // Windows that are not children of the editor do not inherit its look, so it is made the
    // default too.
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);

    // The pointers are looked up by ID once and then read directly. The processor owns the values
    // and must outlive the editor. headerReadings follows this pointer without a null test, so the
    // parameter has to exist in the layout.
    freeTempo = proc.parameters.getRawParameterValue("freeBpm");
    for (int pad = 0; pad < zv::numPads; ++pad)
        srcValues[static_cast<std::size_t>(pad)] =
            proc.parameters.getRawParameterValue(zarvo::pid(pad, "src"));

    for (int i = 0; i < numPages; ++i)
    {
        addChildComponent(page(i));
        auto& tab = tabs[static_cast<std::size_t>(i)];
        tab.setButtonText(pageName(i));
        tab.getProperties().set("tab", true);
        // A property value has no unsigned 32-bit form, so the colour is stored as a signed int
        // with the same bits.
        tab.getProperties().set("accent", static_cast<int>(pageColour(i).getARGB()));
        // A click does not flip the tab itself; showPage sets the state of all tabs, so the lit
        // one matches the visible page.
        tab.setClickingTogglesState(false);
        tab.onClick = [this, i] { showPage(i); };
        addAndMakeVisible(tab);
    }

    buildHeader();

    buildKitPage();
    buildBrowser();
    buildPadEditor();
    buildLoopPage();
    buildOrvanePage();
    buildDistortionPage();
    buildLofiPage();
    buildMixPage();
    // Added after the pages, so it lies above them, and hidden until it is opened.
    addChildComponent(saveDialog);
    buildKeys();

    setUpZoom();
    showPage(kitPage);
    selectPad(proc.selectedPad.load());
    startTimer(tickMs);
}

ZarvoEditor::~ZarvoEditor()
{
    // First of all, so that no tick reaches widgets that are being taken down.
    stopTimer();
    if (browserTree != nullptr)
        browserTree->removeListener(this);
    // Waits up to two seconds for a running scan to end, before the list it works for is
    // destroyed.
    browserThread.stopThread(browserStopMs);
    // Another window may have made its own look-and-feel the default since.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    // The lookAndFeel member dies before the Component base class, which must not keep a pointer
    // to it.
    setLookAndFeel(nullptr);
    // The members go now: widgets, pages, browser objects, the open dialogs.
}

juce::String ZarvoEditor::pageName(int index)
{
    // An index outside the pages gives an empty name here and amber in pageColour, so callers need
    // no check of their own.
    return index >= 0 && index < numPages ? pageInfo()[static_cast<std::size_t>(index)].name : "";
}

juce::Colour ZarvoEditor::pageColour(int index)
{
    return index >= 0 && index < numPages ? pageInfo()[static_cast<std::size_t>(index)].colour
                                          : qxui::col::amber;
}

void ZarvoEditor::buildHeader()
{
    kitButton.setButtonText("KIT");
    kitButton.onClick = [this] { kitMenu(); };
    addAndMakeVisible(kitButton);

    playButton.setButtonText(zarvo::playButtonText(false));
    playButton.setClickingTogglesState(true);
    // The button has already flipped when onClick runs, so its state is the one the user asks for.
    playButton.onClick = [this] { proc.freeRun.exchange(playButton.getToggleState()); };
    addAndMakeVisible(playButton);

    libraryButton.setButtonText("LIBRERIA");
    libraryButton.onClick = [this] { chooseLibrary(); };
    addAndMakeVisible(libraryButton);

    const juce::String masterId = "master";
    auto* master = new qxui::Knob(proc.parameters.getParameter(masterId), "VOLUME", qxui::Knob::Style::Inline,
                                  masterDiameter);
    master->setAccent(qxui::col::amber, paramSeed(masterId));
    wire(*master, masterId);
    addAndMakeVisible(master);
    // ownedWidgets deletes the knob; the list of knobs and masterKnob only refer to it.
    ownedWidgets.add(master);
    knobs.push_back(master);
    masterKnob = master;
}

void ZarvoEditor::resized()
{
    kitButton.setBounds(330, 16, 250, 38);
    libraryButton.setBounds(1010, 16, 70, 18);
    playButton.setBounds(1010, 38, 70, 20);
    // Null until buildHeader has run, so an earlier resize skips the knob.
    if (masterKnob != nullptr)
        masterKnob->setBounds(1088, 12, 86, 46);
    for (int i = 0; i < numPages; ++i)
    {
        tabs[static_cast<std::size_t>(i)].setBounds(tabLeft + tabStep * i, tabTop, tabWidth, tabHeight);
        page(i).setBounds(0, pageTop, editorWidth, editorHeight - pageTop);
    }
    saveDialog.setBounds(0, 0, editorWidth, editorHeight);
    applyZoom();
}

void ZarvoEditor::paint(juce::Graphics& g)
{
    g.addTransform(juce::AffineTransform::scale(zoom()));
    qxui::paintHeader(g, headerReadings());
}

qxui::HeaderReadings ZarvoEditor::headerReadings() const
{
    qxui::HeaderReadings r;
    r.status = statusText;
    r.running = proc.shownRunning.load();
    // Only the plug-in formats have a host transport; the app and the offline host run on the free tempo.
    const auto type = proc.wrapperType;
    // A stopped plug-in shows the host's tempo, while the stopped standalone app shows the free
    // tempo.
    const bool underHost = type != juce::AudioProcessor::wrapperType_Standalone &&
                           type != juce::AudioProcessor::wrapperType_Undefined;
    r.bpm = zarvo::shownTempo(r.running, underHost, proc.shownBpm.load(), freeTempo->load());
    r.position = proc.shownPosition.load();
    r.peakLeft = proc.peakLeft.load();
    r.peakRight = proc.peakRight.load();
    return r;
}

void ZarvoEditor::showPage(int index)
{
    // Out-of-range requests land on the nearest page, -1 on 0 and 9 on 5, so exactly one page is
    // visible after the loop.
    currentPage = juce::jlimit(0, numPages - 1, index);
    for (int k = 0; k < numPages; ++k)
    {
        page(k).setVisible(k == currentPage);
        // With a notification, the state change would trigger onClick and call showPage again from
        // inside the loop.
        tabs[static_cast<std::size_t>(k)].setToggleState(k == currentPage, juce::dontSendNotification);
    }
    repaint();
}

void ZarvoEditor::selectPad(int pad)
{
    pad = juce::jlimit(0, zv::numPads - 1, pad);
    proc.selectedPad.exchange(pad);
    // Rebuilding destroys and recreates the pad editor's widgets, so it happens only when the pad
    // really changes.
    if (pad != padEditorPad)
    {
        buildPadEditor();
        padEditorSrc = srcValue(padEditorPad);
    }
    repaintPadGrid();
    seenUiRevision = -1;
}

float ZarvoEditor::srcValue(int pad) const
{
    // -1 stands for "no value" and is also returned when the parameter was not found. padEditorPad
    // itself is -1 before the first build.
    if (pad < 0 || pad >= zv::numPads)
        return -1.0f;
    const auto* value = srcValues[static_cast<std::size_t>(pad)];
    return value != nullptr ? value->load() : -1.0f;
}

std::unique_ptr<juce::FileChooser>
ZarvoEditor::makeChooser(const juce::String& title, const juce::File& start, const juce::String& patterns)
{
    // The first false turns off the system's own dialog; passing this makes the editor the
    // chooser's parent.
    return std::make_unique<juce::FileChooser>(title, start, patterns, false, false, this);
}
