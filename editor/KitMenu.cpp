/*
 * Builds the kit button's menu and carries out the chosen item. Item IDs link the two halves:
 * buildKitMenu hands them out in ranges, and runKitCommand turns them back into a program number,
 * an index into the file list or an action. Factory and user kits load through the processor's
 * undo history. The menu and the file choosers answer later, so their callbacks hold a safe
 * pointer to the editor.
 */
#include "editor/PluginEditor.h"
#include "editor/kits/KitImportActions.h"
#include "editor/midi/MidiChoosers.h"
#include "editor/zoom/EditorZoom.h"

namespace
{
// Kit menu item IDs.
constexpr int firstFactoryKit = 1;
// Factory kits have the IDs 1 to 999 and user kits 1000 to 1999. A dismissed menu returns 0, which
// no item may use.
constexpr int firstUserKit = 1000;
constexpr int saveKitItem = 2000;
constexpr int openKitsFolderItem = 2001;
constexpr int libraryItem = 2002;
constexpr int keysItem = 2003;
constexpr int importKitItem = 2004;
constexpr int exportMidiItem = 2005;
// Both zoomMenu and zoomChoiceFor receive this base, so the IDs given out and the IDs read back
// agree. Keep it above every fixed item.
constexpr int firstZoomItem = 3000;
} // namespace

juce::PopupMenu ZarvoEditor::buildKitMenu(const juce::Array<juce::File>& kitFiles)
{
    // A named user kit takes the tick away from the factory list, although currentProgram still
    // holds a number.
    const bool userKitShown = proc.kitName.isNotEmpty();
    juce::PopupMenu factory;
    // The second condition stops at ID 999; programs beyond that are left out, since their IDs
    // would be read as user kits.
    for (int i = 0; i < proc.getNumPrograms() && firstFactoryKit + i < firstUserKit; ++i)
        factory.addItem(firstFactoryKit + i, proc.getProgramName(i), true,
                        !userKitShown && i == proc.currentProgram.load());

    juce::PopupMenu mine;
    // Only the first 1000 files get an item, because the next ID would be saveKitItem.
    for (int k = 0; k < kitFiles.size() && firstUserKit + k < saveKitItem; ++k)
    {
        const auto name = kitFiles[k].getFileNameWithoutExtension();
        mine.addItem(firstUserKit + k, name, true, name == proc.kitName);
    }

    juce::PopupMenu menu;
    menu.addSubMenu("Kit di fabbrica", factory);
    menu.addSubMenu("I miei kit", mine, !kitFiles.isEmpty());
    menu.addSeparator();
    menu.addItem(saveKitItem, "Salva il kit...");
    menu.addItem(importKitItem, "Importa kit...");
    menu.addItem(exportMidiItem, "Esporta i pattern MIDI...");
    menu.addItem(openKitsFolderItem, "Apri la cartella dei kit");
    menu.addItem(libraryItem, "Cartella della libreria...");
    menu.addItem(keysItem, "Tasti");
    menu.addSubMenu("Zoom", zarvo::zoomMenu(zoomPercent(), firstZoomItem));
    return menu;
}

void ZarvoEditor::kitMenu()
{
    // The chosen ID indexes the list taken now, whatever the folder holds later.
    const auto kitFiles = ZarvoProcessor::userKitFiles();
    // The menu outlives this call. The pointer turns null if the editor is closed meanwhile, and
    // the lambda keeps its own copy of the file list.
    juce::Component::SafePointer<ZarvoEditor> safe(this);
    buildKitMenu(kitFiles).showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&kitButton),
                                         [safe, kitFiles](int id)
                                         {
                                             if (safe != nullptr)
                                                 safe->runKitCommand(id, kitFiles);
                                         });
}

