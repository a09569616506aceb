#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace zarvo
{

// Where the program's own sounds live: the application folder / "Suoni di fabbrica". The
// factory kits look a file up in the user's library folder first and here second.
juce::File builtInLibraryFolder();

// Makes sure every built-in sound is on disk, synthesising what is missing. Safe to call from
// several threads (one writes, the others wait) and cheap once done: a marker file says the
// current version is complete, and only files that have gone since are written again. Every
// file is written under a temporary name and renamed, so a half-written file never looks
// complete. Takes a moment the first time: call it from a background thread. shouldStop, when
// given, is asked between files and stops the work early (it resumes next time). False when
// the folder cannot be written or the work was stopped.
bool ensureBuiltInLibrary(const std::function<bool()>& shouldStop = {});

// True when the path, relative to the library folder ("Zarvo Trap/Kick Hard.wav"), names a
// built-in sound. Either slash separates folders; case is ignored.
bool isBuiltInSound(const juce::String& relativePath);

} // namespace zarvo
