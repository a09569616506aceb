#pragma once
#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

namespace zarvo
{
// One line of the keys list: the keys and what they do, in the editor's Italian.
struct KeyHelp
{
    const char* keys;
    const char* what;
};

// Every key the editor uses, as the kit menu's "Tasti" panel and the README list them.
inline constexpr std::array<KeyHelp, 9> keyHelp{{
    {"Spazio", "avvia e ferma il sequencer (come PLAY)"},
    {"Ctrl+Z", "annulla l'ultima modifica"},
    {"Ctrl+Shift+Z, Ctrl+Y", "ripete la modifica annullata"},
    {"Ctrl+S", "salva il kit (apre la finestra del nome)"},
    {"Frecce", "spostano il pad scelto nella griglia 4x4"},
    {"Invio, P", "suona il pad scelto"},
    {"Canc", "cancella il passo scelto (LOOP) o il suono del pad scelto (KIT)"},
    {"Ctrl+1 ... Ctrl+6", "aprono le pagine KIT, LOOP, ORVANE, DISTORSIONE, LO-FI, MIX"},
    {"Esc", "chiude questo elenco e la finestra del nome"},
}};

// The pad an arrow key leads to from pad in the 4 x 4 grid (pad 1 at the lower
// left, 16 at the upper right); the same pad at an edge, -1 for another key.
int padAfterArrow(int pad, int keyCode);
} // namespace zarvo

namespace qxui
{
// The keys list over the window; a click, Escape or any other key closes it.
class KeysPanel : public juce::Component
{
public:
    KeysPanel();
    void open();
    void close();
    juce::Rectangle<int> panelArea() const;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;
};
} // namespace qxui
