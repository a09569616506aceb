/*
 * Builds the sequencer and break controls and keeps them in step with the engine. Button handlers
 * act on the pattern that is current when they are pressed, and the larger edits run inside
 * proc.history().perform so that they can be undone. tickLoopPage polls the engine's atomics and
 * repaints when a value differs from the one last seen. refreshLoopViews rebuilds the break
 * waveform and its texts, and tickLoopPage calls it as well when the chosen bar count changes.
 * File choosers and menus answer later, so their callbacks hold a SafePointer to the editor.
 */
#include "editor/PluginEditor.h"
#include "editor/midi/MidiChoosers.h"
#include "editor/midi/MidiDragHandle.h"
#include "editor/midi/MidiOutSwitch.h"
#include "editor/pages/PageTables.h"
#include "editor/widgets/PadGrid.h"
#include "editor/widgets/StepGrid.h"
#include "editor/widgets/WaveView.h"
#include "processor/breaks/BreakMeasure.h"
#include "processor/breaks/BreakPlayer.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/sequencer/GenreTemplates.h"
#include "processor/sequencer/PatternGenerator.h"
#include <array>

// The LOOP page: sequencer settings, pattern tools, the step grid and the break area.

namespace
{
constexpr float labelSize = 10.0f;
constexpr float helpSize = 9.5f;
constexpr int sequencerKnob = 34;
constexpr int breakKnob = 32;
constexpr float generateAmount = 0.25f;
constexpr float varyAmount = 0.5f;
constexpr float playHeadEpsilon = 0.0001f;
// Indexed together with lengthButtons, so the two need the same number of entries in the same
// order.
constexpr int lengthChoices[] = {16, 32, 48, 64};
constexpr int breakSlicesAll = 16, breakSlicesHalf = 8;
constexpr const char* breakPackFolder = "Zarvo Break Chop"; // the built-in pack that holds a break
constexpr const char* breakPatterns = "*.wav;*.aif;*.aiff;*.flac";
// Positions in the brkMode selector built below; reordering that list means changing these too.
constexpr int breakModeOff = 0, breakModeInTempo = 1; // "SPENTO", "A TEMPO"

juce::String patternLetter(int index)
{
    // Index 0 gives "A" and 7 gives "H", the letters of the pattern selector.
    return juce::String::charToString(static_cast<juce::juce_wchar>('A' + index));
}
} // namespace

