/*
 * Sends the distortion bus through one of ten models and adds the result to the lo-fi bus.
 * withModel() turns the clamped index into a record, and overloads on the record's type then
 * choose its parameter mapping and its way of skipping silence. process() measures the send first,
 * since the model works in place, then either advances a resting model or runs it, judges its
 * output and applies the gain ramp. The gain target is set before that choice, so a level change
 * is taken up while the model rests.
 */
#include "processor/fx/DistortionBus.h"
#include "processor/fx/airwindows/NoiseJump.h"
#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr double rampSeconds = 0.05;
// A model whose output from silent sends has stayed at its noise floor for
// this long has nothing left to let out.
constexpr double settleSeconds = 0.25;

// The parameters each model receives, from drive d and tone t.
void writeParams(aw::Drive& r, float d, float t) noexcept
{
    r.A = d;
    r.B = t * 0.4f;
    r.C = 1.0f;
    r.D = 1.0f;
}

void writeParams(aw::Density2& r, float d, float t) noexcept
{
    r.A = d * 0.8f + 0.2f;
    r.B = t * 0.4f;
    r.C = 1.0f;
    r.D = 1.0f;
}

void writeParams(aw::Spiral2& r, float d, float t) noexcept
{
    r.A = d * 0.5f + 0.5f;
    // Runs against the tone: tone 0 gives 0.3 and tone 1 gives 0, while C rises with it.
    r.B = (1.0f - t) * 0.3f;
    r.C = t;
    r.D = 1.0f;
    r.E = 1.0f;
}

void writeParams(aw::Tube2& r, float d, float t) noexcept
{
    r.A = d * 0.6f + 0.4f;
    r.B = t;
}

void writeParams(aw::Fracture2& r, float d, float t) noexcept
{
    r.A = d;
    r.B = t * 0.5f;
    r.C = 0.5f;
    r.D = 1.0f;
    r.E = 1.0f;
}

void writeParams(aw::Grindamp& r, float d, float t) noexcept
{
    r.A = d;
    r.B = t;
    r.C = 0.8f;
    r.D = 1.0f;
}

void writeParams(aw::Distortion& r, float d, float t) noexcept
{
    // Capped below 1 so that B * 4.999 never reaches a sixth character.
    constexpr float maxCharacter = 0.999f;
    r.A = d * 0.5f + 0.5f;
    r.B = std::clamp(t, 0.0f, maxCharacter);
    r.C = 0.5f;
    r.D = 1.0f;
}

void writeParams(aw::TapeHack2& r, float d, float) noexcept
{
    r.A = d;
    r.B = 1.0f;
    r.C = 1.0f;
}

void writeParams(aw::Huge& r, float d, float t) noexcept
{
    r.A = d;
    r.B = t;
}

void writeParams(aw::Edge& r, float d, float t) noexcept
{
    r.A = d;
    // Tone 0 gives 1 and tone 1 gives 0.25, so B falls as the tone rises but does not reach 0.
    r.B = 1.0f - 0.75f * t;
    r.C = (1.0f - t) * 0.15f;
    r.D = 1.0f;
    r.E = 1.0f;
}

template <typename Record>
void prepareRecord(Record& record, double sampleRate)
{
    record.sampleRate = sampleRate;
    record.reset();
}

template <typename Record>
void runRecord(Record& record, float d, float t, zv::StereoBus& dist, int n,
               AirwindowsBridge& bridge) noexcept
{
    writeParams(record, d, t);
    // Fully wet, as params.mix is applied later, when the bus is added to the lo-fi bus.
    bridge.run(
        dist.l(), dist.r(), n,
        [&record](double** in, double** out, int frames) { record.process(in, out, frames); }, 1.0f);
}

// What n frames of silence move on in a record besides its filters: the
// noise states, and where a record has them, its alternating and cycling counters.
template <typename Record>
void skipRecord(Record& r, int n) noexcept
{
    // Used for records without an overload of their own below. A record with a counter needs one,
    // or the counter would stand still during rest.
    aw::jumpNoise(r.fpdL, r.fpdR, n);
}

void skipRecord(aw::Drive& r, int n) noexcept
{
    aw::jumpNoiseAndFlip(r.fpdL, r.fpdR, r.flip, n);
}

void skipRecord(aw::Spiral2& r, int n) noexcept
{
    aw::jumpNoiseAndFlip(r.fpdL, r.fpdR, r.flip, n);
}

void skipRecord(aw::Grindamp& r, int n) noexcept
{
    r.skipFrames(n);
}

void skipRecord(aw::TapeHack2& r, int n) noexcept
{
    r.skipFrames(n);
}

