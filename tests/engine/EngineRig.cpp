/*
 * Runs the engine block by block without a host and keeps what its buses held, so that a test can
 * look at a whole run afterwards. Sets and samples reach the engine as raw pointers, while the rig
 * holds their owners until it is destroyed. Hits carry times on the engine's clock, which moves on
 * by as many samples as are recorded. The free functions build plain pads and simple samples, and
 * measure level, position and frequency in a recorded channel.
 */
#include "engine/EngineRig.h"
#include <algorithm>
#include <cmath>

namespace enginetest
{

zv::PadParams plainPad()
{
    zv::PadParams p;
    p.velSens = 0.0f;
    p.attack = 0.0f;
    p.decay = 10.0f;
    p.cutoff = 20000.0f;
    p.highPass = 20.0f;
    p.toLofi = false;
    p.layer2 = 0.0f;
    return p;
}

std::shared_ptr<const zv::SampleSet>
layeredSet(const std::vector<std::vector<std::shared_ptr<zv::Sample>>>& layers)
{
    auto set = std::make_shared<zv::SampleSet>();
    for (const auto& robins : layers)
    {
        zv::Layer layer;
        layer.samples = robins;
        set->layers.push_back(layer);
    }
    set->name = "test";
    return set;
}

std::shared_ptr<zv::Sample> constantSample(float value, int frames, double sampleRate)
{
    auto s = std::make_shared<zv::Sample>();
    s->left.assign(static_cast<size_t>(frames), value);
    s->right.assign(static_cast<size_t>(frames), value);
    s->sampleRate = sampleRate;
    s->peak = std::abs(value);
    return s;
}

std::shared_ptr<zv::Sample> rampSample(int frames, float step, double sampleRate)
{
    auto s = std::make_shared<zv::Sample>();
    s->left.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s->left[static_cast<size_t>(i)] = static_cast<float>(i) * step;
    s->right = s->left;
    s->sampleRate = sampleRate;
    return s;
}

EngineRig::EngineRig() : eng(std::make_unique<zv::Engine>())
{
    eng->reset();
    eng->prepare(rate, blockSize);
    // Comes last, so that the pads start plain whatever reset() and prepare() leave in them.
    for (auto& p : eng->pads)
        p = plainPad();
}

void EngineRig::publish(int pad, int layer, std::shared_ptr<const zv::SampleSet> set)
{
    // The engine gets a bare pointer, taken before the move empties set. Owners are only ever
    // added, so voices still sounding from a replaced set keep their samples.
    eng->setPointers[static_cast<size_t>(pad)][static_cast<size_t>(layer)].store(set.get());
    owners.push_back(std::move(set));
}

void EngineRig::publishPreview(std::shared_ptr<const zv::Sample> sample)
{
    eng->previewSample.store(sample.get());
    owners.push_back(std::move(sample));
}

zv::Trigger EngineRig::trigger(int pad, std::int64_t time, float velocity, int pitch) const
{
    zv::Trigger t;
    t.time = time;
    t.pad = pad;
    t.velocity = velocity;
    t.pitch = pitch;
    return t;
}

void EngineRig::hit(int pad, std::int64_t time, float velocity, int pitch)
{
    queue(trigger(pad, time, velocity, pitch));
}

void EngineRig::render(int samples)
{
    while (samples > 0)
    {
        // render(1000) runs blocks of 512 and 488. Adoption comes before rendering, and the clock
        // moves on only after it, so hits are timed against the block's first sample.
        const int n = std::min(samples, blockSize);
        eng->clearBuses(n);
        eng->adoptPublished();
        eng->startPreviewIfAsked();
        eng->renderBlock(n);
        eng->clock += n;
        for (size_t b = 0; b < recorded.size(); ++b)
        {
            const auto& bus = eng->buses[b];
            recorded[b][0].insert(recorded[b][0].end(), bus.left.begin(), bus.left.begin() + n);
            recorded[b][1].insert(recorded[b][1].end(), bus.right.begin(), bus.right.begin() + n);
        }
        samples -= n;
    }
}

int EngineRig::activeVoices() const
{
    return static_cast<int>(
        std::count_if(eng->voices.begin(), eng->voices.end(), [](const zv::Voice& v) { return v.active; }));
}

int EngineRig::activeVoices(int pad) const
{
    return static_cast<int>(std::count_if(eng->voices.begin(), eng->voices.end(),
                                          [pad](const zv::Voice& v) { return v.active && v.pad == pad; }));
}

const zv::Voice* EngineRig::newestVoice(int pad) const
{
    const zv::Voice* newest = nullptr;
    // The smallest age is the latest start; between equal ages the earlier slot wins.
    for (const auto& v : eng->voices)
        if (v.active && v.pad == pad && (newest == nullptr || v.age < newest->age))
            newest = &v;
    return newest;
}

int firstAbove(const std::vector<float>& x, float threshold, int from)
{
    for (size_t i = static_cast<size_t>(from); i < x.size(); ++i)
        if (std::abs(x[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}

int lastAbove(const std::vector<float>& x, float threshold)
{
    // The check comes before the decrement: i runs from size - 1 down to 0, and an empty vector
    // skips the loop.
    for (size_t i = x.size(); i-- > 0;)
        if (std::abs(x[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}

float peak(const std::vector<float>& x, int from, int to)
{
    float p = 0.0f;
    for (int i = from; i < to; ++i)
        p = std::max(p, std::abs(x[static_cast<size_t>(i)]));
    return p;
}

double zeroCrossingHz(const std::vector<float>& x, int from, int to, double sampleRate)
{
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i)
    {
        const float a = x[static_cast<size_t>(i - 1)];
        const float b = x[static_cast<size_t>(i)];
        if (a < 0.0f && b >= 0.0f)
        {
            // A straight line between the two samples places the crossing: a = -0.25 and b = 0.75
            // put it 0.25 after i - 1.
            const double at = (i - 1) + static_cast<double>(-a / (b - a));
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // N crossings span N - 1 periods, so a single one would divide by 0. Crossings at 10, 110 and
    // 210 at 48 kHz give 2 * 48000 / 200 = 480 Hz.
    if (crossings < 2)
        return 0.0;
    return (crossings - 1) * sampleRate / (last - first);
}

} // namespace enginetest
