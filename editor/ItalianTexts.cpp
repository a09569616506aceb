/*
 * Puts a table of Italian texts in place as JUCE's global translations for as long as a holder
 * exists. Constructors and the destructor share a count and a pointer: the first holder may
 * install the table, later ones only count, and the last one clears up.
 */
#include "editor/ItalianTexts.h"

namespace zarvo
{
namespace
{
int holders = 0;                                   // message thread
const juce::LocalisedStrings* installed = nullptr; // the translations we put in place, if any

// The left text is the lookup key and must match the framework's wording exactly. FLNM has to stay
// in the translation, as the framework puts the file name there. table() escapes nothing, so a
// double quote inside a text would break its line.
const char* const pairs[][2] = {
    {"Cancel", "Annulla"},
    {"Open", "Apri"},
    {"Save", "Salva"},
    {"Choose", "Scegli"},
    {"file:", "nome:"},
    {"folder:", "cartella:"},
    {"New Folder", "Nuova cartella"},
    {"Create Folder", "Crea cartella"},
    {"Please enter the name for the folder", "Scrivi il nome della cartella"},
    {"Couldn't create the folder!", "Impossibile creare la cartella!"},
    {"Go up to parent directory", "Vai alla cartella superiore"},
    {"Choose a new directory", "Scegli un'altra cartella"},
    {"Choose a new file", "Scegli un altro file"},
    {"File already exists", "Il file esiste già"},
    {"There's already a file called: FLNM", "Esiste già un file chiamato: FLNM"},
    {"Are you sure you want to overwrite it?", "Vuoi sovrascriverlo?"},
    {"Overwrite", "Sovrascrivi"},
    {"Home folder", "Cartella home"},
    {"Desktop", "Scrivania"},
    {"Documents", "Documenti"},
    {"Music", "Musica"},
    {"Pictures", "Immagini"},
    {"Hard Drive", "Disco"},
    {"CD/DVD drive", "Unità CD/DVD"},
    {"Additional Items", "Altre voci"},
    {"(no recently selected files)", "(nessun file scelto di recente)"},
    {"change...", "cambia..."},
    {"Change folder...", "Cambia cartella..."},
    {"Add a folder...", "Aggiungi una cartella..."},
    {"click to browse for a different file", "clic per scegliere un altro file"},
};
} // namespace

juce::String ItalianTexts::table()
{
    juce::String text = "language: Italiano\ncountries: it\n";
    for (const auto& pair : pairs)
        text << "\"" << pair[0] << "\" = \"" << juce::String::fromUTF8(pair[1]) << "\"\n";
    return text;
}

ItalianTexts::ItalianTexts()
{
    // The count comes first in the condition so that it rises even when other translations are
    // present; the destructor lowers it in every case.
    if (holders++ == 0 && juce::LocalisedStrings::getCurrentMappings() == nullptr)
    {
        auto* mine = new juce::LocalisedStrings(table(), false);
        juce::LocalisedStrings::setCurrentMappings(mine); // takes ownership
        installed = mine;
    }
}

ItalianTexts::~ItalianTexts()
{
    if (--holders > 0)
        return;
    // Installing other mappings deletes ours, so the pointer is only compared here and never
    // followed. Setting null deletes the table.
    if (installed != nullptr && juce::LocalisedStrings::getCurrentMappings() == installed)
        juce::LocalisedStrings::setCurrentMappings(nullptr);
    installed = nullptr;
}
} // namespace zarvo
