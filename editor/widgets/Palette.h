#pragma once
#include <juce_graphics/juce_graphics.h>

// The editor's named colours. Several names share a value on purpose: each
// names a job (a pad role, an accent, a surface), so they can part later.
namespace qxui::col
{
inline const juce::Colour bg{0xFF15171Au};
inline const juce::Colour panel{0xFF1F2226u};
inline const juce::Colour panelHi{0xFF2A2E33u};
inline const juce::Colour border{0xFF353A40u};
inline const juce::Colour module{0xFF24282Du};
inline const juce::Colour text{0xFFE6E1D3u};
inline const juce::Colour dim{0xFF8B8F86u};
inline const juce::Colour amber{0xFFE8862Au};
inline const juce::Colour amberLt{0xFFFFB35Cu};
inline const juce::Colour amberDim{0xFF6B4A2Au};
inline const juce::Colour track{0xFF3A3F45u};
inline const juce::Colour screen{0xFF101214u};
inline const juce::Colour grid{0xFF2B3036u};
inline const juce::Colour pill{0xFF2A2E33u};
inline const juce::Colour pillLine{0xFF3E444Bu};
inline const juce::Colour pillText{0xFFB9B6AAu};
inline const juce::Colour ledOff{0xFF3A3F45u};
inline const juce::Colour onAccent{0xFF111214u};
inline const juce::Colour oliva{0xFF7D8F3Cu};
inline const juce::Colour sabbia{0xFFC9B27Cu};
inline const juce::Colour ruggine{0xFFC8553Du};
inline const juce::Colour orvano{0xFFE2A03Au};
inline const juce::Colour nebbia{0xFF6FA3B0u};
inline const juce::Colour lilla{0xFF9A83C4u};
inline const juce::Colour rosso{0xFFD04A3Au};
inline const juce::Colour arancio{0xFFE8862Au};
inline const juce::Colour ocra{0xFFD4A516u};
inline const juce::Colour muschio{0xFF7D8F3Cu};
inline const juce::Colour turchese{0xFF4FA59Au};
inline const juce::Colour blu{0xFF5B86C4u};
inline const juce::Colour prugna{0xFF9A83C4u};
inline const juce::Colour corteccia{0xFFE6E1D3u};

// The colour of a pad role (zarvo::Role as an int); anything outside the
// table gets the colour of a pad without a role.
juce::Colour role(int role);
} // namespace qxui::col