void ZarvoEditor::buildLoopPage()
{
    auto& pg = page(loopPage);
    const auto label = [&pg](const juce::String& text, juce::Rectangle<int> area)
    { pg.addLabel(text, area, qxui::col::dim, labelSize); };

    // ---- SEQUENCER ----
    section(pg, "SEQUENCER", {10, 6, 1180, 100}, qxui::col::sabbia,
            juce::String::fromUTF8(
                "clic = passo \xc2\xb7 trascina su/gi\xc3\xb9 = velocity \xc2\xb7 Maiusc = accento "
                "\xc2\xb7 Alt = reverse \xc2\xb7 tasto destro = altro"));
    label("MODO", {22, 30, 120, 12});
    seg(pg, "seqMode", {"SPENTO", "DAW", "LIBERO"}, qxui::col::sabbia, {22, 44, 170, 24});
    label("PATTERN (note " + PadGrid::noteRange(PadGrid::firstPatternNote, zv::numPatterns) + ")",
          {202, 30, 200, 12});
    seg(pg, "pattern", {"A", "B", "C", "D", "E", "F", "G", "H"}, qxui::col::amber, {202, 44, 232, 24});
    label("PASSO", {444, 30, 120, 12});
    seg(pg, "stepDiv", {"1/16", "1/32", "1/8", "1/16T", "1/8T"}, qxui::col::sabbia, {444, 44, 220, 24});

    label("LUNGHEZZA", {22, 72, 68, 12});
    for (std::size_t i = 0; i < lengthButtons.size(); ++i)
    {
        const int steps = lengthChoices[i];
        lengthButtons[i] = button(
            pg, juce::String(steps), {92 + 44 * static_cast<int>(i), 72, 40, 22},
            [this, steps]
            {
                // The pattern is looked up on the click, not while building, so the length goes to
                // whichever pattern is current by then. The button's lit state follows on the next
                // tickLoopPage.
                proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())].length.exchange(
                    steps);
                if (stepGrid != nullptr)
                    stepGrid->repaint();
            });
    }
    label("PASSI", {276, 72, 40, 22});
    // View 0 shows steps 1 to 32 and view 1 steps 33 to 64. tickLoopPage disables the second
    // button while the pattern is too short to need it.
    for (int view = 0; view < 2; ++view)
        viewButtons[static_cast<std::size_t>(view)] =
            button(pg, view == 0 ? "1-32" : "33-64", {316 + 60 * view, 72, 56, 22},
                   [this, view]
                   {
                       if (stepGrid != nullptr)
                           stepGrid->setViewPage(view);
                   });

    // The current pattern dragged out as a MIDI file, and the played hits to the host's MIDI output.
    auto* midiHandle = new qxui::MidiDragHandle(proc);
    midiHandle->setBounds(444, 72, 96, 22);
    pg.addAndMakeVisible(midiHandle);
    ownedWidgets.add(midiHandle);
    auto* midiOutSwitch = new qxui::MidiOutSwitch(proc);
    midiOutSwitch->setBounds(548, 72, 116, 22);
    pg.addAndMakeVisible(midiOutSwitch);
    ownedWidgets.add(midiOutSwitch);

    knob(pg, "swing", "SWING", qxui::col::sabbia, 668, 26, sequencerKnob);
    knob(pg, "humanize", "UMANO", qxui::col::sabbia, 736, 26, sequencerKnob);
    knob(pg, "freeBpm", "TEMPO LIBERO", qxui::col::sabbia, 812, 26, sequencerKnob);

    genreBox = new juce::ComboBox();
    // A ComboBox keeps ID 0 for "nothing selected", so the IDs start at 1. generateCurrentPattern
    // reads the item index instead, which equals the genre number.
    for (int genre = 0; genre < zarvo::numGenres; ++genre)
        genreBox->addItem(zarvo::genreName(genre), genre + 1);
    genreBox->setSelectedId(1, juce::dontSendNotification);
    genreBox->setBounds(894, 32, 130, 24);
    pg.addAndMakeVisible(genreBox);
    ownedWidgets.add(genreBox);

    button(pg, "GENERA", {1030, 32, 74, 24},
           [this] { proc.history().perform("GENERA", [this] { generateCurrentPattern(); }); });
    button(pg, "VARIA", {1108, 32, 72, 24},
           [this] { proc.history().perform("VARIA", [this] { varyCurrentPattern(); }); });
    button(pg, "PULISCI", {894, 66, 90, 24},
           [this]
           {
               proc.history().perform(
                   "PULISCI", [this]
                   { proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())].clear(); });
               if (stepGrid != nullptr)
                   stepGrid->repaint();
           });
    // Made without a handler at first, because the handler needs the button's own pointer to place
    // the menu under it.
    auto* copyButton = button(pg, juce::String::fromUTF8("COPIA IN \xe2\x96\xbe"), {990, 66, 92, 24}, {});
    copyButton->onClick = [this, copyButton]
    {
        // The source is fixed when the menu opens. If MIDI switches patterns while the menu is up,
        // the copy still starts from the pattern the menu was built for.
        const int from = proc.currentPatternIndex();
        // The menu answers after this handler has returned, and the editor may be closed by then;
        // the safe pointer is null in that case.
        juce::Component::SafePointer<ZarvoEditor> safe(this);
        buildCopyMenu(from).showMenuAsync(juce::PopupMenu::Options().withTargetComponent(copyButton),
                                          [safe, from](int id)
                                          {
                                              if (safe != nullptr)
                                                  safe->runCopyCommand(from, id);
                                          });
    };
    button(pg, juce::String::fromUTF8("\xe2\x96\xb6 / \xe2\x96\xa0"), {1088, 66, 92, 24},
           [this]
           {
               const bool running = !proc.freeRun.load();
               proc.freeRun.exchange(running);
               // playButton is another control for the same flag. It is updated without a
               // notification, so its own handler does not run in response.
               playButton.setToggleState(running, juce::dontSendNotification);
           });

    stepGrid = new StepGrid(proc);
    stepGrid->setBounds(14, 114, 1172, 384);
    stepGrid->onChange = [this] { repaintPadGrid(); };
    stepGrid->onImportMidi = [this] { qxui::chooseMidiImport(*this); };
    pg.addAndMakeVisible(stepGrid);
    ownedWidgets.add(stepGrid);

    // ---- BREAK A TEMPO ----
    section(pg, "BREAK A TEMPO", {10, 506, 1180, 182}, qxui::col::orvano,
            juce::String::fromUTF8("trascina qui un break \xc2\xb7 le fette seguono il tempo del progetto"));
    breakWave = new WaveView();
    breakWave->setBounds(22, 532, 470, 104);
    pg.addAndMakeVisible(breakWave);
    ownedWidgets.add(breakWave);

    button(pg, "CARICA BREAK...", {22, 644, 150, 26}, [this] { chooseBreak(); });
    button(pg, "TOGLI", {176, 644, 64, 26},
           [this]
           {
               proc.clearBreak();
               seenUiRevision = -1; // the waveform forgets the break on the next tick
           });
    // Shared by both slice buttons, each of which keeps its own copy. That works because it
    // captures only the editor and no local of this function, which has returned by the time of a
    // click.
    const auto slice = [this](int count)
    {
        proc.history().perform("FETTE SUI PAD", [this, count] { proc.chopBreakToPads(count); });
        padEditorPad = -1; // the next selection rebuilds the pad editor
        selectPad(0);
        if (stepGrid != nullptr)
            stepGrid->repaint();
    };
    button(pg, "FETTE SUI PAD", {244, 644, 124, 26}, [slice] { slice(breakSlicesAll); });
    button(pg, "8 FETTE", {372, 644, 120, 26}, [slice] { slice(breakSlicesHalf); });

    label("MODO", {506, 532, 80, 12});
    seg(pg, "brkMode", {"SPENTO", "A TEMPO", "FETTE CASO", "VARISPEED"}, qxui::col::orvano,
        {506, 546, 330, 24});
    label("BATTUTE", {506, 578, 80, 12});
    seg(pg, "brkBars", {"AUTO", "1", "2", "4", "8"}, qxui::col::orvano, {506, 592, 220, 24});
    // Bound to the same parameter as the BREAK switch on the LO-FI page, so either one changes
    // both.
    tog(pg, "brkLofi", "LO-FI", qxui::col::nebbia, {736, 592, 100, 24}, "PULITO");
    pg.addLabel(
        "FETTE SUI PAD: il break tagliato in 16 sui pad, con il pattern che lo rimonta (poi lo cambi come "
        "vuoi).",
        {506, 624, 330, 52}, qxui::col::dim, helpSize, juce::Justification::topLeft);

    zarvo::knobRow(*this, pg,
                   {{"brkLevel", "LIVELLO", 846},
                    {"brkPitch", "INTONAZ.", 914},
                    {"brkRand", "CASO", 982},
                    {"brkRev", "REVERSE", 1050},
                    {"brkStutter", "RIBATTUTO", 1118}},
                   528, breakKnob, qxui::col::orvano);
    // The wide box of PASSA-BASSO pushes the rest of its row a little to the right.
    knob(pg, "brkCut", "PASSA-BASSO", qxui::col::turchese, 846, 606, breakKnob);
    knob(pg, "brkDist", "DISTORS.", qxui::col::ruggine, 922, 606, breakKnob);
    knob(pg, "brkRvb", "RIVERBERO", qxui::col::lilla, 990, 606, breakKnob);
    knob(pg, "brkDly", "DELAY", qxui::col::lilla, 1058, 606, breakKnob);
}

