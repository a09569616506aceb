/*
 * Routes pads through setPadOutput, which raises uiRevision only for a valid pad whose choice
 * differs.
 */
#include "processor/PluginProcessor.h"

void ZarvoProcessor::setPadOutput(int pad, int output)
{
    if (pad < 0 || pad >= zv::numPads || engine.padOutputs.chosen(pad) == output)
        return;
    engine.padOutputs.choose(pad, output);
    ++uiRevision;
}

int ZarvoProcessor::padOutput(int pad) const noexcept
{
    return engine.padOutputs.chosen(pad);
}

void ZarvoProcessor::setEveryPadOutput(int output)
{
    // With ownPadOutput, pad 0 gets output 1, pad 1 output 2 and so on.
    for (int pad = 0; pad < zv::numPads; ++pad)
        setPadOutput(pad, output == ownPadOutput ? pad + 1 : output);
}
