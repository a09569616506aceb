#include "editor/PluginEditor.h"

// The MIX page: each pad's level, pan and sends, the compressor, reverb, delay and output.

void ZarvoEditor::buildMixPage() {}