void ZarvoEditor::generateCurrentPattern()
{
    // The counter keeps two clicks in the same millisecond apart: at time 5000, counts 1 and 2
    // give seeds 5001 and 5002.
    const unsigned seed = juce::Time::getMillisecondCounter() + static_cast<unsigned>(++generatorCounter);
    std::array<zarvo::Role, zv::numPads> roles{};
    // The generator is given the role of every pad, so the roles are gathered afresh for each run
    // and follow changes to the kit.
    for (int pad = 0; pad < zv::numPads; ++pad)
        roles[static_cast<std::size_t>(pad)] = proc.padRole(pad);
    // The index is -1 when nothing is selected; that falls back to genre 0, as does a missing box.
    const int genre = genreBox != nullptr ? std::max(0, genreBox->getSelectedItemIndex()) : 0;
    zarvo::generatePattern(proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())], genre,
                           roles, seed, generateAmount);
    proc.setStatus("Pattern generato: " + juce::String(zarvo::genreName(genre)));
    if (stepGrid != nullptr)
        stepGrid->repaint();
}

void ZarvoEditor::varyCurrentPattern()
{
    const unsigned seed = juce::Time::getMillisecondCounter() + static_cast<unsigned>(++generatorCounter);
    auto& pattern = proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())];
    // Copies the words of all rows and steps, including those past the pattern's current length,
    // into one flat array: a step sits at row times maxSteps plus step. Two such copies can then
    // be compared with ==.
    const auto wordsNow = [&pattern]
    {
        std::array<std::uint32_t, zv::Pattern::numRows * zv::Pattern::maxSteps> all{};
        for (int row = 0; row < zv::Pattern::numRows; ++row)
            for (int step = 0; step < zv::Pattern::maxSteps; ++step)
                all[static_cast<std::size_t>(row * zv::Pattern::maxSteps + step)] = pattern.word(row, step);
        return all;
    };
    // A draw that happens to change nothing is drawn again, so VARIA always answers.
    const auto before = wordsNow();
    // The first test is equal by definition, so at least one draw is made. Each further draw
    // shifts the seed by 7919 (seed, seed + 7919, seed + 15838), and the loop ends at the first
    // change or after eight draws.
    for (unsigned attempt = 0; attempt < 8 && wordsNow() == before; ++attempt)
        zarvo::mutatePattern(pattern, seed + attempt * 7919u, varyAmount);
    if (stepGrid != nullptr)
        stepGrid->repaint();
}

