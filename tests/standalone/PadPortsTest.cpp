/*
 * Checks the rules behind the pad outputs' port names: what a channel is called, when the pad
 * outputs count as live, which outputs to open and which ports to rename. The rules take plain
 * strings, counts and bit sets, so the cases need no audio device or JACK server. portsOf builds
 * its lists with portName, which the first test pins down, so the rename tests lean on that one.
 * Channels count from 0, the numbers in port names from 1.
 */
#include "standalone/PadPorts.h"
#include <gtest/gtest.h>

using namespace zarvo::padports;

namespace
{
// Half-open range: from is included and to is not, so channels(2, 4) sets bits 2 and 3.
juce::BigInteger channels(int from, int to)
{
    juce::BigInteger bits;
    bits.setRange(from, to - from, true);
    return bits;
}

// Lists one client's ports as "client:port" in channel order; the rename tests rely on that order
// when they look at the first and last entries.
juce::StringArray portsOf(const juce::String& client, bool padNames, int count = allChannels)
{
    juce::StringArray ports;
    for (int c = 0; c < count; ++c)
        ports.add(client + ":" + portName(c, padNames));
    return ports;
}

const juce::String app{"QX-The Zarvo"};
} // namespace

TEST(PadPorts, PortNamesFollowTheBusOrder)
{
    const struct
    {
        // Channels 0 and 1 keep their out names in both columns. From channel 2 on, pairs belong
        // to pads: channel 33 is 31 past that start, so it is the right side of pair 15 counted
        // from 0, pad_16_R.
        int channel;
        const char *pads, *plain;
    } cases[] = {{0, "out_1", "out_1"},      {1, "out_2", "out_2"},   {2, "pad_1_L", "out_3"},
                 {3, "pad_1_R", "out_4"},    {8, "pad_4_L", "out_9"}, {31, "pad_15_R", "out_32"},
                 {33, "pad_16_R", "out_34"}, {34, "out_35", "out_35"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(portName(c.channel, true), c.pads) << c.channel;
        EXPECT_EQ(portName(c.channel, false), c.plain) << c.channel;
    }
}

// Live only on JACK with every one of the first 34 outputs connected; a
// port taken out of the middle shifts JUCE's channels, so the pads go back.
TEST(PadPorts, PadOutputsAreLiveOnlyWithAllThirtyFourJackOutputs)
{
    // Bits 0 to 34 less bit 5 leave 34 set, so a plain count of active outputs would let this case
    // through.
    auto gap = channels(0, allChannels + 1);
    gap.clearBit(5);
    const struct
    {
        const char* what;
        const char* type;
        juce::BigInteger active;
        bool live;
    } cases[] = {{"34 on JACK", "JACK", channels(0, 34), true},
                 {"40 on JACK", "JACK", channels(0, 40), true},
                 {"33 on JACK", "JACK", channels(0, 33), false},
                 {"a gap on JACK", "JACK", gap, false},
                 {"the main pair on JACK", "JACK", channels(0, 2), false},
                 {"34 on ALSA", "ALSA", channels(0, 34), false}};
    for (const auto& c : cases)
        EXPECT_EQ(padOutputsLive(c.type, c.active), c.live) << c.what;
}

TEST(PadPorts, OutputsToOpen)
{
    const struct
    {
        const char* what;
        const char* type;
        int available;
        juce::BigInteger open;
        // No value means the open outputs stay as they are; a set is what to open in their place.
        std::optional<juce::BigInteger> wanted;
    } cases[] = {
        {"JACK with room: all 34", "JACK", 34, channels(0, 2), channels(0, 34)},
        {"JACK with more room: still 34", "JACK", 40, channels(0, 2), channels(0, 34)},
        {"JACK already open", "JACK", 34, channels(0, 34), std::nullopt},
        {"JACK with a pair chosen elsewhere", "JACK", 34, channels(2, 4), channels(0, 34)},
        {"a small JACK server keeps its pair", "JACK", 2, channels(0, 2), std::nullopt},
        {"a saved 34 on a small server", "JACK", 2, channels(0, 34), channels(0, 2)},
        {"ALSA keeps its pair", "ALSA", 8, channels(0, 2), std::nullopt},
        {"ALSA keeps a chosen pair", "ALSA", 8, channels(4, 6), std::nullopt},
        {"a saved 34 on ALSA", "ALSA", 8, channels(0, 34), channels(0, 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outputsToOpen(c.type, c.available, c.open), c.wanted) << c.what;
}

TEST(PadPorts, RenamesTouchOnlyThisAppsUnnamedClient)
{
    const auto system = portsOf("system", false);
    auto ports = system;
    ports.addArray(portsOf(app, false));
    ports.addArray(portsOf(app + " Beta", false)); // another program with a longer name
    ports.addArray(portsOf(app + "-x1", false));

    const auto renames = renamesFor(ports, app, true);
    ASSERT_EQ(renames.size(), std::size_t(allChannels - mainChannels));
    EXPECT_EQ(renames.front().first, app + ":out_3");
    EXPECT_EQ(renames.front().second, "pad_1_L");
    EXPECT_EQ(renames.back().first, app + ":out_34");
    EXPECT_EQ(renames.back().second, "pad_16_R");

    // Back again, from the pad names.
    auto named = system;
    named.addArray(portsOf(app, true));
    const auto back = renamesFor(named, app, false);
    ASSERT_EQ(back.size(), std::size_t(allChannels - mainChannels));
    // The main pair yields no rename, so index 0 is channel 2 and index 1 is channel 3, the right
    // side of pad 1.
    EXPECT_EQ(back[1].first, app + ":pad_1_R");
    EXPECT_EQ(back[1].second, "out_4");
    EXPECT_TRUE(renamesFor(named, app, true).empty()) << "already named";
}

TEST(PadPorts, RenamesFindTheSecondInstanceOrNobody)
{
    auto second = portsOf(app, true); // the first instance, already named
    second.addArray(portsOf(app + "-01", false));
    const auto renames = renamesFor(second, app, true);
    ASSERT_FALSE(renames.empty());
    EXPECT_EQ(renames.front().first, app + "-01:out_3");

    auto twoUnnamed = portsOf(app, false);
    twoUnnamed.addArray(portsOf(app + "-01", false));
    EXPECT_TRUE(renamesFor(twoUnnamed, app, true).empty()) << "which one is ours is not known";

    // Ports out_3 to out_20 would match by name, yet a client without the full set is left alone.
    EXPECT_TRUE(renamesFor(portsOf(app, false, 20), app, true).empty()) << "a server with 20 ports";
    EXPECT_TRUE(renamesFor({}, app, true).empty());
}
