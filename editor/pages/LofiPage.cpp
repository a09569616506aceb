#include "editor/PluginEditor.h"

// The LO-FI page: the lo-fi bus, its recipes and which pads pass through it.

void ZarvoEditor::buildLofiPage() {}
