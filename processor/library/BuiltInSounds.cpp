/*
 * Gathers the sounds of each kit family into one shared table and turns a sound's path into a
 * repeatable seed.
 */
#include "processor/library/BuiltInSounds.h"

#include "processor/library/sounds/KitSounds.h"

namespace zarvo
{

namespace
{
constexpr uint32_t fnvOffset = 2166136261u;
constexpr uint32_t fnvPrime = 16777619u;
} // namespace

uint32_t soundSeed(const juce::String& path) noexcept
{
    uint32_t hash = fnvOffset;
    for (auto p = path.toUTF8(); *p != 0; ++p)
    {
        // Only the low eight bits of each character enter the hash, and the multiplication wraps
        // at 32 bits.
        hash ^= static_cast<uint8_t>(*p);
        hash *= fnvPrime;
    }
    return hash;
}

const SoundTable& builtInSounds()
{
    // Concurrent first calls still build the table once.
    static const SoundTable table = []
    {
        SoundTable t;
        sounds::addBoomBap(t);
        sounds::addDuska(t);
        sounds::addFrosta(t);
        sounds::addDrumforge(t);
        sounds::addTrap(t);
        sounds::addLofi(t);
        sounds::addHouse(t);
        sounds::addBreakChop(t);
        return t;
    }();
    return table;
}

} // namespace zarvo
