#pragma once
#include "processor/host/OfflineHost.h"
#include "processor/host/RenderJob.h"

namespace zarvo
{

struct SourcesLoaded
{
    bool ok = false;
    juce::String error;         // one line, with what the processor posted
    juce::StringArray warnings; // a kit's or state's pads that stayed empty
    int padsLoaded = 0;
};

// Puts the render's sounds into the host's processor: the factory kit, the
// state, the user kit, the break, the pads, the chop. Waits until the loader
// has finished all of it. Fails, naming the file and giving the status lines
// the processor posted, when a pad or a break asked for by name stays empty,
// when a state or kit file is not one, when the loader does not finish in
// time, and when in the end no pad, 808 voice or break could sound.
SourcesLoaded loadSources(OfflineHost& host, const RenderOptions& options);

} // namespace zarvo
