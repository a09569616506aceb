#include "editor/PluginEditor.h"

// The DISTORSIONE page: the distortion bus and the pads' sends to it.

void ZarvoEditor::buildDistortionPage() {}