void ZarvoEditor::runKitCommand(int id, const juce::Array<juce::File>& kitFiles)
{
    if (id >= firstFactoryKit && id < firstUserKit)
    {
        proc.history().perform("KIT " + proc.getProgramName(id - firstFactoryKit),
                               [&] { proc.setCurrentProgram(id - firstFactoryKit); });
        // Only marks the baseline as pending. followKitChanges takes the new fingerprint once no
        // load is running, so samples still arriving do not count as changes.
        forgetKitChanges();
        selectPad(proc.selectedPad.load());
    }
    else if (id >= firstUserKit && id < saveKitItem)
    {
        // The reverse of buildKitMenu's numbering: ID 1003 is kitFiles[3].
        const int k = id - firstUserKit;
        // A file that is no kit (or no longer there) is ignored without a word.
        bool loaded = false;
        if (k < kitFiles.size())
            proc.history().perform("KIT " + kitFiles[k].getFileNameWithoutExtension(),
                                   [&] { loaded = proc.loadKitFile(kitFiles[k]); });
        // A failed load leaves the baseline and the changed mark as they were. The flag is read
        // straight after perform, so the action must have run by the time perform returns.
        if (loaded)
            forgetKitChanges();
        // Selecting the same pad again does not rebuild the pad editor, but it repaints the grid
        // and forces a refresh at the next tick.
        selectPad(proc.selectedPad.load());
    }
    else if (id == saveKitItem)
        showSaveDialog();
    else if (id == openKitsFolderItem)
        openKitsFolder();
    else if (id == libraryItem)
        chooseLibrary();
    else if (id == keysItem)
        showKeys();
    else if (id == exportMidiItem)
        qxui::chooseMidiExportFolder(*this);
    else if (id == importKitItem)
    {
        // Hydrogen, SFZ and DrumGizmo kits: a file or the folder that holds one.
        fileChooser = makeChooser("Importa kit (Hydrogen, SFZ, DrumGizmo)", juce::File(proc.libraryFolder),
                                  qxui::importableKitPatterns);
        juce::Component::SafePointer<ZarvoEditor> safe(this);
        // launchAsync returns at once, and destroying the chooser would close its dialog, so it
        // lives in a member and not in a local variable.
        fileChooser->launchAsync(
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles |
                juce::FileBrowserComponent::canSelectDirectories,
            [safe](const juce::FileChooser& chooser)
            {
                const auto chosen = chooser.getResult();
                // The order of the tests matters: the editor must still exist before proc is
                // touched, and a cancelled dialog gives an empty file. Pad 0 is selected only
                // after a successful import.
                if (safe != nullptr && chosen != juce::File() && qxui::importKitUndoable(safe->proc, chosen))
                    safe->selectPad(0);
            });
    }
    else if (const auto percent = zarvo::zoomChoiceFor(id, firstZoomItem))
        setZoomPercent(*percent);
}

void ZarvoEditor::showSaveDialog()
{
    saveDialog.okButton.setButtonText("SALVA");
    saveDialog.cancelButton.setButtonText("ANNULLA");
    saveDialog.onConfirm = [this](const juce::String& name) { return saveKitNamed(name); };
    saveDialog.open("Salva il kit", "Nome del kit (campioni, parametri e pattern):",
                    proc.kitName.isEmpty() ? juce::String("Il mio kit") : proc.kitName);
}

bool ZarvoEditor::saveKitNamed(const juce::String& name)
{
    // The processor trims the name, refuses empty ones and posts the status.
    if (!proc.saveKit(name))
        return false;
    // The kit as just saved becomes the new reference for the changed mark; a refused save returns
    // earlier and keeps the old one.
    forgetKitChanges();
    seenUiRevision = -1; // the kit button shows the new name at the next tick
    return true;
}

void ZarvoEditor::openKitsFolder()
{
    const auto folder = ZarvoProcessor::kitsFolder();
    // createDirectory also succeeds when the folder already exists, so this opens it in both cases
    // and does nothing if it cannot be made.
    if (folder.createDirectory())
        folder.startAsProcess();
}

void ZarvoEditor::chooseLibrary()
{
    fileChooser = makeChooser("Cartella della libreria (es. PROGETTI QX)", juce::File(proc.libraryFolder));
    juce::Component::SafePointer<ZarvoEditor> safe(this);
    fileChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                 juce::FileBrowserComponent::canSelectDirectories,
                             [safe](const juce::FileChooser& chooser)
                             {
                                 if (safe != nullptr)
                                     safe->applyLibraryChoice(chooser.getResult());
                             });
}

bool ZarvoEditor::applyLibraryChoice(const juce::File& folder)
{
    // Cancelling gives no file; a file or a missing path is no library either.
    if (folder == juce::File() || !folder.isDirectory())
        return false;
    // The processor decides first. If it refuses the folder, the browser stays on the old one and
    // the two still agree.
    if (!proc.setLibraryFolder(folder))
        return false;
    if (browserList != nullptr)
    {
        browserList->setDirectory(folder, true, true);
        // setDirectory does not rescan when the folder is unchanged, so this call makes choosing
        // the same library again pick up new files.
        browserList->refresh();
    }
    // The tree rebuilds its items for the new root, so a selection made right away finds them.
    if (browserTree != nullptr)
        browserTree->refresh();
    return true;
}