juce::PopupMenu ZarvoEditor::buildCopyMenu(int from) const
{
    juce::PopupMenu menu;
    // IDs are the pattern index plus one, since a popup menu returns 0 when it is dismissed.
    // Opened from pattern C, index 2, the menu leaves out ID 3.
    for (int i = 0; i < zv::numPatterns; ++i)
        if (i != from)
            menu.addItem(i + 1, "Pattern " + patternLetter(i));
    return menu;
}

void ZarvoEditor::runCopyCommand(int from, int id)
{
    const int to = id - 1;
    // A dismissed menu arrives as ID 0 and becomes -1 here. Returning before perform keeps a
    // cancelled copy from becoming an undo step.
    if (to < 0 || to >= zv::numPatterns || to == from)
        return;
    proc.history().perform("COPIA IN " + patternLetter(to), [this, from, to] { proc.copyPattern(from, to); });
    proc.setStatus("Pattern copiato in " + patternLetter(to));
    if (stepGrid != nullptr)
        stepGrid->repaint();
}

juce::File ZarvoEditor::breakChooserFolder() const
{
    // A juce::File must be made from an absolute path, so an empty or relative setting becomes an
    // empty File, which the loop skips.
    const juce::File library =
        juce::File::isAbsolutePath(proc.libraryFolder) ? juce::File(proc.libraryFolder) : juce::File();
    // The user's library comes first and the built-in one second. If neither has the break folder,
    // the chooser gets the library folder itself, which may be the empty File.
    for (const auto& base : {library, zarvo::builtInLibraryFolder()})
    {
        if (base == juce::File())
            continue;
        const auto breaks = base.getChildFile(breakPackFolder);
        if (breaks.isDirectory())
            return breaks;
    }
    return library;
}

void ZarvoEditor::chooseBreak()
{
    // Kept in a member because the chooser has to stay alive until its asynchronous answer
    // arrives; a local one would be destroyed when this function returns.
    fileChooser = makeChooser("Break", breakChooserFolder(), breakPatterns);
    juce::Component::SafePointer<ZarvoEditor> safe(this);
    fileChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                 juce::FileBrowserComponent::canSelectFiles,
                             [safe](const juce::FileChooser& chooser)
                             {
                                 const auto file = chooser.getResult();
                                 // A cancelled chooser returns an empty File, which fails
                                 // existsAsFile, so the current break stays.
                                 if (safe != nullptr && file.existsAsFile())
                                     safe->loadBreakFile(file);
                             });
}

void ZarvoEditor::loadBreakFile(const juce::File& file)
{
    proc.loadBreak(file);
    // Moves the mode only from SPENTO to A TEMPO, so that a newly loaded break is switched on. A
    // mode already chosen, such as VARISPEED, is kept.
    if (juce::roundToInt(proc.parameters.getRawParameterValue("brkMode")->load()) == breakModeOff)
        proc.setPlainValue("brkMode", static_cast<float>(breakModeInTempo));
}

