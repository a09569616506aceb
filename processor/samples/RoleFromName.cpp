/*
 * Guesses a sound's role by looking for known word fragments in its lower-cased name, in a fixed
 * order of rules that ends in a catch-all.
 */
#include "processor/samples/RoleFromName.h"
#include <initializer_list>

namespace zarvo
{

namespace
{
bool containsAny(const juce::String& s, std::initializer_list<const char*> words)
{
    for (const auto* w : words)
        if (s.contains(w))
            return true;
    return false;
}
} // namespace

// Moving a rule can change results: "808 Kick" is Bass because the bass words are tested before
// the kick words.
Role roleFromName(const juce::String& name, bool is808)
{
    if (is808)
        return Role::Bass;
    const auto n = name.toLowerCase();
    if (n.isEmpty())
        return Role::None;

    // The first matching rule wins.
    if (containsAny(n, {"808", "sub", "bass"}))
        return Role::Bass;
    // Must come before the closed-hat rule, whose "hat" would match these names too. The second
    // test lets a name like "Open Snare" fall through to Snare.
    if (containsAny(n, {"open hat", "openbrk", "ohat", "open "}) && n.contains("hat"))
        return Role::HatOpen;
    if (containsAny(n, {"kick", "kik", "bd", "thump-k", "in-k"}))
        return Role::Kick;
    // Catches short names such as "K1" or "k12".
    if (n.startsWith("k") && n.length() <= 3)
        return Role::Kick;
    if (n.contains("heartbeat"))
        return Role::Kick;
    if (n.contains("rim"))
        return Role::Rim;
    if (containsAny(n, {"snr", "snare", "flam", "direct", "sizzle", "splat"}))
        return Role::Snare;
    if (containsAny(n, {"hat", "hatz", "cabasa", "shak", "tamb"}))
        return Role::HatClosed;
    if (containsAny(n, {"snap", "clap"}))
        return Role::Clap;
    if (containsAny(n, {"ride", "crash", "crssh", "cym"}))
        return Role::Cymbal;
    if (containsAny(n, {"tom", "conga", "bongo"}))
        return Role::Tom;
    if (containsAny(n, {"fx", "riser", "breath", "whale", "laser", "vocz", "noise"}))
        return Role::Fx;
    return Role::Perc;
}

} // namespace zarvo
