#include "processor/state/ParamSnapshot.h"
#include <algorithm>
#include <cmath>

namespace zarvo
{

namespace
{
constexpr float silenceDb = -59.9f;
constexpr float msToSeconds = 0.001f;

bool on(const std::atomic<float>* p) noexcept
{
    return read(p) > 0.5f;
}

int index(const std::atomic<float>* p) noexcept
{
    return static_cast<int>(std::lround(read(p)));
}
} // namespace

float levelToGain(float db) noexcept
{
    return db <= silenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

void snapshotPads(const std::array<PadParamRefs, 16>& refs, std::array<zv::PadParams, 16>& pads) noexcept
{
    for (std::size_t i = 0; i < pads.size(); ++i)
    {
        const auto& r = refs[i];
        auto& p = pads[i];
        p.source = index(r.src);
        p.tune = read(r.tune);
        p.gain = levelToGain(read(r.level));
        p.pan = read(r.pan);
        p.attack = read(r.attack) * msToSeconds;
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
        p.choke = index(r.choke);
        p.dist = read(r.dist);
        p.reverb = read(r.rvb);
        p.delay = read(r.dly);
        p.velSens = read(r.vel);
        p.gran = read(r.gran);
        p.layer2 = read(r.layer2);
        p.gen = read(r.gen);
        p.velMode = index(r.velmode);
    }
}

void snapshotGlobals(const GlobalParamRefs& r, zv::EngineParams& p) noexcept
{
    p.grainSize = read(r.grSize) * msToSeconds;
    p.grainDensity = read(r.grDensity);
    p.grainSync = on(r.grSync);
    p.grainDivision = index(r.grDiv);
    p.grainSpray = read(r.grSpray);
    p.grainPitch = read(r.grPitch);
    p.grainReverse = read(r.grRev);
    p.grainStretch = read(r.grStretch);
    p.grainStereo = read(r.grStereo);
    p.repeatOn = on(r.genOn);
    p.repeatDivision = index(r.genDiv);
    p.repeatChance = read(r.genProb);
    p.repeatCount = index(r.genCount);
    p.repeatDecay = read(r.genDecay);
    p.repeatPitchChance = read(r.genPitch);
    p.repeatReverseChance = read(r.genRev);
    p.repeatSpread = read(r.genSpread);
    p.repeatScale = index(r.genScale);
    p.reverseDivision = index(r.revDiv);
    p.sequencerMode = index(r.seqMode);
    p.pattern = std::clamp(index(r.pattern), 0, 7);
    p.stepDivision = index(r.stepDiv);
    p.swing = read(r.swing);
    p.humanize = read(r.humanize);
    p.breakMode = index(r.brkMode);
    p.breakBars = index(r.brkBars);
    p.breakGain = levelToGain(read(r.brkLevel));
    p.breakPitch = read(r.brkPitch);
    p.breakShuffle = read(r.brkRand);
    p.breakReverse = read(r.brkRev);
    p.breakStutter = read(r.brkStutter);
    p.breakCutoff = read(r.brkCut);
    p.breakDist = read(r.brkDist);
    p.breakReverb = read(r.brkRvb);
    p.breakDelay = read(r.brkDly);
    p.breakToLofi = on(r.brkLofi);
    p.chromaticPad = std::clamp(index(r.keysPad) - 1, 0, 15);
}

} // namespace zarvo
