#include "processor/engine/Engine.h"
#include "processor/engine/GrainCloud.h"
#include "processor/engine/Interpolation.h"
#include "processor/engine/LeanRead.h"
#include "processor/engine/Svf.h"
#include "processor/engine/SynthShape.h"
#include "processor/engine/VoiceShape.h"
#include "processor/samples/Sample.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace zv
{

namespace
{
constexpr double twoPi = 6.28318530717958647692;
constexpr int pitchUpdateInterval = 8; // samples between pitch updates of a sample voice
constexpr int reverseEndFade = 64;     // samples faded before the length limit of a reversed voice
constexpr double endFadeSamples = 48.0;
// Beyond this many samples from the end the fade cannot apply; nearer, it is worked out exactly.
constexpr double endFadeReach = endFadeSamples + 1.0;
constexpr float silentLevel = 0.00005f;
constexpr double silenceMargin = 1.001;      // a decay this far above silence is clear of it
constexpr double silenceGraceSeconds = 0.01; // after the attack, before a quiet voice may end
constexpr double synthBaseHz = 55.0;
constexpr float synthDrive = 1.4f;
constexpr float synthLevel = 0.85f;
constexpr double clickSeconds = 0.006;
constexpr float clickHarmonic = 9.0f;
constexpr float grainOnlyFrom = 0.999f; // at this grain amount the direct sound is not read
constexpr float grainsFrom = 0.001f;
constexpr double minRate = 1e-9;
constexpr double negligibleFall = 1e-60; // a pitch envelope this far down rounds to 0 in a float

// Voices whose filters run side by side: four pairs, each pair's left and
// right channels in the four lanes of one vector.
constexpr int groupSize = 8;
constexpr int pairsPerGroup = groupSize / 2;
constexpr int lanes = 4;
using lean::highPassDamping;
using lean::Masks;
using lean::SvfLanes;
using pm::Floats;

// Asks for the frames a voice reads over its next count samples. With small
// blocks many voices each read a little from their own place in memory at
// every block, more streams than the processor's own prefetch follows, so
// without this each block starts by waiting for memory.
inline void prefetchFrames(const Sample& s, double position, double step, int count) noexcept
{
    constexpr int framesPerLine = 16;
    constexpr int mostLines = 32; // beyond this the processor's own prefetch keeps up
    const int frames = s.numFrames();
    const double reach =
        std::min(std::abs(step) * count + 4.0, static_cast<double>(mostLines * framesPerLine));
    const double first = step < 0.0 ? position - reach : position - 1.0;
    const int from = std::clamp(static_cast<int>(first), 0, frames);
    const int to = std::clamp(static_cast<int>(first + reach) + 2, 0, frames);
    // As an instruction of its own: the compiler drops a loop of nothing but __builtin_prefetch.
    auto fetch = [](const float* p) noexcept { __asm__ volatile("prefetcht0 %0" : : "m"(*p)); };
    for (int f = from; f < to; f += framesPerLine)
    {
        fetch(s.left.data() + f);
        fetch(s.right.data() + f);
    }
}

// Whether x == std::floor(x), without the library call: every double from
// 2^52 on in size is whole, infinities included; below, the cast is exact.
inline bool isWhole(double x) noexcept
{
    constexpr double allWhole = 0x1p52;
    return std::abs(x) < allWhole ? static_cast<double>(static_cast<std::int64_t>(x)) == x : !std::isnan(x);
}

inline bool hasReached(double position, double end, bool reverse) noexcept
{
    return reverse ? position <= end : position >= end;
}

// The smallest age at which pred holds, for a test that turns true once and
// then stays true; guess is a nearby, finite age.
template <typename Pred>
std::int64_t firstAgeWhere(double guess, Pred pred) noexcept
{
    std::int64_t a = guess > 0.0 ? static_cast<std::int64_t>(guess) : 0;
    while (a > 0 && pred(a - 1))
        --a;
    while (!pred(a))
        ++a;
    return a;
}

// The ages and steps of a voice's attack and decay, worked out once for the
// values the voice has and kept in it. The attack end and the decay start are
// ages found once, so the time in seconds is worked out only where the level needs it.
const VoiceTimes& voiceTimes(Voice& v, double sampleRate) noexcept
{
    VoiceTimes& t = v.times;
    if (t.attack == v.attack && t.decay == v.decay && t.sampleRate == sampleRate)
        return t;
    t.attack = v.attack;
    t.decay = v.decay;
    t.sampleRate = sampleRate;
    const double attack = v.attack;
    const double decay = v.decay;
    t.decayStep = v.decay < noDecay ? std::exp(-(1.0 / sampleRate) / decay) : 1.0;
    t.decayOverUpdate = std::pow(t.decayStep, pitchUpdateInterval);
    t.decayOverChunk = std::pow(t.decayStep, renderChunk);
    t.clickEnd = firstAgeWhere(clickSeconds * sampleRate, [sampleRate](std::int64_t a)
                               { return !(voiceSeconds(a, sampleRate) < clickSeconds); });
    const double guess = attack * sampleRate;
    if (!(guess < 1.0e15))
    {
        // An attack without end (or not a number) never reaches the decay.
        constexpr auto never = std::numeric_limits<std::int64_t>::max();
        t.attackEnd = std::isnan(guess) ? 0 : never;
        t.decayFrom = never;
        return t;
    }
    t.attackEnd =
        firstAgeWhere(guess, [&](std::int64_t a) { return !(voiceSeconds(a, sampleRate) < attack); });
    t.decayFrom = firstAgeWhere(guess, [&](std::int64_t a) { return voiceSeconds(a, sampleRate) > attack; });
    return t;
}

// The rate factor of a transposition, kept for as long as the transposition stays.
inline double cachedRatio(VoiceTimes& t, float semitones) noexcept
{
    if (!(semitones == t.semitones))
    {
        t.semitones = semitones;
        t.ratio = semitoneRatio(semitones);
    }
    return t.ratio;
}

// Attack and decay of one voice over a chunk.
struct Envelope
{
    double attack;
    double decay;
    double decayStep;
    bool decays;
    std::int64_t attackEnd; // first age no longer in the attack
    std::int64_t decayFrom; // first age past the attack, where the decay runs

    Envelope(const Voice& v, const VoiceTimes& t) noexcept
        : attack(v.attack), decay(v.decay), decayStep(t.decayStep), decays(v.decay < noDecay),
          attackEnd(t.attackEnd), decayFrom(t.decayFrom)
    {
    }
};
} // namespace

// What a voice carries from one chunk to the next inside one render range.
struct Engine::VoiceRun
{
    double decayLevel = 1.0;
    bool decayRunning = false;
};

namespace
{
// Attack, then the decay: exact at its first sample in a range, then one multiply per sample.
inline double envelopeLevel(const Envelope& env, std::int64_t age, double sampleRate, double& decayLevel,
                            bool& decayRunning) noexcept
{
    double level = age < env.attackEnd ? voiceSeconds(age, sampleRate) / env.attack : 1.0;
    if (env.decays && age >= env.decayFrom)
    {
        decayLevel = decayRunning ? decayLevel * env.decayStep
                                  : std::exp(-(voiceSeconds(age, sampleRate) - env.attack) / env.decay);
        decayRunning = true;
        level *= decayLevel;
    }
    return level;
}

// Release, length limit and silence; false when the voice ends at this sample.
inline bool passesGate(Voice& v, float& e, std::int64_t age, double sampleRate,
                       bool fadesBeforeLimit) noexcept
{
    if (v.releasing)
    {
        v.releaseLevel -= v.releaseStep;
        if (v.releaseLevel <= 0.0f)
            return false;
        e *= v.releaseLevel;
    }
    if (v.maxLength != unlimitedLength)
    {
        if (age >= v.maxLength)
            return false;
        const std::int64_t left = v.maxLength - age;
        if (fadesBeforeLimit && left < reverseEndFade)
            e *= static_cast<float>(left) / static_cast<float>(reverseEndFade);
    }
    return !(e < silentLevel &&
             voiceSeconds(age, sampleRate) > static_cast<double>(v.attack) + silenceGraceSeconds);
}
} // namespace

namespace
{
constexpr LeanReadKernels narrowKernels = lean::leanKernels<1>();
}

const LeanReadKernels& narrowLeanReads() noexcept
{
    return narrowKernels;
}

const LeanReadKernels& bestLeanReads() noexcept
{
    __builtin_cpu_init();
    const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                      synth::sineRunFmaMatchesLibrary() && synth::exp2RunMatchesLibrary();
    return wide ? wideLeanReadKernels : narrowKernels;
}

void Engine::renderVoices(int start, int count) noexcept
{
    if (count <= 0)
        return;
    // Voices go in groups of up to eight in slot order. A group holds at most
    // one voice with grains, the only ones that draw random numbers, so the
    // draws come in the same order as voice by voice.
    Voice* group[groupSize];
    int size = 0;
    bool groupDraws = false;
    for (auto& v : voices)
    {
        if (!v.active)
            continue;
        const bool draws = !v.is808 && v.grainAmount > grainsFrom;
        if (size == groupSize || (draws && groupDraws))
        {
            renderGroup(group, size, start, count);
            size = 0;
            groupDraws = false;
        }
        group[size++] = &v;
        groupDraws = groupDraws || draws;
    }
    if (size > 0)
        renderGroup(group, size, start, count);
}

void Engine::renderGroup(Voice* const* group, int size, int start, int count) noexcept
{
    alignas(32) float pairBuffer[pairsPerGroup][renderChunk * lanes];
    float* const pairs[pairsPerGroup] = {pairBuffer[0], pairBuffer[1], pairBuffer[2], pairBuffer[3]};
    VoiceRun runs[groupSize];

    for (int done = 0; done < count; done += renderChunk)
    {
        const int n = std::min(renderChunk, count - done);
        int made[groupSize] = {};
        // The filters run whole pairs, and with eight lanes pairs two by two:
        // the lanes they read are all written.
        const int lanesRead = size <= 2 ? 2 : (size <= 4 ? 4 : groupSize);
        for (int j = 0; j < lanesRead; ++j)
        {
            float* out = pairs[j / 2] + 2 * (j % 2);
            if (j < size && group[j]->active)
            {
                Voice& v = *group[j];
                made[j] =
                    v.is808 ? renderSynthVoice(v, runs[j], n, out) : renderSampleVoice(v, runs[j], n, out);
            }
            for (int i = made[j]; i < n; ++i)
                out[i * lanes] = out[i * lanes + 1] = 0.0f;
        }

        // Filters, for all voices of the group at once.
        SvfLanes hp[pairsPerGroup];
        SvfLanes lp[pairsPerGroup];
        int highPassVoices = 0;
        int lowPassVoices = 0;
        int sounding = 0;
        for (int j = 0; j < size; ++j)
        {
            const Voice& v = *group[j];
            if (made[j] == 0)
                continue;
            const int p = j / 2;
            const int lane = 2 * (j % 2);
            const pm::SvfGains hg = pm::svfGains(v.hpCoef, highPassDamping);
            const pm::SvfGains lg = pm::svfGains(v.lpCoef, v.lpDamping);
            for (int c = 0; c < 2; ++c)
            {
                hp[p].a1[lane + c] = hg.a1;
                hp[p].a2[lane + c] = hg.a2;
                hp[p].a3[lane + c] = hg.a3;
                hp[p].s1[lane + c] = v.highPass.s1[c];
                hp[p].s2[lane + c] = v.highPass.s2[c];
                hp[p].on[lane + c] = v.hpOn ? -1 : 0;
                lp[p].a1[lane + c] = lg.a1;
                lp[p].a2[lane + c] = lg.a2;
                lp[p].a3[lane + c] = lg.a3;
                lp[p].s1[lane + c] = v.lowPass.s1[c];
                lp[p].s2[lane + c] = v.lowPass.s2[c];
                lp[p].on[lane + c] = v.lpOn ? -1 : 0;
            }
            highPassVoices += v.hpOn ? 1 : 0;
            lowPassVoices += v.lpOn ? 1 : 0;
            ++sounding;
        }
        // Lanes of voices that made nothing are never read, so they need no picking.
        auto use = [sounding](int withFilter)
        { return withFilter == 0 ? 0 : (withFilter == sounding ? 1 : 2); };
        const int highPass = use(highPassVoices);
        const int lowPass = use(lowPassVoices);
        Floats pans[pairsPerGroup] = {};
        Masks bad[pairsPerGroup] = {};
        for (int j = 0; j < size; ++j)
        {
            const int lane = 2 * (j % 2);
            pans[j / 2][lane] = group[j]->panLeft;
            pans[j / 2][lane + 1] = group[j]->panRight;
        }
        {
            // Run to each voice's last sample in turn, keeping its filter state there.
            int from = 0;
            for (;;)
            {
                int to = std::numeric_limits<int>::max();
                for (int j = 0; j < size; ++j)
                    if (made[j] > from)
                        to = std::min(to, made[j]);
                if (to == std::numeric_limits<int>::max())
                    break;
                leanReads->filter[(size + 1) / 2 - 1][highPass][lowPass](pairs, hp, lp, pans, bad, from, to);
                for (int j = 0; j < size; ++j)
                    if (made[j] == to)
                    {
                        Voice& v = *group[j];
                        const int p = j / 2;
                        const int lane = 2 * (j % 2);
                        for (int c = 0; c < 2; ++c)
                        {
                            if (v.hpOn)
                            {
                                v.highPass.s1[c] = hp[p].s1[lane + c];
                                v.highPass.s2[c] = hp[p].s2[lane + c];
                            }
                            if (v.lpOn)
                            {
                                v.lowPass.s1[c] = lp[p].s1[lane + c];
                                v.lowPass.s2[c] = lp[p].s2[lane + c];
                            }
                        }
                    }
                from = to;
            }
        }

        // A voice driven into non-finite values is cut at its first one rather than let through.
        for (int j = 0; j < size; ++j)
        {
            const int lane = 2 * (j % 2);
            const Masks& seen = bad[j / 2];
            if (seen[lane] == 0 && seen[lane + 1] == 0)
                continue;
            const float* x = pairs[j / 2] + lane;
            for (int i = 0; i < made[j]; ++i)
                if (!std::isfinite(x[i * lanes]) || !std::isfinite(x[i * lanes + 1]))
                {
                    made[j] = i;
                    group[j]->active = false;
                    break;
                }
        }

        for (int j = 0; j < size; ++j)
            if (made[j] > 0)
                mixVoice(*group[j], start + done, made[j], pairs[j / 2] + 2 * (j % 2));
    }
}

int Engine::renderSampleVoice(Voice& v, VoiceRun& run, int count, float* __restrict out) noexcept
{
    if (v.sample == nullptr)
    {
        v.active = false;
        return 0;
    }
    const bool isPad = v.pad >= 0 && v.pad < numPads;
    const PadParams& pad = pads[static_cast<size_t>(isPad ? v.pad : 0)];
    const float bend = params.pitchBend;
    const auto glideStep = static_cast<float>(1.0 / sampleRate);
    const VoiceTimes& times = voiceTimes(v, sampleRate);
    const Envelope env(v, times);
    const bool fadesBeforeLimit = v.reverse && v.pad != previewPad;

    const Sample& main = *v.sample;
    const int frames = main.numFrames();
    const float* mainLeft = main.left.data();
    const float* mainRight = main.right.data();
    const Sample* second = v.sample2;
    const int frames2 = second != nullptr ? second->numFrames() : 0;
    const double lastFrame2 = static_cast<double>(frames2 - 1);
    const double rateRatio2 = second != nullptr ? layerRateRatio(main, *second) : 1.0;
    const float layer2Gain = v.layer2Gain;

    const bool reverse = v.reverse;
    const double direction = reverse ? -1.0 : 1.0;
    const double end = v.end;
    const bool withGrains = v.grainAmount > grainsFrom;
    const bool direct = v.grainAmount < grainOnlyFrom;
    const float directShare = 1.0f - v.grainAmount;
    const double readStretch = direction * static_cast<double>(params.grainStretch);

    GrainRun cloud;
    float level[renderChunk];
    if (withGrains)
        cloud.begin(v, count);

    double position = v.position;
    double position2 = v.position2;
    double readPosition = v.grainReadPosition;
    double rate = v.rate;
    std::int64_t age = v.age;
    int countdown = v.pitchCountdown;
    double decayLevel = run.decayLevel;
    bool decayRunning = run.decayRunning;
    // Most samples only count the grain clock down; a clock above one stays
    // above zero after the count, so no grain is due.
    auto tickGrains = [&](int at, double read) noexcept
    {
        if (v.grainClock > 1.0)
            v.grainClock -= 1.0;
        else
            tickGrainClock(v, cloud, at, read, rate);
    };

    // Steps that follow the rate, worked out again when the pitch moves.
    double step = 0.0;
    double step2 = 0.0;
    double readStep = 0.0;
    double fadeReach = 0.0;
    auto followRate = [&]() noexcept
    {
        step = direction * rate;
        step2 = step * rateRatio2;
        readStep = readStretch * rate;
        fadeReach = endFadeReach * std::max(rate, minRate);
    };
    followRate();

    // Stretches between pitch updates where nothing but the reads and the
    // level change go through a lean loop; the first sample of a decay in a
    // range, the attack, releases, length limits, grains and the edges of
    // the samples take the full path below.
    const bool leanPossible = direct && !v.releasing && v.maxLength == unlimitedLength;
    const bool steadyPitch = !isPad || !(std::abs(pad.pitchEnv) > pitchEnvThreshold);
    constexpr double edge = 2.0; // frames kept clear of both ends of a sample
    const double lastLean = static_cast<double>(frames) - 2.0 - edge;
    const double lastLean2 = static_cast<double>(frames2) - 2.0 - edge;

    int made = 0;
    int i = 0;

    // The lean loop, made for each combination of second layer, grains,
    // decay and a direct share below 1 so that it carries no tests of them.
    const bool scaledShare = directShare != 1.0f;
    auto leanSpan = [&](int span, auto hasSecond, auto grains, auto decaying, auto scaled) noexcept
    {
        constexpr bool withSecond = decltype(hasSecond)::value;
        constexpr bool decays = decltype(decaying)::value;
        constexpr bool scales = decltype(scaled)::value;
        LeanRead read;
        read.left = mainLeft;
        read.right = mainRight;
        read.left2 = second != nullptr ? second->left.data() : mainLeft;
        read.right2 = second != nullptr ? second->right.data() : mainRight;
        read.position = position;
        read.position2 = position2;
        read.step = step;
        read.step2 = step2;
        read.decayLevel = decayLevel;
        read.decayStep = env.decayStep;
        read.gain = v.gain;
        read.layer2Gain = layer2Gain;
        read.share = directShare;
        read.glideElapsed = v.glideElapsed;
        read.glideTime = v.glideTime;
        read.glideStep = glideStep;
        float* const into = out + i * lanes;
        // A voice at exactly its own rate, on whole frames, reads them as they are.
        auto wholeSteps = [](double at, double by) noexcept
        { return (by == 1.0 || by == -1.0) && isWhole(at); };
        const bool frameByFrame = wholeSteps(position, step) && (!withSecond || wholeSteps(position2, step2));
        const auto& kernels = frameByFrame ? leanReads->direct : leanReads->run;
        if constexpr (decltype(grains)::value)
        {
            // The direct sound as one stretch without its level (a level of 1
            // leaves every read as it is), then the level, kept for after the
            // grains, and the grain clock sample by sample.
            read.gain = 1.0f;
            kernels[withSecond][0][scales](read, span, into);
            double grainRead = readPosition;
            double grainClock = v.grainClock;
            double decay = decayLevel;
            const double decayStep = env.decayStep;
            const float gain = v.gain;
            float* const levels = level + i;
            for (int j = 0; j < span; ++j)
            {
                if (grainClock > 1.0)
                {
                    grainClock -= 1.0;
                }
                else
                {
                    v.grainClock = grainClock;
                    tickGrainClock(v, cloud, i + j, grainRead, rate);
                    grainClock = v.grainClock;
                }
                grainRead += readStep;
                float e = 1.0f;
                if constexpr (decays)
                {
                    decay *= decayStep;
                    e = static_cast<float>(decay);
                }
                levels[j] = e * gain;
            }
            v.grainClock = grainClock;
            readPosition = grainRead;
            read.decayLevel = decay;
        }
        else
        {
            kernels[withSecond][decays][scales](read, span, into);
        }
        position = read.position;
        position2 = read.position2;
        decayLevel = read.decayLevel;
        age += span;
        v.glideElapsed = read.glideElapsed;
    };

    while (i < count)
    {
        if (countdown <= 0)
        {
            if (isPad)
            {
                const float semitones =
                    v.pitch + pitchEnvelopeAt(pad, age, sampleRate) + remainingGlide(v) + bend;
                rate = cachedRatio(v.times, semitones) * v.baseRate;
                followRate();
            }
            countdown = pitchUpdateInterval;
        }

        if (leanPossible && age >= env.attackEnd && (!env.decays || (decayRunning && age >= env.decayFrom)))
        {
            int span = std::min(countdown, count - i);
            // With no pitch envelope or glide running, every pitch update up to the
            // end of the chunk gives the rate the voice has now: one stretch then.
            if (span < count - i && steadyPitch && !(v.glideTime > v.glideElapsed))
            {
                const float semitones =
                    v.pitch + pitchEnvelopeAt(pad, age, sampleRate) + remainingGlide(v) + bend;
                if (!isPad || cachedRatio(v.times, semitones) * v.baseRate == rate)
                    span = count - i;
            }
            // A level clear of silence after a whole chunk is clear after any shorter span.
            constexpr double clearLevel = silenceMargin * static_cast<double>(silentLevel);
            if (env.decays && !(decayLevel * times.decayOverChunk > clearLevel))
            {
                const double decayOverSpan =
                    span == countdown ? times.decayOverUpdate : std::pow(env.decayStep, span);
                if (!(decayLevel * decayOverSpan > clearLevel))
                    span = 0;
            }
            const double travel = static_cast<double>(span) * step;
            const double low = std::min(position, position + travel);
            const double high = std::max(position, position + travel);
            const double clear = fadeReach + 1.0; // the end, and its fade, stay this far off
            const bool clearOfEnd = reverse ? low - clear > end : high + clear < end;
            bool lean = span > 0 && clearOfEnd && low >= edge && high <= lastLean;
            if (lean && withGrains)
            {
                // The grain read position must not reach the end in the stretch either.
                const double readTravel = static_cast<double>(span + 1) * readStep;
                const double readLow = std::min(readPosition, readPosition + readTravel);
                const double readHigh = std::max(readPosition, readPosition + readTravel);
                lean = reverse ? readLow - 1.0 > end : readHigh + 1.0 < end;
            }
            if (lean && second != nullptr)
            {
                const double travel2 = static_cast<double>(span) * step2;
                const double low2 = std::min(position2, position2 + travel2);
                const double high2 = std::max(position2, position2 + travel2);
                lean = low2 >= edge && high2 <= lastLean2;
            }
            if (lean)
            {
                const std::true_type yes;
                const std::false_type no;
                auto withDecay = [&](auto hasSecond, auto grains)
                {
                    if (env.decays)
                        scaledShare ? leanSpan(span, hasSecond, grains, yes, yes)
                                    : leanSpan(span, hasSecond, grains, yes, no);
                    else
                        scaledShare ? leanSpan(span, hasSecond, grains, no, yes)
                                    : leanSpan(span, hasSecond, grains, no, no);
                };
                if (second != nullptr)
                    withGrains ? withDecay(yes, yes) : withDecay(yes, no);
                else
                    withGrains ? withDecay(no, yes) : withDecay(no, no);
                i += span;
                countdown = span <= countdown
                                ? countdown - span
                                : ((countdown - span) % pitchUpdateInterval + pitchUpdateInterval) %
                                      pitchUpdateInterval;
                made = i;
                continue;
            }
        }
        --countdown;

        auto e = static_cast<float>(envelopeLevel(env, age, sampleRate, decayLevel, decayRunning));
        if (!passesGate(v, e, age, sampleRate, fadesBeforeLimit))
        {
            v.active = false;
            break;
        }

        const bool finished = hasReached(position, end, reverse);
        float left = 0.0f;
        float right = 0.0f;
        if (!finished && direct)
        {
            pm::readHermiteStereo(mainLeft, mainRight, frames, position, left, right);
            if (second != nullptr)
            {
                if (position2 >= 0.0 && position2 < lastFrame2)
                {
                    float left2 = 0.0f;
                    float right2 = 0.0f;
                    pm::readHermiteStereo(second->left.data(), second->right.data(), frames2, position2,
                                          left2, right2);
                    left += left2 * layer2Gain;
                    right += right2 * layer2Gain;
                }
                position2 += step2;
            }

            // The last few samples before the end fade out so a cut sample does not click.
            const double distance = std::abs(position - end);
            if (distance < fadeReach)
            {
                const double remaining = distance / std::max(rate, minRate);
                if (remaining < endFadeSamples)
                {
                    const auto fade = static_cast<float>(remaining / endFadeSamples);
                    left *= fade;
                    right *= fade;
                }
            }
            left *= directShare;
            right *= directShare;
        }

        if (withGrains)
        {
            // Once the read position has run out no new grain starts, so the
            // cloud thins out and the voice can end with its last grain.
            if (!hasReached(readPosition, end, reverse))
                tickGrains(i, readPosition);
            readPosition += readStep;
            if (hasReached(readPosition, end, reverse))
            {
                readPosition = end;
                if (!cloud.anyRunningAfter(v, i) && (finished || !direct))
                {
                    v.active = false;
                    break;
                }
            }
            level[i] = e * v.gain;
            out[i * lanes] = left;
            out[i * lanes + 1] = right;
        }
        else
        {
            if (finished)
            {
                v.active = false;
                break;
            }
            const float a = e * v.gain;
            out[i * lanes] = left * a;
            out[i * lanes + 1] = right * a;
        }

        position += step;
        ++age;
        if (v.glideElapsed < v.glideTime)
            v.glideElapsed += glideStep;
        made = ++i;
    }

    if (withGrains)
    {
        cloud.sumTo(v, main, made, *leanReads);
        const float amount = v.grainAmount;
        for (int k = 0; k < made; ++k)
        {
            out[k * lanes] = (out[k * lanes] + cloud.sum[2 * k] * amount) * level[k];
            out[k * lanes + 1] = (out[k * lanes + 1] + cloud.sum[2 * k + 1] * amount) * level[k];
        }
    }

    if (v.active && direct)
    {
        prefetchFrames(main, position, step, count);
        if (second != nullptr)
            prefetchFrames(*second, position2, step2, count);
    }

    v.position = position;
    v.position2 = position2;
    v.grainReadPosition = readPosition;
    v.rate = rate;
    v.age = age;
    v.pitchCountdown = countdown;
    run.decayLevel = decayLevel;
    run.decayRunning = decayRunning;
    return made;
}

int Engine::renderSynthVoice(Voice& v, VoiceRun& run, int count, float* __restrict out) noexcept
{
    const bool isPad = v.pad >= 0 && v.pad < numPads;
    const PadParams& pad = pads[static_cast<size_t>(isPad ? v.pad : 0)];
    const float bend = params.pitchBend;
    const double invRate = 1.0 / sampleRate;
    const auto glideStep = static_cast<float>(invRate);
    const VoiceTimes& times = voiceTimes(v, sampleRate);
    const Envelope env(v, times);
    const bool fadesBeforeLimit = v.reverse && v.pad != previewPad;
    const std::int64_t clickEnd = times.clickEnd;

    std::int64_t age = v.age;
    double phase = v.phase;
    double decayLevel = run.decayLevel;
    bool decayRunning = run.decayRunning;

    // The phase step, worked out again only when the pitch moves.
    float synthSemitones = std::numeric_limits<float>::quiet_NaN();
    double synthStep = 0.0;

    // The pitch envelope falls by the same factor every sample: exact at the
    // chunk's first sample, then one multiply per sample (equal to float precision).
    const bool pitchEnvelope = std::abs(pad.pitchEnv) > pitchEnvThreshold;
    const double envelopeTime =
        std::max(static_cast<double>(pad.pitchEnvTime), static_cast<double>(minPitchEnvTime));
    const double envelopeStep = pitchEnvelope ? std::exp(-invRate / envelopeTime) : 1.0;
    double envelopeFall = pitchEnvelope ? std::exp(-voiceSeconds(age, sampleRate) / envelopeTime) : 0.0;

    // First the pitch, the phase and the level at every sample, then the
    // sines and the saturation over the whole run.
    const std::int64_t firstAge = age;
    float cycles[renderChunk];
    float levels[renderChunk];
    int made = 0;

    // The pitch envelope's semitones at this sample, then the fall to the next.
    auto pitchFall = [&]() noexcept
    {
        const float envelope = pitchEnvelope ? static_cast<float>(pad.pitchEnv * envelopeFall) : 0.0f;
        // Far below what a float can hold the fall stops, before it reaches the slow denormal range.
        envelopeFall = envelopeFall > negligibleFall ? envelopeFall * envelopeStep : 0.0;
        return envelope;
    };
    // The phase one sample on at the pitch of semitones, as the sine's angle;
    // ratioOf gives the transposition's rate factor when the pitch has moved.
    auto advance = [&](float semitones, auto ratioOf) noexcept
    {
        if (semitones != synthSemitones)
        {
            synthSemitones = semitones;
            synthStep = synthBaseHz * ratioOf() * invRate;
        }
        phase += synthStep;
        // The phase stays in [0, 1) and moves by less than a cycle nearly
        // always: the whole part is 0 or 1 then, found without a floor.
        phase -= phase < 1.0 ? 0.0 : (phase < 2.0 ? 1.0 : std::floor(phase));
        return static_cast<float>(twoPi * phase);
    };

    // Past the attack, with the decay running, no release, no length limit
    // near, no glide and a level clear of silence over the whole chunk, the
    // gate cannot close: the level is the decay alone, one multiply per sample.
    constexpr double clearLevel = silenceMargin * static_cast<double>(silentLevel);
    const bool settled = age >= env.attackEnd && (!env.decays || (decayRunning && age >= env.decayFrom));
    const bool ungated =
        !v.releasing && (v.maxLength == unlimitedLength || v.maxLength - age > count + reverseEndFade);
    const bool noGlide = !(v.glideTime > v.glideElapsed);
    if (settled && ungated && noGlide && (!env.decays || decayLevel * times.decayOverChunk > clearLevel))
    {
        auto steady = [&](auto decaying, auto falling) noexcept
        {
            constexpr bool decays = decltype(decaying)::value;
            constexpr bool pitchFalls = decltype(falling)::value;
            const float glide = remainingGlide(v);
            const float gain = v.gain;
            const double step = env.decayStep;
            for (int i = 0; i < count; ++i)
            {
                const float envelope = pitchFalls ? pitchFall() : 0.0f;
                const float semitones = v.pitch + envelope + glide + bend;
                float e = 1.0f;
                if constexpr (decays)
                {
                    decayLevel *= step;
                    e = static_cast<float>(decayLevel);
                }
                cycles[i] = advance(semitones, [&]() noexcept { return cachedRatio(v.times, semitones); });
                levels[i] = e * gain;
            }
        };
        // With the pitch falling, every sample has a transposition of its
        // own: their rates are worked out over the whole chunk first.
        auto falling = [&](auto decaying) noexcept
        {
            constexpr bool decays = decltype(decaying)::value;
            const float glide = remainingGlide(v);
            const float gain = v.gain;
            const double step = env.decayStep;
            float semitones[renderChunk];
            double ratios[renderChunk];
            for (int i = 0; i < count; ++i)
            {
                const float envelope = pitchFall();
                semitones[i] = v.pitch + envelope + glide + bend;
                ratios[i] = semitoneExponent(semitones[i]);
                float e = 1.0f;
                if constexpr (decays)
                {
                    decayLevel *= step;
                    e = static_cast<float>(decayLevel);
                }
                levels[i] = e * gain;
            }
            leanReads->exp2s(ratios, ratios, count);
            for (int i = 0; i < count; ++i)
                cycles[i] = advance(semitones[i], [&]() noexcept { return ratios[i]; });
            // The voice's last transposition, as the one rate at a time would leave it.
            v.times.semitones = semitones[count - 1];
            v.times.ratio = ratios[count - 1];
        };
        const std::true_type yes;
        const std::false_type no;
        if (env.decays)
            pitchEnvelope ? falling(yes) : steady(yes, no);
        else
            pitchEnvelope ? falling(no) : steady(no, no);
        age += count;
        made = count;
    }

    for (int i = made; i < count; ++i)
    {
        // The 808 follows its pitch at every sample.
        const float envelope = pitchFall();
        const float semitones = v.pitch + envelope + remainingGlide(v) + bend;

        auto e = static_cast<float>(envelopeLevel(env, age, sampleRate, decayLevel, decayRunning));
        if (!passesGate(v, e, age, sampleRate, fadesBeforeLimit))
        {
            v.active = false;
            break;
        }

        cycles[i] = advance(semitones, [&]() noexcept { return cachedRatio(v.times, semitones); });
        levels[i] = e * v.gain;

        ++age;
        if (v.glideElapsed < v.glideTime)
            v.glideElapsed += glideStep;
        made = i + 1;
    }

    float shaped[renderChunk];
    leanReads->sines(cycles, shaped, made);
    for (int i = 0; i < made; ++i)
        shaped[i] *= synthDrive;
    leanReads->synthShape(shaped, shaped, made);
    const auto clicks = static_cast<int>(std::clamp<std::int64_t>(clickEnd - firstAge, 0, made));
    float clickSines[renderChunk];
    if (clicks > 0)
    {
        for (int i = 0; i < clicks; ++i)
            clickSines[i] = clickHarmonic * cycles[i];
        leanReads->sines(clickSines, clickSines, clicks);
    }
    for (int i = 0; i < made; ++i)
    {
        float s = shaped[i] * synthLevel;
        if (i < clicks)
            s += clickSines[i] *
                 static_cast<float>(1.0 - voiceSeconds(firstAge + i, sampleRate) / clickSeconds) * v.click;
        out[i * lanes] = s * levels[i];
        out[i * lanes + 1] = s * levels[i];
    }

    v.age = age;
    v.phase = phase;
    run.decayLevel = decayLevel;
    run.decayRunning = decayRunning;
    return made;
}

void Engine::mixVoice(Voice& v, int start, int count, const float* in) noexcept
{
    // The signal arrives panned; the dry bus (the pad's own bus when it has one)
    // takes what does not go to the distortion.
    auto send = [&](StereoBus& bus, float share) noexcept
    {
        float* __restrict l = bus.left.data() + start;
        float* __restrict r = bus.right.data() + start;
        for (int i = 0; i < count; ++i)
        {
            l[i] += share * in[i * lanes];
            r[i] += share * in[i * lanes + 1];
        }
    };
    send(dryBus(v), 1.0f - v.sendDist);
    if (v.sendDist > 0.0f)
        send(buses[distBus], v.sendDist);
    if (v.sendReverb > 0.0f)
        send(buses[reverbBus], v.sendReverb);
    if (v.sendDelay > 0.0f)
        send(buses[delayBus], v.sendDelay);
}

} // namespace zv