juce::String ZarvoEditor::breakInfo(double seconds, int bars)
{
    // A tempo of 124 over two bars reads "124.0 BPM · 2 battute".
    return juce::String(zarvo::breakTempo(seconds, bars), 1) + juce::String::fromUTF8(" BPM \xc2\xb7 ") +
           juce::String(bars) + " battute";
}

// uiRevision moved: the break waveform and its texts, the step grid when this page shows.
void ZarvoEditor::refreshLoopViews()
{
    if (breakWave == nullptr)
        return;
    // This is the position in the BATTUTE list, not a number of bars: "4" is position 3 and AUTO
    // is 0. breakBars below turns it into the bar count.
    const int barsChoice = juce::roundToInt(proc.parameters.getRawParameterValue("brkBars")->load());
    // Recorded on every refresh, with or without a break. tickLoopPage compares against it and
    // would otherwise call this function again on each tick.
    seenBreakBars = barsChoice;
    breakWave->setColour(qxui::col::orvano);
    breakWave->setSample(proc.breakSample);
    if (proc.breakSample == nullptr)
    {
        // The empty view says so once, in its middle.
        breakWave->setTitle({});
        breakWave->setEmptyText("nessun break");
        // With no sample there is nothing to divide, so the slice marks of the previous break are
        // dropped along with its title and info.
        breakWave->setSlices(0);
        breakWave->setInfo({});
    }
    else
    {
        const double seconds = zarvo::breakSeconds(*proc.breakSample);
        const int bars = zarvo::breakBars(seconds, barsChoice);
        breakWave->setTitle(proc.breakSample->name);
        // The marks grow with the bar count: the same break read as four bars shows twice as many
        // slices as when read as two.
        breakWave->setSlices(zarvo::breakSlicesPerBar * bars);
        breakWave->setInfo(breakInfo(seconds, bars));
    }
    breakWave->repaint();
    // The grid is repainted only while its page is showing, unlike the break view, which is
    // refreshed either way.
    if (stepGrid != nullptr && currentPage == loopPage)
        stepGrid->repaint();
}

// Every tick: the step grid's play step, the break play head, the length and view buttons.
void ZarvoEditor::tickLoopPage()
{
    if (stepGrid == nullptr)
        return;
    // Read once, so the length buttons, the view buttons and the repaint test of one tick all work
    // from the same value.
    const int length =
        proc.engine.patterns[static_cast<std::size_t>(proc.currentPatternIndex())].length.load();
    for (std::size_t i = 0; i < lengthButtons.size(); ++i)
        if (lengthButtons[i] != nullptr)
            lengthButtons[i]->setToggleState(length == lengthChoices[i], juce::dontSendNotification);

    const bool secondHalf = length > StepGrid::visibleColumns;
    // Going from 64 steps to 32 while steps 33 to 64 are shown would leave the grid on a part the
    // pattern no longer has. This comes before the view buttons are set, so they already show the
    // corrected view.
    if (!secondHalf && stepGrid->getViewPage() == 1)
        stepGrid->setViewPage(0);
    if (viewButtons[0] != nullptr && viewButtons[1] != nullptr)
    {
        viewButtons[0]->setToggleState(stepGrid->getViewPage() == 0, juce::dontSendNotification);
        viewButtons[1]->setToggleState(stepGrid->getViewPage() == 1, juce::dontSendNotification);
        viewButtons[1]->setEnabled(secondHalf);
    }

    // The play step moved, or another pattern or length is shown (MIDI switches patterns too).
    const int playStep = proc.engine.currentStep.load();
    const int patternIndex = proc.currentPatternIndex();
    // The last seen values keep the grid from being repainted on ticks where nothing moved. All
    // three are stored together, so a change in several of them costs one repaint.
    if (playStep != seenPlayStep || patternIndex != seenGridPattern || length != seenGridLength)
    {
        seenPlayStep = playStep;
        seenGridPattern = patternIndex;
        seenGridLength = length;
        stepGrid->repaint();
    }

    if (breakWave != nullptr)
    {
        const float head = proc.engine.breakPosition.load();
        // The view's own play head serves as the last seen value. A break that stands still stays
        // within the tolerance and causes no repaint.
        if (std::abs(head - breakWave->getPlayHead()) > playHeadEpsilon)
        {
            breakWave->setPlayHead(head);
            breakWave->repaint();
        }
        // The bar count of the texts follows the BATTUTE selector too.
        if (juce::roundToInt(proc.parameters.getRawParameterValue("brkBars")->load()) != seenBreakBars)
            refreshLoopViews();
    }
}
