#include "processor/fx/LofiBus.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarvo
{

namespace
{
constexpr float recordThreshold = 0.005f; // rate, bits, wreck, dust, vinyl and crackle
constexpr float tapeThreshold = 0.001f;   // the tape section's hiss
// Output and held state that have stayed within the floor this long (and at
// least one delay line's length) have nothing left to let out.
constexpr double settleSeconds = 0.25;

// Rate and bits map onto DeRez3's controls; C = 1 keeps it fully wet.
constexpr float rateDepth = 0.93f;
constexpr float bitsDepth = 0.9f;
constexpr float dustDepth = 0.6f;

// ToVinyl4 controls: mid and side high-pass, hypersonic filter, groove wear.
constexpr float vinylMidBase = 0.203419f;
constexpr float vinylMidSpread = 0.25f;
constexpr float vinylSideBase = 0.3424051f;
constexpr float vinylSideSpread = 0.3f;
constexpr float vinylHypersonic = 0.32f;
constexpr float vinylWearBase = 0.064f;
constexpr float vinylWearSpread = 0.6f;

// The records start from fixed noise seeds so the bus sounds the same on
// every run (their own reset draws from the C library's generator).
constexpr std::uint32_t recordSeeds[4][2] = {{0x2545F491u, 0x9E3779B9u},
                                             {0x6A09E667u, 0xBB67AE85u},
                                             {0x3C6EF372u, 0xA54FF53Au},
                                             {0x510E527Fu, 0x9B05688Cu}};

template <typename Record>
void resetRecord(Record& r, double rate, const std::uint32_t (&seeds)[2])
{
    r.sampleRate = rate;
    r.reset();
    r.fpdL = seeds[0];
    r.fpdR = seeds[1];
}

bool allFinite(const double* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

// Runs a record through the bridge. Input far beyond full scale can overflow
// a record's filters; the bridge silences such samples, and the record then
// starts afresh (keeping its noise states) instead of staying silent for good.
// A default-constructed record is in its reset state apart from the seeds,
// and its controls are written again before every run.
template <typename Record>
void runRecord(AirwindowsBridge& bridge, Record& r, float* left, float* right, int n) noexcept
{
    bool overflowed = false;
    bridge.run(
        left, right, n,
        [&r, &overflowed](double** in, double** out, int frames)
        {
            r.process(in, out, frames);
            overflowed = !allFinite(out[0], frames) || !allFinite(out[1], frames);
        },
        1.0f);
    if (overflowed)
    {
        Record fresh;
        fresh.sampleRate = r.sampleRate;
        fresh.fpdL = r.fpdL;
        fresh.fpdR = r.fpdR;
        r = fresh;
    }
}
} // namespace

void LofiBus::prepare(double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    const auto frames = static_cast<std::size_t>(std::max(maxBlock, 1));
    dryLeft.assign(frames, 0.0f);
    dryRight.assign(frames, 0.0f);
    reset();
}

void LofiBus::reset()
{
    band.prepare(sampleRate);
    tape.prepare(sampleRate);
    crackle.prepare(sampleRate);
    resetRecord(deRez, sampleRate, recordSeeds[0]);
    resetRecord(wreck, sampleRate, recordSeeds[1]);
    resetRecord(dust, sampleRate, recordSeeds[2]);
    resetRecord(vinyl, sampleRate, recordSeeds[3]);
    rest.wake();
}

bool LofiBus::canRest(const LofiParams& p) noexcept
{
    return p.hiss <= tapeThreshold && p.crackle <= recordThreshold && p.rate <= recordThreshold &&
           p.bits <= recordThreshold && p.wreck <= recordThreshold && p.dust <= recordThreshold &&
           p.vinyl <= recordThreshold;
}

void LofiBus::noteQuiet(const float* left, const float* right, int n, const LofiParams& p) noexcept
{
    const auto settle = std::max(static_cast<std::int64_t>(settleSeconds * sampleRate),
                                 static_cast<std::int64_t>(pm::LoFi::delayLength));
    rest.noteQuiet(peakOf(left, right, n) <= restFloor, n);
    if (rest.quietFor(settle) && tape.heldPeak() <= restFloor && band.heldPeak() <= restFloor && canRest(p))
        rest.sleep();
}

void LofiBus::process(zv::StereoBus& lofi, int n, const LofiParams& p, AirwindowsBridge& bridge) noexcept
{
    if (!p.on)
        return;
    n = std::min(n, lofi.size());
    // Longer blocks than prepared are taken in prepared-size pieces.
    const int chunk = std::min(static_cast<int>(dryLeft.size()), bridge.capacity());
    if (chunk <= 0)
        return;
    const bool restable = rest.skippingAllowed() && canRest(p) && isSilent(lofi.l(), lofi.r(), n);
    if (rest.asleep())
    {
        if (restable)
        {
            tape.skipSilence(n);
            return;
        }
        rest.wake();
    }
    for (int start = 0; start < n; start += chunk)
        processChunk(lofi.l() + start, lofi.r() + start, std::min(chunk, n - start), p, bridge);
    if (restable)
        noteQuiet(lofi.l(), lofi.r(), n, p);
    else
        rest.noteQuiet(false, n);
}

void LofiBus::processChunk(float* left, float* right, int n, const LofiParams& p,
                           AirwindowsBridge& bridge) noexcept
{
    std::copy(left, left + n, dryLeft.data());
    std::copy(right, right + n, dryRight.data());

    if (TelephoneBand::isActive(p.lo, p.hi))
        band.process(left, right, n, p.lo, p.hi);

    if (p.rate > recordThreshold || p.bits > recordThreshold)
    {
        deRez.A = 1.0f - rateDepth * p.rate;
        deRez.B = 1.0f - bitsDepth * p.bits;
        deRez.C = 1.0f;
        runRecord(bridge, deRez, left, right, n);
    }

    if (p.wreck > recordThreshold)
    {
        wreck.A = p.wreck;
        runRecord(bridge, wreck, left, right, n);
    }

    pm::LoFi::Settings tapeSettings;
    tapeSettings.warm = p.warm;
    tapeSettings.drive = p.drive;
    tapeSettings.wow = p.wow;
    tapeSettings.flutter = p.flutter;
    tapeSettings.hiss = p.hiss;
    tapeSettings.width = p.width;
    tape.process(left, right, n, tapeSettings);

    if (p.dust > recordThreshold)
    {
        dust.A = dustDepth * p.dust;
        dust.B = 1.0f;
        runRecord(bridge, dust, left, right, n);
    }

    if (p.vinyl > recordThreshold)
    {
        vinyl.A = vinylMidBase + vinylMidSpread * p.vinyl;
        vinyl.B = vinylSideBase + vinylSideSpread * p.vinyl;
        vinyl.C = vinylHypersonic;
        vinyl.D = vinylWearBase + vinylWearSpread * p.vinyl;
        runRecord(bridge, vinyl, left, right, n);
    }

    if (p.crackle > recordThreshold)
        crackle.process(left, right, n, p.crackle);

    // At full mix the processed bus stays as it is (a mono result stays exactly mono).
    const float mix = p.mix;
    if (mix < 1.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            const auto k = static_cast<std::size_t>(i);
            left[i] = dryLeft[k] + mix * (left[i] - dryLeft[k]);
            right[i] = dryRight[k] + mix * (right[i] - dryRight[k]);
        }
    }

    recoverIfNonFinite(left, right, n);
}

// Overflowing input (far beyond full scale) can drive the float filters to
// infinity. Such samples leave as silence, and the float stages start afresh
// so one bad block does not poison the following ones.
void LofiBus::recoverIfNonFinite(float* left, float* right, int n) noexcept
{
    bool bad = false;
    for (int i = 0; i < n; ++i)
    {
        if (!std::isfinite(left[i]))
        {
            left[i] = 0.0f;
            bad = true;
        }
        if (!std::isfinite(right[i]))
        {
            right[i] = 0.0f;
            bad = true;
        }
    }
    if (bad)
    {
        band.reset();
        tape.reset();
        crackle.reset();
    }
}

} // namespace zarvo
