/*
 * Answers two questions about a filled instrument: how many files its layers hold together, and
 * which drum part it plays.
 */
#include "processor/interchange/kits/ImportedKit.h"

namespace zarvo
{

int ImportedInstrument::fileCount() const
{
    int n = 0;
    for (const auto& layer : layers)
        n += layer.files.size();
    return n;
}

DrumPart drumPartOf(const ImportedInstrument& instrument)
{
    const auto byNote = drumPartForNote(instrument.note);
    return byNote != DrumPart::None ? byNote : drumPartForName(instrument.name);
}

} // namespace zarvo
