#include "processor/sequencer/PatternGenerator.h"
#include "processor/sequencer/StepWord.h"
#include <algorithm>

namespace zarvo
{

namespace
{
constexpr std::uint32_t ghostWord = 0x40964032u; // velocity 50 at 75%, one hit
static_assert(ghostWord == makeStep(50, 75), "ghost step layout");

constexpr double ghostChance = 0.05;
constexpr int softBelow = 70; // velocities under this may drop out
constexpr double dropChance = 0.3;
constexpr double ratchetChance = 0.08;

bool rowHasHits(const zv::Pattern& p, int row, int length)
{
    for (int k = 0; k < length; ++k)
        if (stepIsOn(p.word(row, k)))
            return true;
    return false;
}

bool chance(pm::Rng& rng, double probability)
{
    return probability > static_cast<double>(rng.uniform());
}

// Two or three hits, from the generator's state part-way through one advance.
int ratchetHits(pm::Rng& rng)
{
    std::uint32_t partial = rng.state;
    partial ^= partial << 13;
    partial ^= partial >> 17;
    rng.next(); // the final shift leaves bit 0 as it was after the first two
    return (partial & 1u) == 0 ? 2 : 3;
}
} // namespace

void mutatePattern(zv::Pattern& p, unsigned seed, float amount)
{
    const int length =
        std::min(static_cast<int>(p.length.load(std::memory_order_acquire)), zv::Pattern::maxSteps);
    if (length <= 0)
        return;
    pm::Rng rng(seed);
    const double a = static_cast<double>(amount);

    for (int r = 0; r < zv::Pattern::numRows; ++r)
    {
        if (!rowHasHits(p, r, length))
            continue; // an empty row draws nothing
        for (int k = 0; k < length; ++k)
        {
            const std::uint32_t w = p.word(r, k);
            const int velocity = stepVelocity(w);
            if (velocity == 0)
            {
                if (chance(rng, ghostChance * a))
                    p.setWord(r, k, ghostWord);
                continue;
            }
            if (velocity < softBelow && chance(rng, dropChance * a))
            {
                p.setWord(r, k, 0);
                continue;
            }
            if (chance(rng, ratchetChance * a))
                p.setWord(r, k, withRatchet(w, ratchetHits(rng)));
        }
    }
}

} // namespace zarvo
