/*
 * Checks that the pad values the engine holds after a block equal those of a full read made with
 * newly bound references. The one test body runs once for each Route, whose function changes
 * parameters in its own way between two blocks. The first block takes in the starting values, the
 * second has to pick up the change, and only then are engine and parameters compared.
 */
#include "processor/host/OfflineHost.h"
#include "processor/state/ParamSnapshot.h"
#include "processor/state/ParameterLayout.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// A block reads a pad's parameters only after a change was signalled for
// that pad. Whichever way a value changes (automation, a plug-in wrapper passing
// on a host's automation, a restored state), the next block must hold what
// a full read of every parameter gives.
namespace
{
// Comparing bits rather than floats leaves no tolerance: 0.0f and -0.0f count as different, and a
// NaN equals the same NaN. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t bitsOf(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// As the plug-in wrappers pass on a host's automation: the value set, then
// the listeners told, with no begin or end of a gesture.
void setAsWrapper(ZarvoProcessor& p, const juce::String& id, float plain)
{
    auto* param = p.parameters.getParameter(id);
    // A fatal assertion leaves only this helper, so the calling route carries on with its next
    // change while the test is already marked failed.
    ASSERT_NE(param, nullptr) << id;
    const float normalised = param->convertTo0to1(plain);
    param->setValue(normalised);
    param->sendValueChangedMessageToListeners(normalised);
}

struct Route
{
    std::string name;
    std::function<void(zarvo::OfflineHost&)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Route's namespace;
// failures then show the name instead of raw bytes.
void PrintTo(const Route& r, std::ostream* os)
{
    *os << r.name;
}

class PadParamWatch : public ::testing::TestWithParam<Route>
{
};
} // namespace

TEST_P(PadParamWatch, NextBlockHoldsAFullRead)
{
    zarvo::OfflineHost host(48000.0, 32);
    host.step();
    GetParam().change(host);
    host.step();

    auto& p = host.processor();
    // Bound only now, so the comparison copy can't rest on conversions kept from an earlier block.
    auto refs = zarvo::bindPadParams(p.parameters);
    std::array<zv::PadParams, 16> fresh{};
    zarvo::snapshotPads(refs, fresh);
    for (std::size_t pad = 0; pad < fresh.size(); ++pad)
    {
        SCOPED_TRACE("pad " + std::to_string(pad + 1));
        const auto& kept = p.engine.pads[pad];
        EXPECT_EQ(bitsOf(kept.gain), bitsOf(fresh[pad].gain));
        EXPECT_EQ(bitsOf(kept.tune), bitsOf(fresh[pad].tune));
        EXPECT_EQ(bitsOf(kept.decay), bitsOf(fresh[pad].decay));
        EXPECT_EQ(bitsOf(kept.cutoff), bitsOf(fresh[pad].cutoff));
        EXPECT_EQ(bitsOf(kept.attack), bitsOf(fresh[pad].attack));
        EXPECT_EQ(kept.mute, fresh[pad].mute);
        EXPECT_EQ(kept.choke, fresh[pad].choke);
        EXPECT_EQ(kept.source, fresh[pad].source);
    }
}

// The route names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Routes, PadParamWatch,
                         ::testing::Values(Route{"NothingChanges", [](zarvo::OfflineHost&) {}},
                                           Route{"AutomationThatNotifies",
                                                 [](zarvo::OfflineHost& h)
                                                 {
                                                     h.setParameter("p3_tune", 7.5f);
                                                     h.setParameter("p12_mute", 1.0f);
                                                     h.setParameter("p16_choke", 2.0f);
                                                 }},
                                           Route{"WrapperAutomation",
                                                 [](zarvo::OfflineHost& h)
                                                 {
                                                     setAsWrapper(h.processor(), "p1_level", -12.0f);
                                                     setAsWrapper(h.processor(), "p7_cut", 0.3f);
                                                     setAsWrapper(h.processor(), "p9_src", 1.0f);
                                                 }},
                                           Route{"StateRestored",
                                                 [](zarvo::OfflineHost& h)
                                                 {
                                                     // The second host lives only inside this route; what
                                                     // crosses over is the saved block of bytes, which
                                                     // brings new values for pads 2, 5 and 14 in one
                                                     // call.
                                                     zarvo::OfflineHost other(48000.0, 32);
                                                     other.setParameter("p2_decay", 0.1f);
                                                     other.setParameter("p5_attack", 40.0f);
                                                     other.setParameter("p14_level", -30.0f);
                                                     juce::MemoryBlock blob;
                                                     other.processor().getStateInformation(blob);
                                                     h.processor().setStateInformation(
                                                         blob.getData(), static_cast<int>(blob.getSize()));
                                                 }}),
                         [](const ::testing::TestParamInfo<Route>& route) { return route.param.name; });
