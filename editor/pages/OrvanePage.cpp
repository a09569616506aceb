#include "editor/PluginEditor.h"

// The ORVANE page: glide, the granular engine, the repeat generator, glitch and tape stop.

void ZarvoEditor::buildOrvanePage() {}
