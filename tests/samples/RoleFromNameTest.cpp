/*
 * Runs a table of sample names through roleFromName and checks the role that comes back, including
 * names that more than one rule could claim.
 */
#include "processor/samples/RoleFromName.h"
#include <gtest/gtest.h>

using zarvo::Role;

TEST(RoleFromName, FirstMatchingRuleWins)
{
    struct Case
    {
        const char* name;
        bool is808;
        Role role;
    };
    // A set is808 flag is enough for Bass whatever the name says, while "808 kick" gets there from
    // its text alone. Words also count together: "Open Hat 2" is HatOpen, but "open door" has no
    // hat in it and ends as Perc.
    const Case cases[] = {
        {"Anything", true, Role::Bass},      {"", false, Role::None},
        {"Sub Drop", false, Role::Bass},     {"808 kick", false, Role::Bass}, // bass comes before kick
        {"Open Hat 2", false, Role::HatOpen}, {"OHat", false, Role::HatOpen},
        {"open door", false, Role::Perc},    {"Kick-A-01", false, Role::Kick},
        {"BD hard", false, Role::Kick},      {"k1", false, Role::Kick},
        {"kalimba", false, Role::Perc},      {"Heartbeat", false, Role::Kick},
        {"Rimshot", false, Role::Rim},       {"Snr tight", false, Role::Snare},
        {"Flam", false, Role::Snare},        {"Shaker", false, Role::HatClosed},
        {"Closed Hat", false, Role::HatClosed}, {"Finger Snap", false, Role::Clap},
        {"Clap 3", false, Role::Clap},       {"Crash", false, Role::Cymbal},
        {"Ride bell", false, Role::Cymbal},  {"Conga hi", false, Role::Tom},
        {"Laser", false, Role::Fx},          {"White Noise", false, Role::Fx},
        {"Bell", false, Role::Perc},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zarvo::roleFromName(c.name, c.is808), c.role) << c.name;
}