// dst += gain * src, leaving out anything non-finite.
void addScaled(zv::StereoBus& dst, const zv::StereoBus& src, int n, float gain) noexcept
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    {
        // Scaled before the test, so a product that overflows to infinity is left out as well.
        const float l = gain * src.left[i];
        const float r = gain * src.right[i];
        dst.left[i] += std::isfinite(l) ? l : 0.0f;
        dst.right[i] += std::isfinite(r) ? r : 0.0f;
    }
}
} // namespace

void DistortionBus::prepare(double sampleRate, int)
{
    rate = sampleRate;
    reset();
}

void DistortionBus::reset()
{
    auto& m = records;
    prepareRecord(m.drive, rate);
    prepareRecord(m.density, rate);
    prepareRecord(m.spiral, rate);
    prepareRecord(m.tube, rate);
    prepareRecord(m.fracture, rate);
    prepareRecord(m.grind, rate);
    prepareRecord(m.distortion, rate);
    prepareRecord(m.tapeHack, rate);
    prepareRecord(m.huge, rate);
    prepareRecord(m.edge, rate);
    // At 48000 Hz this is a ramp of 2400 frames.
    outputGain.reset(static_cast<int>(rate * rampSeconds));
    gainPending = true;
    rest.wake();
}

int DistortionBus::modelIndex(int model) noexcept
{
    // Clamps rather than rejects: -3 gives 0 and 12 gives 9.
    return std::clamp(model, 0, numDistortionModels - 1);
}

// Calls f with the record a model index selects.
template <typename F>
void withModel(DistortionModels& m, int model, F&& f) noexcept
{
    switch (model)
    {
    case 0:
        f(m.drive);
        break;
    case 1:
        f(m.density);
        break;
    case 2:
        f(m.spiral);
        break;
    case 3:
        f(m.tube);
        break;
    case 4:
        f(m.fracture);
        break;
    case 5:
        f(m.grind);
        break;
    case 6:
        f(m.distortion);
        break;
    case 7:
        f(m.tapeHack);
        break;
    case 8:
        f(m.huge);
        break;
    default:
        f(m.edge);
        break;
    }
}

void DistortionBus::writeAndRun(int model, float d, float t, zv::StereoBus& dist, int n,
                                AirwindowsBridge& bridge) noexcept
{
    withModel(records, model, [&](auto& record) { runRecord(record, d, t, dist, n, bridge); });
}

void DistortionBus::restModel(int model, int n) noexcept
{
    withModel(records, model, [n](auto& record) { skipRecord(record, n); });
}

void DistortionBus::process(zv::StereoBus& dist, zv::StereoBus& lofi, int numSamples,
                            const DistortionParams& params, AirwindowsBridge& bridge) noexcept
{
    // The shortest of the three lengths, so neither bus is read or written past its end.
    const int n = std::min({numSamples, dist.size(), lofi.size()});
    if (n <= 0)
        return;
    const bool silentSend = isSilent(dist.l(), dist.r(), n);
    if (!params.on)
    {
        // Switched off, the sends still reach the lo-fi bus, unprocessed and at unity gain;
        // neither the gain ramp nor the rest state moves on.
        if (!silentSend || !rest.skippingAllowed())
            addScaled(lofi, dist, n, 1.0f);
        return;
    }

    const float target = levelToGain(params.outDb);
    if (gainPending)
    {
        outputGain.setCurrentAndTargetValue(target);
        gainPending = false;
    }
    else
    {
        outputGain.setTargetValue(target);
    }

    const int model = modelIndex(params.model);
    if (rest.asleep())
    {
        // Drive and tone are not compared: new values for them do not wake the model, and the next
        // run writes them anyway.
        if (silentSend && model == restingModel)
        {
            restModel(model, n);
            advanceSmoother(outputGain, n);
            return;
        }
        rest.wake();
    }

    writeAndRun(model, params.drive, params.tone, dist, n, bridge);
    if (silentSend && rest.skippingAllowed())
    {
        // The ramp is linear, so the larger of its current value and its target bounds the gain
        // over the block. With a target of 0.5, a current gain of 1 and a mix of 0.5, reach is
        // 0.5, and an output peak of 0.001 counts as 0.0005 on the lo-fi bus.
        const float reach = std::max(target, outputGain.getCurrentValue()) * std::fabs(params.mix);
        rest.noteQuiet(peakOf(dist.l(), dist.r(), n) * reach <= restFloor, n);
        if (rest.quietFor(static_cast<std::int64_t>(settleSeconds * rate)))
        {
            // Rest begins with the next block; this one is still scaled and mixed in below.
            restingModel = model;
            rest.sleep();
        }
    }
    else
    {
        rest.noteQuiet(false, n);
    }

    float* left = dist.l();
    float* right = dist.r();
    for (int i = 0; i < n; ++i)
    {
        const float gain = outputGain.getNextValue();
        left[i] *= gain;
        right[i] *= gain;
    }
    addScaled(lofi, dist, n, params.mix);
}

} // namespace zarvo
