#include "processor/engine/Engine.h"
#include "processor/samples/Sample.h"
#include <algorithm>

namespace zv
{

namespace
{
constexpr int randomLayers = 1;          // velMode "CASO"
constexpr float layerEdgeScale = 0.999f; // keeps velocity 1 inside the top layer
} // namespace

const Sample* Engine::chooseSample(const SampleSet* set, int pad, int slot, float velocity) noexcept
{
    if (set == nullptr || set->layers.empty())
        return nullptr;

    const int layers = static_cast<int>(set->layers.size());
    int layer = 0;
    if (pads[static_cast<size_t>(pad)].velMode == randomLayers)
    {
        layer = randomIndex(layers);
    }
    else
    {
        // Layers are ordered quietest first.
        const float v = std::clamp(velocity, 0.0f, 1.0f);
        layer = std::clamp(static_cast<int>(static_cast<float>(layers) * v * layerEdgeScale), 0, layers - 1);
    }

    const auto& samples = set->layers[static_cast<size_t>(layer)].samples;
    const int n = static_cast<int>(samples.size());
    if (n == 0)
        return nullptr;

    // Round robin: a draw among the other n - 1 samples, so none plays twice in a row.
    int& last = lastRoundRobin[static_cast<size_t>(pad)][static_cast<size_t>(slot)];
    int pick = 0;
    if (n >= 2)
    {
        const int r = randomIndex(n - 1);
        pick = r < last ? r : r + 1;
    }
    last = pick;

    const Sample* s = samples[static_cast<size_t>(pick)].get();
    return s != nullptr && !s->isEmpty() ? s : nullptr;
}

} // namespace zv
