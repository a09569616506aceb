/*
 * Fills the library column and sends the chosen file or folder on to its destination. buildBrowser
 * sets up a directory list that is scanned on browserThread and a tree that displays it, with the
 * editor as the tree's listener. Selection changes then arrive in selectionChanged and double
 * clicks in fileDoubleClicked, while the buttons read the tree's selection at the moment they are
 * pressed. Importable kits go to the undoable kit import; other entries go to the selected pad or
 * to the break.
 */
#include "editor/PluginEditor.h"
#include "editor/kits/KitImportActions.h"
#include "editor/widgets/PadGrid.h"
#include "processor/interchange/kits/KitImport.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/samples/AudioFileFilter.h"

// The KIT page's left column: the sample library's file tree with its
// buttons. Selecting a file auditions it; buttons, double clicks and drags
// send files and folders to the pads or the break.

namespace
{
constexpr int treeItemHeight = 20;
const juce::Rectangle<int> librarySectionArea{10, 6, 300, 682};
const juce::Rectangle<int> treeArea{20, 64, 280, 548};

juce::String arrow(const char* text)
{
    return juce::String::fromUTF8("\xe2\x86\x92 ") + text;
}
} // namespace

void ZarvoEditor::buildBrowser()
{
    namespace col = qxui::col;
    auto& kit = page(kitPage);
    section(kit, "LIBRERIA", librarySectionArea, col::oliva, "doppio clic " + arrow("pad"));

    auto* takes = button(kit, "TUTTE LE PRESE", {20, 34, 122, 24}, [this] { toggleAllTakes(); });
    takes->setTooltip("Drumforge: carica anche gli strati di velocity e i round robin dello stesso suono");
    // Set without a notification, so showing the stored flag does not run the button's own handler
    // and flip it.
    takes->setToggleState(allTakes, juce::dontSendNotification);
    allTakesButton = takes;
    auto* ascolta = button(kit, "ASCOLTA", {146, 34, 70, 24}, [this] { toggleListen(); });
    ascolta->setToggleState(listen, juce::dontSendNotification);
    listenButton = ascolta;
    button(kit, "CARTELLA", {220, 34, 80, 24}, [this] { chooseLibrary(); });

    // The tree refers to this list, so the list is made first and has to outlive the tree.
    browserList = std::make_unique<juce::DirectoryContentsList>(&browserFilter, browserThread);
    browserList->setDirectory(juce::File(proc.libraryFolder), true, true);
    browserThread.startThread(juce::Thread::Priority::normal);
    browserTree = std::make_unique<juce::FileTreeComponent>(*browserList);
    browserTree->setItemHeight(treeItemHeight);
    browserTree->setDragAndDropDescription(PadGrid::dragDescription);
    browserTree->addListener(this);
    browserTree->setBounds(treeArea);
    kit.addAndMakeVisible(*browserTree);

    button(kit, arrow("PAD"), {20, 620, 88, 26}, [this] { sendSelectionToPad(0); });
    button(kit, arrow("STRATO 2"), {112, 620, 96, 26}, [this] { sendSelectionToPad(1); });
    button(kit, arrow("BREAK"), {212, 620, 88, 26}, [this] { sendSelectionToBreak(); });
    kit.addLabel(
        "Trascina un file su un pad (anche dal file manager). Una cartella intera = round robin e strati.",
        {20, 652, 280, 32}, col::dim, 9.5f, juce::Justification::topLeft);
}

// Flips the flag and the button only; nothing already on a pad is loaded again here.
void ZarvoEditor::toggleAllTakes()
{
    allTakes = !allTakes;
    if (allTakesButton != nullptr)
        allTakesButton->setToggleState(allTakes, juce::dontSendNotification);
}

void ZarvoEditor::toggleListen()
{
    listen = !listen;
    if (listenButton != nullptr)
        listenButton->setToggleState(listen, juce::dontSendNotification);
    // Switching off also silences a preview in progress. Switching on plays nothing until the
    // selection next changes.
    if (!listen)
        proc.stopPreview();
}

void ZarvoEditor::sendSelectionToPad(int layer)
{
    if (browserTree == nullptr)
        return;
    const auto entry = browserTree->getSelectedFile();
    // A kit is a file too, so it has to be tested for first. It ignores the layer, because the
    // import takes the whole kit and not one pad.
    if (entry.existsAsFile() && zarvo::isImportableKit(entry))
        qxui::importKitUndoable(proc, entry);
    else if (entry.existsAsFile() || entry.isDirectory())
        loadFileToPad(entry, juce::jlimit(0, zv::numPads - 1, proc.selectedPad.load()), layer);
}

void ZarvoEditor::sendSelectionToBreak()
{
    if (browserTree == nullptr)
        return;
    const auto entry = browserTree->getSelectedFile();
    // A selected folder ends here: the break takes a single file.
    if (!entry.existsAsFile())
        return;
    loadBreakFile(entry);
    proc.setStatus("Break caricato: pagina LOOP");
}

void ZarvoEditor::followLibraryFolder()
{
    // Only the built-in folder is followed. During a scan the list is incomplete and its count
    // would differ from the disk's, so the check waits for the scan to end.
    if (browserList == nullptr || browserList->isStillLoading() ||
        browserList->getDirectory() != zarvo::builtInLibraryFolder())
        return;
    int onDisk = 0;
    for (const auto& entry : browserList->getDirectory().findChildFiles(
             juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*"))
        if (entry.isDirectory() ? browserFilter.isDirectorySuitable(entry)
                                : browserFilter.isFileSuitable(entry))
            ++onDisk;
    if (onDisk != browserList->getNumFiles())
        browserList->refresh();
}

void ZarvoEditor::selectionChanged()
{
    if (!listen || browserTree == nullptr)
        return;
    const auto file = browserTree->getSelectedFile();
    if (file.existsAsFile() && zarvo::isAudioFile(file))
        proc.preview(file);
}

// The listener interface demands this method, but auditioning hangs on selectionChanged, which
// also covers selection by keyboard.
void ZarvoEditor::fileClicked(const juce::File&, const juce::MouseEvent&) {}

void ZarvoEditor::fileDoubleClicked(const juce::File& file)
{
    if (file.existsAsFile() && zarvo::isImportableKit(file))
        qxui::importKitUndoable(proc, file);
    else if (file.existsAsFile())
        loadFileToPad(file, juce::jlimit(0, zv::numPads - 1, proc.selectedPad.load()), 0);
}

void ZarvoEditor::browserRootChanged(const juce::File&) {}
