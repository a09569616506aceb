#include "editor/PadFiles.h"
#include "processor/host/OfflineHost.h"

namespace padfiles
{
juce::File writeTone(const sampletest::TempFolder& folder, const juce::String& name, int frames, float level)
{
    const auto file = folder.file(name);
    file.getParentDirectory().createDirectory();
    sampletest::writeFloatWav(file, {sampletest::channelOf(frames, [level](int) { return level; })}, 48000.0);
    return file;
}

bool waitForLoads(ZarvoProcessor& p, int timeoutMs)
{
    const auto busy = [&p] {
        for (const auto& slot : p.padSlots)
            for (const bool loading : slot.loading)
                if (loading)
                    return true;
        return p.breakLoading;
    };
    for (int waited = 0; waited < timeoutMs; waited += 10)
    {
        zarvo::OfflineHost::pumpMessages(10);
        if (!busy())
            return true;
    }
    return false;
}
} // namespace padfiles
