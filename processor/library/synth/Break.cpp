/*
 * Renders a drum break as a loop whose end runs into its start. Step strings become a list of
 * hits; each hit is rendered by the kick, snare or metal synth, shifted in time and mixed into a
 * buffer of fixed length that wraps round. Room, saturation and the final finish then work on the
 * whole loop, in that order. The room and the filter each go round the loop twice, so their state
 * at the first frame already holds the loop's end. All randomness comes from the one seed.
 */
#include "processor/library/synth/Break.h"

#include "processor/library/synth/Kick.h"
#include "processor/library/synth/Metal.h"
#include "processor/library/synth/Snare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zarvo::synth
{

namespace
{
// These two must keep four steps to a beat, because renderBreak divides a beat by 4 to get a step.
// Otherwise the steps would no longer fill the frames that breakFrames counts.
constexpr int stepsPerBar = 16;
constexpr double beatsPerBar = 4.0;
constexpr double chokeFadeSeconds = 0.004;
constexpr double loopFadeSeconds = 0.002;
constexpr double glueDrive = 1.3;
constexpr double glueHz = 11000.0;
constexpr double velocityCurve = 1.5;

// Two bars of sixteenths; a digit is the velocity in ninths, a dot is a rest. Longer breaks
// repeat them.
constexpr const char* kickSteps = "9..5......86....9.7.......8.....";
constexpr const char* snareSteps = "....9..3.3..9..3....9..3.2..9.4.";
constexpr const char* hatSteps = "7.5.7.537.5.7.5.7.5.7.5.7.537...";
constexpr const char* openSteps = "..............................6.";

enum class Piece
{
    kick,
    snare,
    hat,
    openHat
};

struct Hit
{
    // The step counts from the start of the loop over all its bars, and the velocity runs from 1/9
    // to 1.
    Piece piece;
    int step;
    double velocity;
};

KickVoicing breakKick()
{
    KickVoicing k;
    k.pitchHz = 58.0;
    k.startHz = 190.0;
    k.sweepSeconds = 0.03;
    k.holdSeconds = 0.01;
    k.decaySeconds = 0.1;
    k.lengthSeconds = 0.35;
    k.click = 0.5;
    k.clickHz = 2800.0;
    k.knock = 0.35;
    k.drive = 1.4;
    k.brightHz = 7000.0;
    k.room = 0.15;
    return k;
}

SnareVoicing breakSnare(double velocity)
{
    SnareVoicing s;
    s.toneHz = 205.0;
    s.toneDecaySeconds = 0.06;
    s.toneLevel = 0.7;
    s.noiseLevel = 0.9;
    // Softer hits get a shorter, darker noise. Velocity 1 gives 0.18 s at 5200 Hz with snap 0.5,
    // while a ghost note of 3/9 gives about 0.147 s at 3867 Hz with snap 0.3.
    s.noiseDecaySeconds = 0.13 + 0.05 * velocity;
    s.noiseHz = 3200.0 + 2000.0 * velocity;
    s.snap = 0.2 + 0.3 * velocity;
    s.drive = 2.0;
    s.brightHz = 9000.0;
    s.room = 0.25;
    s.lengthSeconds = 0.35;
    return s;
}

MetalVoicing breakHat(bool open)
{
    MetalVoicing m;
    m.scale = 1.25;
    m.detune = 0.02;
    m.noise = 0.35;
    m.bandHz = 8000.0;
    m.highPassHz = 6000.0;
    m.decaySeconds = open ? 0.05 : 0.022;
    m.tailLevel = open ? 0.5 : 0.0;
    m.tailDecaySeconds = 0.3;
    m.brightHz = 12000.0;
    m.lengthSeconds = open ? 0.5 : 0.12;
    return m;
}

double pieceGain(Piece piece)
{
    switch (piece)
    {
    case Piece::kick:
        return 1.0;
    case Piece::snare:
        return 0.85;
    case Piece::hat:
        return 0.55;
    case Piece::openHat:
        return 0.55;
    }
    // A new piece without a case above would end up here and be mixed at zero gain.
    return 0.0;
}

void addHits(std::vector<Hit>& hits, const char* steps, Piece piece, int bars)
{
    const auto length = static_cast<int>(std::strlen(steps));
    for (int step = 0; step < bars * stepsPerBar; ++step)
    {
        // The pattern repeats by its own length, so in a three-bar loop steps 32 to 47 read
        // characters 0 to 15 again. The string must not be empty, since its length is the divisor.
        const char c = steps[step % length];
        // '9' becomes 1.0 and '3' a third. Any other character, '0' included, is a rest.
        if (c >= '1' && c <= '9')
            hits.push_back({piece, step, (c - '0') / 9.0});
    }
}

// Adds src into a loop, wrapping what runs past its end round to its start.
void mixIntoLoop(Audio& loop, const Audio& src, int offset, double gain)
{
    const auto size = static_cast<long long>(loop.size());
    for (size_t i = 0; i < src.size(); ++i)
    {
        // The offset can be negative when random timing pulls a hit at step 0 early. The remainder
        // then keeps the minus sign, so size is added: in a loop of 1000 frames, offset -3 lands
        // on 997. The loop must not be empty.
        auto at = (static_cast<long long>(offset) + static_cast<long long>(i)) % size;
        if (at < 0)
            at += size;
        loop[static_cast<size_t>(at)] += static_cast<float>(gain * src[i]);
    }
}

// A small room: four parallel combs and two all-passes (Schroeder), run round the loop twice so
// that the tail at the end of the loop flows into its start.
void addRoom(Audio& loop, double mix)
{
    constexpr std::array<int, 4> combDelays{1557, 1617, 1491, 1422};
    constexpr std::array<int, 2> allpassDelays{556, 441};
    constexpr double combFeedback = 0.72;
    constexpr double allpassGain = 0.5;
    constexpr double damping = 0.35;

    std::array<std::vector<double>, 4> combs;
    std::array<double, 4> combLow{};
    std::array<size_t, 4> combAt{};
    for (size_t c = 0; c < combs.size(); ++c)
        combs[c].assign(static_cast<size_t>(combDelays[c]), 0.0);
    std::array<std::vector<double>, 2> allpasses;
    std::array<size_t, 2> allpassAt{};
    for (size_t a = 0; a < allpasses.size(); ++a)
        allpasses[a].assign(static_cast<size_t>(allpassDelays[a]), 0.0);

    const Audio dry = loop;
    // The first pass only fills the delay lines and writes no output; the second starts with that
    // tail in them and writes the loop.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < dry.size(); ++i)
        {
            const double x = dry[i];
            double wet = 0.0;
            for (size_t c = 0; c < combs.size(); ++c)
            {
                auto& line = combs[c];
                // Reading before writing at the same index makes the delay exactly as long as the
                // line.
                const double y = line[combAt[c]];
                // A one-pole low-pass in the feedback path keeps 35% of its last value, so high
                // frequencies die away sooner. With feedback at 0.72, below 1, the echoes fade
                // out.
                combLow[c] = y + damping * (combLow[c] - y);
                line[combAt[c]] = x + combFeedback * combLow[c];
                combAt[c] = (combAt[c] + 1) % line.size();
                wet += y;
            }
            wet *= 0.25;
            for (size_t a = 0; a < allpasses.size(); ++a)
            {
                auto& line = allpasses[a];
                const double delayed = line[allpassAt[a]];
                // For an input of 1 into an empty line this puts out -0.5 at once and 0.75 when
                // the stored value comes back.
                const double in = wet + allpassGain * delayed;
                line[allpassAt[a]] = in;
                allpassAt[a] = (allpassAt[a] + 1) % line.size();
                wet = delayed - allpassGain * in;
            }
            if (pass == 1)
                loop[i] = static_cast<float>(x + mix * wet);
        }
}

// Saturation and a gentle low-pass over the loop, with the filter's state carried round once.
void glue(Audio& loop)
{
    Svf tone;
    tone.set(glueHz, 0.707);
    // The results are dropped on purpose: this round only brings the filter to the state it has at
    // the loop's end, so the second round starts without a jump.
    for (const float v : loop)
        tone.process(softClip(v, glueDrive));
    for (auto& v : loop)
        v = static_cast<float>(tone.process(softClip(v, glueDrive)).low);
}
} // namespace

int breakFrames(const BreakVoicing& voicing) noexcept
{
    // Two bars at 96 bpm are 8 beats or 5 seconds, multiplied by rate. The tempo must be above
    // zero.
    return static_cast<int>(std::lround(voicing.bars * beatsPerBar * 60.0 / voicing.bpm * rate));
}

Audio renderBreak(const BreakVoicing& voicing, uint32_t seed)
{
    const int frames = breakFrames(voicing);
    // Kept as a double and rounded once for each hit, so rounding errors don't add up along the
    // loop.
    const double stepFrames = 60.0 / voicing.bpm / 4.0 * rate;
    Audio loop(static_cast<size_t>(frames), 0.0f);
    Rng rng(seed);

    std::vector<Hit> hits;
    // The order of these calls decides each hit's index and its random draws. Reordering them or
    // adding a hit changes the sound and timing of the hits that follow.
    addHits(hits, kickSteps, Piece::kick, voicing.bars);
    addHits(hits, snareSteps, Piece::snare, voicing.bars);
    addHits(hits, hatSteps, Piece::hat, voicing.bars);
    addHits(hits, openSteps, Piece::openHat, voicing.bars);

    // Where the next closed hat falls, to choke an open hat there.
    auto nextHatFrame = [&](int step)
    {
        // The search wraps round the pattern, so the open hat on step 30 finds the closed hat on
        // step 0, two steps later. At 96 bpm that is about 0.31 s, which cuts the 0.5 s open hat
        // short. Without any closed hat the whole loop length is returned.
        for (int s = step + 1; s <= step + voicing.bars * stepsPerBar; ++s)
            if (hatSteps[s % static_cast<int>(std::strlen(hatSteps))] != '.')
                return static_cast<int>(std::lround((s - step) * stepFrames));
        return frames;
    };

    uint32_t index = 0;
    for (const auto& hit : hits)
    {
        const uint32_t hitSeed = mixSeed(seed, ++index);
        Audio sound;
        switch (hit.piece)
        {
        case Piece::kick:
            sound = renderKick(breakKick(), hitSeed);
            break;
        case Piece::snare:
            sound = renderSnare(breakSnare(hit.velocity), hitSeed);
            break;
        case Piece::hat:
        case Piece::openHat:
            sound = renderMetal(breakHat(hit.piece == Piece::openHat), hitSeed);
            break;
        }

        if (hit.piece == Piece::openHat)
        {
            const int choke = std::min(static_cast<int>(sound.size()), nextHatFrame(hit.step));
            const int fade = framesFor(chokeFadeSeconds);
            // The gain falls from 1 to 0 over the fade and stays at 0 after the choke point. With
            // a choke at 1000 and a fade of 100, frame 950 gets 0.5 and every frame from 1000 on
            // is silenced.
            for (int i = std::max(0, choke - fade); i < static_cast<int>(sound.size()); ++i)
                sound[static_cast<size_t>(i)] *=
                    static_cast<float>(std::max(0.0, static_cast<double>(choke - i) / fade));
        }

        const bool offBeat = hit.step % 2 == 1;
        // Odd sixteenths are delayed by the swing, about 19 ms at 96 bpm with a swing of 0.12.
        // Kicks get only 0.3 of the random spread, which keeps the pulse steadier than the other
        // pieces.
        const double late = (offBeat ? voicing.swing * stepFrames : 0.0) +
                            (hit.piece == Piece::kick ? 0.3 : 1.0) * voicing.humanSeconds * rate * rng.bipolar();
        const auto offset = static_cast<int>(std::lround(hit.step * stepFrames + late));
        // The power of 1.5 widens the gap between loud and soft: before the random variation, a
        // snare at 3/9 is mixed at about 0.16 against 0.85 for a full hit.
        const double velocity = hit.velocity * (1.0 + 0.06 * rng.bipolar());
        // Ghost notes sit well below the accents, as a drummer plays them.
        mixIntoLoop(loop, sound, offset, pieceGain(hit.piece) * std::pow(velocity, velocityCurve));
    }

    // The room comes before the saturation, so drums and tail are driven together. Both change the
    // level, which is why finish with its peak target comes last.
    addRoom(loop, voicing.room);
    glue(loop);
    finish(loop, standardPeakDb, loopFadeSeconds);
    return loop;
}

} // namespace zarvo::synth
