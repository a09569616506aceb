#pragma once
#include "processor/interchange/kits/ImportedKit.h"

namespace zarvo
{

// True for what a kit import takes: a drumkit.xml, an .h2drumkit, an .sfz, or
// a folder holding a drumkit.xml or an .sfz file.
bool isImportableKit(const juce::File& fileOrFolder);

// Reads a kit of any of the three formats. A packed Hydrogen kit is unpacked
// into unpackRoot first (see H2Archive.h); nothing is ever written elsewhere.
ImportedKit readAnyKit(const juce::File& fileOrFolder, const juce::File& unpackRoot);

// The status line after an import: format, name, instruments placed, those
// left out, missing samples, refused paths and the SFZ opcodes not used.
juce::String importSummary(const ImportedKit& kit, int placed, int leftOut);

} // namespace zarvo
