/*
 * Turns live parameter values, read from atomics through the refs structs, into the engine's plain
 * records in engine units: times in seconds, levels as linear gain, choices as integers. Numbers
 * that need no conversion are copied straight across. Choices and levels go through Converted
 * caches that sit beside the pointers in the refs, which is why the refs come in as non-const
 * references and must be the same objects from call to call for the caches to help.
 */
#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
// Just above the -60 dB that the level controls reach at their lowest, where the formula would
// still give 0.001 instead of zero.
constexpr float silenceDb = -59.9f;
constexpr float msToSeconds = 0.001f;

bool on(const std::atomic<float>* p) noexcept
{
    return read(p) > 0.5f;
}

// Rounds instead of truncating, so a choice that arrives as 2.9999 becomes 3 and not 2.
int toIndex(float raw) noexcept
{
    return static_cast<int>(std::lround(raw));
}

// A choice's index, converted again only when its raw value changed.
int index(const std::atomic<float>* p, Converted<int>& cache) noexcept
{
    return cache.get(read(p), toIndex);
}

float gain(const std::atomic<float>* p, Converted<float>& cache) noexcept
{
    return cache.get(read(p), levelToGain);
}
} // namespace

// Amplitude ratio, so the divisor is 20: 0 dB gives 1, -6 dB about 0.5, and -60 dB exactly 0
// through the cut-off.
float levelToGain(float db) noexcept
{
    return db <= silenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

namespace
{
void snapshotPad(PadParamRefs& r, zv::PadParams& p) noexcept
{
    p.source = index(r.src, r.sourceCache);
    p.tune = read(r.tune);
    p.gain = gain(r.level, r.gainCache);
    p.pan = read(r.pan);
    p.attack = read(r.attack) * msToSeconds;
    // Already in seconds in the parameter table, unlike attack, ptime and glide, so it takes no
    // factor.
    p.decay = read(r.decay);
    p.start = read(r.start);
    p.reverse = on(r.rev);
    p.oneShot = on(r.oneshot);
    p.toLofi = on(r.lofi);
    p.mute = on(r.mute);
    p.pitchEnv = read(r.penv);
    p.pitchEnvTime = read(r.ptime) * msToSeconds;
    p.glide = read(r.glide) * msToSeconds;
    p.cutoff = read(r.cut);
    p.resonance = read(r.res);
    p.highPass = read(r.hp);
    p.choke = index(r.choke, r.chokeCache);
    p.dist = read(r.dist);
    p.reverb = read(r.rvb);
    p.delay = read(r.dly);
    p.velSens = read(r.vel);
    p.gran = read(r.gran);
    p.layer2 = read(r.layer2);
    p.gen = read(r.gen);
    p.velMode = index(r.velmode, r.velModeCache);
}
} // namespace

void snapshotPads(std::array<PadParamRefs, 16>& refs, std::array<zv::PadParams, 16>& pads) noexcept
{
    for (std::size_t i = 0; i < pads.size(); ++i)
        snapshotPad(refs[i], pads[i]);
}

void snapshotChangedPads(std::array<PadParamRefs, 16>& refs, PadParamWatch& watch,
                         std::array<zv::PadParams, 16>& pads) noexcept
{
    // A skipped pad is not written at all, so pads must be the array that earlier calls filled.
    for (std::size_t i = 0; i < pads.size(); ++i)
        if (watch.takeChanged(static_cast<int>(i)))
            snapshotPad(refs[i], pads[i]);
}

void snapshotGlobals(GlobalParamRefs& r, zv::EngineParams& p) noexcept
{
    p.grainSize = read(r.grSize) * msToSeconds;
    p.grainDensity = read(r.grDensity);
    p.grainSync = on(r.grSync);
    p.grainDivision = index(r.grDiv, r.grainDivisionCache);
    p.grainSpray = read(r.grSpray);
    p.grainPitch = read(r.grPitch);
    p.grainReverse = read(r.grRev);
    p.grainStretch = read(r.grStretch);
    p.grainStereo = read(r.grStereo);
    p.repeatOn = on(r.genOn);
    p.repeatDivision = index(r.genDiv, r.repeatDivisionCache);
    p.repeatChance = read(r.genProb);
    p.repeatCount = index(r.genCount, r.repeatCountCache);
    p.repeatDecay = read(r.genDecay);
    p.repeatPitchChance = read(r.genPitch);
    p.repeatReverseChance = read(r.genRev);
    p.repeatSpread = read(r.genSpread);
    p.repeatScale = index(r.genScale, r.repeatScaleCache);
    p.reverseDivision = index(r.revDiv, r.reverseDivisionCache);
    p.sequencerMode = index(r.seqMode, r.sequencerModeCache);
    // Limited to the eight patterns, A at 0 to H at 7.
    p.pattern = r.patternCache.get(read(r.pattern), [](float raw) { return std::clamp(toIndex(raw), 0, 7); });
    p.stepDivision = index(r.stepDiv, r.stepDivisionCache);
    p.swing = read(r.swing);
    p.humanize = read(r.humanize);
    p.breakMode = index(r.brkMode, r.breakModeCache);
    p.breakBars = index(r.brkBars, r.breakBarsCache);
    p.breakGain = gain(r.brkLevel, r.breakGainCache);
    p.breakPitch = read(r.brkPitch);
    p.breakShuffle = read(r.brkRand);
    p.breakReverse = read(r.brkRev);
    p.breakStutter = read(r.brkStutter);
    p.breakCutoff = read(r.brkCut);
    p.breakDist = read(r.brkDist);
    p.breakReverb = read(r.brkRvb);
    p.breakDelay = read(r.brkDly);
    p.breakToLofi = on(r.brkLofi);
    // The control counts pads from 1 and the record from 0: 16 becomes 15, and the clamp holds a
    // raw 0 at 0.
    p.chromaticPad = r.chromaticPadCache.get(read(r.keysPad),
                                             [](float raw) { return std::clamp(toIndex(raw) - 1, 0, 15); });
}

} // namespace zarvo
