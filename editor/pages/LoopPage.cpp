#include "editor/PluginEditor.h"

// The LOOP page: sequencer settings, pattern tools, the step grid and the break area.

void ZarvoEditor::buildLoopPage() {}

// uiRevision moved: the break waveform and its texts, the step grid when this page shows.
void ZarvoEditor::refreshLoopViews() {}

// Every tick: the step grid's play step, the break play head, the length and view buttons.
void ZarvoEditor::tickLoopPage() {}
