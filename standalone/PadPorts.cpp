/*
 * Works out port names, channel sets and rename lists from plain values, without calling JACK or
 * keeping state between calls. Both naming schemes come from portName(), which renamesFor() uses
 * first to recognise a client's ports and then to build each old and new pair. outputsToOpen() and
 * padOutputsLive() share one channel set, the former to request it and the latter to test for it.
 */
#include "standalone/PadPorts.h"
#include <map>

namespace zarvo::padports
{
namespace
{
const juce::String jackType{"JACK"};

juce::BigInteger firstChannels(int count)
{
    juce::BigInteger bits;
    bits.setRange(0, count, true);
    return bits;
}

// "QX-The Zarvo" or "QX-The Zarvo-01".
bool isOurClientName(const juce::String& client, const juce::String& base)
{
    if (client == base)
        return true;
    if (!client.startsWith(base + "-"))
        return false;
    const auto suffix = client.substring(base.length() + 1);
    return suffix.isNotEmpty() && suffix.containsOnly("0123456789");
}
} // namespace

juce::String portName(int channel, bool padNames)
{
    if (!padNames || channel < mainChannels || channel >= allChannels)
        return "out_" + juce::String(channel + 1);
    // Channel 5 gives (5 - 2) / 2 + 1 = 2 and an odd offset of 3, so "pad_2_R".
    const int pad = (channel - mainChannels) / 2 + 1;
    return "pad_" + juce::String(pad) + ((channel - mainChannels) % 2 == 0 ? "_L" : "_R");
}

bool padOutputsLive(const juce::String& deviceType, const juce::BigInteger& activeOutputs)
{
    // Only bits 0 to 33 are compared, so further active outputs make no difference.
    return deviceType == jackType && activeOutputs.getBitRange(0, allChannels) == firstChannels(allChannels);
}

std::optional<juce::BigInteger> outputsToOpen(const juce::String& deviceType, int deviceOutputs,
                                              const juce::BigInteger& openOutputs)
{
    if (deviceType == jackType && deviceOutputs >= allChannels)
    {
        const auto all = firstChannels(allChannels);
        // The match is exact: a set with channels beyond the 34 is replaced too.
        if (openOutputs == all)
            return std::nullopt;
        return all;
    }
    // One or two open channels are left alone, whichever they are.
    if (openOutputs.countNumberOfSetBits() <= mainChannels)
        return std::nullopt;
    return firstChannels(mainChannels);
}

std::vector<std::pair<juce::String, juce::String>> renamesFor(const juce::StringArray& outputPorts,
                                                              const juce::String& clientBase, bool padNames)
{
    // Per candidate client, how many of its ports 3..34 carry the old name.
    std::map<juce::String, int> oldNamed;
    for (const auto& full : outputPorts)
    {
        const auto client = full.upToFirstOccurrenceOf(":", false, false);
        if (!isOurClientName(client, clientBase))
            continue;
        const auto shortName = full.fromFirstOccurrenceOf(":", false, false);
        for (int channel = mainChannels; channel < allChannels; ++channel)
            if (shortName == portName(channel, !padNames))
                ++oldNamed[client];
    }

    const juce::String* chosen = nullptr;
    for (const auto& [client, count] : oldNamed)
    {
        // All 32 must match: a client already renamed has no entry here, a partly renamed one
        // falls short, and both are passed over.
        if (count != allChannels - mainChannels)
            continue;
        if (chosen != nullptr)
            return {};
        // Points at a key inside the map, which stays valid because nothing is inserted or erased
        // afterwards.
        chosen = &client;
    }
    if (chosen == nullptr)
        return {};

    std::vector<std::pair<juce::String, juce::String>> renames;
    for (int channel = mainChannels; channel < allChannels; ++channel)
        renames.emplace_back(*chosen + ":" + portName(channel, !padNames), portName(channel, padNames));
    return renames;
}
} // namespace zarvo::padports
