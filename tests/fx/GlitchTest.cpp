/*
 * Drives the glitch stage with known noise or sine input and compares its output with a model
 * built in the tests. GlitchRun holds the input, the parameters and one glitch instance, splits
 * the input into blocks and gives each block its own transport position. gridFrames() predicts
 * where events begin, and shapeError() predicts from the recorded input what an event should sound
 * like. run() prepares the glitch before rendering, while process() alone carries on from the
 * state the previous render left, which several tests rely on.
 */
#include "processor/fx/Glitch.h"
#include "FxSignals.h"
#include "processor/state/Divisions.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace
{

// Division indexes in the form zarvo::divisionBeats() takes. Frame counts written out in the tests
// depend on the lengths behind them: an eighth is half a beat, so 12000 frames at 120 BPM and 48
// kHz.
constexpr int divQuarterDotted = 11;
constexpr int divEighth = 7;
constexpr int divSixteenth = 4;
constexpr int divSixteenthTriplet = 3;
constexpr int divSixtyFourth = 0;

// Feeds a recorded input through a glitch in blocks, with the transport
// position advancing as the processor's does, and keeps the output.
struct GlitchRun
{
    double rate = 48000.0;
    int block = 256;
    double startBeats = 0.0;
    zarvo::GlitchParams params;
    std::vector<float> inL, inR, outL, outR;
    std::vector<std::size_t> eventFrames; // filled when the block is a single frame
    pm::Glitch glitch;

    // With either switch off the glitch passes its input unchanged, so both start on and a test
    // turns one off when it needs to.
    GlitchRun()
    {
        params.on = true;
        params.running = true;
    }

    // At 120 BPM and 48 kHz this is 2 / 48000, so one beat lasts 24000 frames.
    double beatsPerSample() const { return params.tempo / 60.0 / rate; }

    void useNoise(std::size_t frames)
    {
        // Separate seeds keep the channels unrelated, so a mix-up between left and right shows as
        // an error.
        inL = fxtest::noise(frames, 0.5f, 11);
        inR = fxtest::noise(frames, 0.5f, 23);
    }

    void run()
    {
        glitch.prepare(rate, block);
        process();
    }

    // Continues from the present state.
    void process()
    {
        // The glitch works in place, so it gets copies and the input stays intact as the
        // reference.
        outL = inL;
        outR = inR;
        eventFrames.clear();
        for (std::size_t pos = 0; pos < inL.size(); pos += static_cast<std::size_t>(block))
        {
            // The last block takes what is left: 60000 frames in blocks of 256 end with one of 96.
            const int n =
                static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), inL.size() - pos));
            auto p = params;
            // Worked out from the frame index instead of summed block by block, so rounding errors
            // do not build up over a long run.
            p.positionBeats = startBeats + static_cast<double>(pos) * beatsPerSample();
            const auto before = glitch.eventsStarted();
            glitch.process(outL.data() + pos, outR.data() + pos, n, p);
            // A changed counter only says that an event began somewhere in the block; with one
            // frame per block, that frame is pos itself.
            if (n == 1 && glitch.eventsStarted() != before)
                eventFrames.push_back(pos);
        }
    }

    // First frames of the grid steps after the one the run starts in.
    std::vector<std::size_t> gridFrames() const
    {
        const double step = zarvo::divisionBeats(params.division);
        std::vector<std::size_t> frames;
        // Also holds for negative starts: -0.75 beats with a step of 1.5 gives floor(-0.5) + 1 =
        // 0, so the first entry is beat 0. The tempo must be a positive number, since the loop
        // ends only when a frame reaches the end of the input.
        for (double n = std::floor(startBeats / step) + 1.0;; n += 1.0)
        {
            // Events begin on whole frames, hence the rounding up: a boundary at 909.28 falls on
            // frame 910. The 1e-6 keeps a boundary that is a whole frame, but computes as slightly
            // more, from moving one frame later.
            const double frame = std::ceil((n * step - startBeats) / beatsPerSample() - 1e-6);
            if (frame >= static_cast<double>(inL.size()))
                return frames;
            frames.push_back(static_cast<std::size_t>(frame));
        }
    }
};

// What one event plays: piece is the length of the repeated stretch in input frames, speed the
// input frames advanced per output frame, and reverse reads the stretch from its end.
struct Shape
{
    double piece;
    double speed;
    bool reverse;
};

// Largest distance between the run's output over one event and the piece
// that shape describes, recorded just before the event started. The first
// frames are skipped while the gate opens, and the last one, where it
// already aims at closing.
double shapeError(const GlitchRun& run, std::size_t start, std::size_t end, const Shape& s)
{
    // An event of 401 frames or fewer leaves nothing to compare and yields an error of 0, so
    // callers need longer steps.
    constexpr std::size_t gateSettle = 400;
    // Two milliseconds, or 96 frames at 48 kHz, for the fade at each edge of a piece.
    const double fade = 0.002 * run.rate;
    double worst = 0.0;
    for (std::size_t t = start + gateSettle; t + 1 < end; ++t)
    {
        // Offset inside the piece, wrapped at its end: with a piece of 6000 at normal speed, frame
        // 6400 of the event is back at 400. Half speed gives fractional offsets, which readAt()
        // interpolates.
        double q = std::fmod(static_cast<double>(t - start) * s.speed, s.piece);
        if (s.reverse)
            q = s.piece - 1.0 - q;
        // The distance to the nearer edge sets the level: 48 frames in at 48 kHz gives 0.5, and
        // from 96 frames on the piece plays in full.
        const double e = std::clamp(std::min(q, s.piece - 1.0 - q) / fade, 0.0, 1.0);
        // The piece ends right where the event begins: for start 24000 and piece 12000, offset 400
        // reads input frame 12400.
        const double position = static_cast<double>(start) - s.piece + q;
        worst = std::max(worst, std::abs(run.outL[t] - fxtest::readAt(run.inL, position) * e));
        worst = std::max(worst, std::abs(run.outR[t] - fxtest::readAt(run.inR, position) * e));
    }
    return worst;
}

} // namespace

// The comparison is exact, so a bypass that is off by a rounding error fails. The odds of an event
// are set to 1, which leaves the changed parameter as the thing that holds the effect back.
TEST(Glitch, PassesTheMixBitForBitWhenItCannotRun)
{
    struct Case
    {
        const char* name;
        void (*change)(zarvo::GlitchParams&);
    } cases[] = {
        {"switched off", [](zarvo::GlitchParams& p) { p.on = false; }},
        {"transport stopped", [](zarvo::GlitchParams& p) { p.running = false; }},
        {"no tempo", [](zarvo::GlitchParams& p) { p.tempo = 0.0; }},
        {"tempo not a number",
         [](zarvo::GlitchParams& p) { p.tempo = std::numeric_limits<double>::quiet_NaN(); }},
        {"position infinite",
         [](zarvo::GlitchParams& p) { p.positionBeats = std::numeric_limits<double>::infinity(); }},
        {"mix at zero", [](zarvo::GlitchParams& p) { p.mix = 0.0f; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GlitchRun run;
        run.useNoise(60000);
        run.params.probability = 1.0f;
        run.params.stutter = run.params.reverse = run.params.pitch = 0.5f;
        c.change(run.params);
        // process() overwrites positionBeats for each block, so the infinite position reaches the
        // glitch only by way of startBeats.
        run.startBeats = run.params.positionBeats;
        run.run();
        EXPECT_EQ(run.outL, run.inL);
        EXPECT_EQ(run.outR, run.inR);
    }
}

TEST(Glitch, StoppedTransportRecordsNothing)
{
    GlitchRun run;
    run.params.probability = 1.0f;
    run.params.division = divEighth;
    run.params.length = divEighth;
    run.params.running = false;
    run.useNoise(48000); // loud material while stopped
    run.run();
    EXPECT_EQ(run.glitch.eventsStarted(), 0u);

    // Once running on silence, every event replays the ring: it must still be empty.
    run.params.running = true;
    run.inL.assign(48000, 0.0f);
    run.inR.assign(48000, 0.0f);
    // There is no prepare() in between, so anything recorded while stopped would be replayed here.
    // The 48000 frames hold steps at 0, 12000, 24000 and 36000, hence at least four events.
    run.process();
    EXPECT_GE(run.glitch.eventsStarted(), 4u);
    EXPECT_EQ(run.outL, run.inL);
    EXPECT_EQ(run.outR, run.inR);
}

TEST(Glitch, EventsStartOnTheFirstFrameOfEachGridStep)
{
    struct Case
    {
        double tempo, rate;
        int division;
        double startBeats;
    } cases[] = {
        {120.0, 48000.0, divEighth, 0.0},
        {97.0, 44100.0, 6 /* 1/8T */, 3.3},
        {174.0, 96000.0, divSixteenthTriplet, 1.0},
        {61.5, 48000.0, divQuarterDotted, -0.75}, // pre-roll: the run starts in step -1
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tempo << " BPM, division " << c.division);
        GlitchRun run;
        run.rate = c.rate;
        run.block = 1;
        run.startBeats = c.startBeats;
        run.params.tempo = c.tempo;
        run.params.division = c.division;
        run.params.probability = 1.0f;
        run.params.stutter = run.params.reverse = run.params.pitch = 0.5f;
        const double step = zarvo::divisionBeats(c.division);
        // From a start on the grid this covers the step at frame 0 and five more, and ends
        // half-way through a step, where rounding cannot add or drop one.
        run.useNoise(static_cast<std::size_t>(5.5 * step / run.beatsPerSample()));
        run.run();

        auto expected = run.gridFrames();
        // The first step the glitch sees is new to it, unless it is the step before beat 0.
        if (std::floor(c.startBeats / step) != -1.0)
            expected.insert(expected.begin(), 0);
        EXPECT_EQ(run.eventFrames, expected);
    }
}

TEST(Glitch, EventsReplayTheRecentPieceInTheirDrawnShape)
{
    constexpr double rate = 48000.0;
    constexpr double eighth = 12000.0; // frames at 120 BPM
    struct Case
    {
        const char* name;
        double tempo;
        int length;
        float stutter, reverse, pitch;
        std::vector<Shape> shapes; // every one of them must turn up
    } cases[] = {
        {"forward repeat", 120.0, divEighth, 0, 0, 0, {{eighth, 1.0, false}}},
        {"reverse", 120.0, divEighth, 0, 1, 0, {{eighth, 1.0, true}}},
        {"stutter",
         120.0,
         divEighth,
         1,
         0,
         0,
         {{eighth / 2, 1.0, false}, {eighth / 4, 1.0, false}, {eighth / 8, 1.0, false}}},
        {"double and half speed", 120.0, divEighth, 0, 0, 1, {{eighth, 2.0, false}, {eighth, 0.5, false}}},
        {"reversed stutter of a sixteenth",
         120.0,
         divSixteenth,
         1,
         1,
         0,
         {{eighth / 4, 1.0, true}, {eighth / 8, 1.0, true}, {eighth / 16, 1.0, true}}},
        // 1/64 at 4000 BPM is 45 frames: pieces never get shorter than 64.
        {"shortest piece", 4000.0, divSixtyFourth, 0, 0, 0, {{64.0, 1.0, false}}},
        {"shortest stutter", 4000.0, divSixtyFourth, 1, 0, 0, {{64.0, 1.0, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GlitchRun run;
        run.rate = rate;
        run.params.tempo = c.tempo;
        // At 4000 BPM a quarter lasts 720 frames, which leaves 319 to compare once the gate has
        // settled. An eighth would last 360, and shapeError() would return 0 for any shape.
        run.params.division = c.tempo > 1000.0 ? 10 /* 1/4 */ : divEighth;
        run.params.length = c.length;
        run.params.probability = 1.0f;
        run.params.stutter = c.stutter;
        run.params.reverse = c.reverse;
        run.params.pitch = c.pitch;
        const double stepFrames = zarvo::divisionBeats(run.params.division) / run.beatsPerSample();
        // Twenty-six steps give 24 events to compare: the one at frame 0 replays the silence
        // before the input, and the last has no later grid frame to mark its end.
        run.useNoise(static_cast<std::size_t>(26 * stepFrames));
        run.run();

        const auto grid = run.gridFrames();
        std::set<std::size_t> seen;
        for (std::size_t e = 0; e + 1 < grid.size(); ++e)
        {
            // Each event is credited to the shape that fits it best, and that fit must also be
            // close in itself, so a shape missing from the list fails.
            double best = 1e9;
            std::size_t bestShape = 0;
            for (std::size_t s = 0; s < c.shapes.size(); ++s)
            {
                const double err = shapeError(run, grid[e], grid[e + 1], c.shapes[s]);
                if (err < best)
                {
                    best = err;
                    bestShape = s;
                }
            }
            EXPECT_LT(best, 2e-3) << "event at frame " << grid[e];
            seen.insert(bestShape);
        }
        // Without this count, a stutter that always halved the piece would pass.
        EXPECT_EQ(seen.size(), c.shapes.size());
    }
}

TEST(Glitch, EventsFollowTheGeneratorDrawByDraw)
{
    // The generator the glitch is specified with, and its draws in their order per grid step:
    // start?, shorten?, [shortening], reverse?, speed change?, [which speed], one spare.
    std::uint32_t state = pm::Glitch::defaultSeed;
    // A 32-bit xorshift, whose state must not be zero or it would stay zero.
    auto next = [&state]
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // The top 24 bits give values from 0 up to, but not including, 1, so odds of 1 always hold and
    // odds of 0 never do.
    auto unit = [&next] { return static_cast<double>(next() >> 8) * (1.0 / 16777216.0); };

    GlitchRun run;
    run.params.division = divEighth;
    run.params.length = divEighth;
    run.params.probability = 0.6f;
    run.params.stutter = 0.5f;
    run.params.reverse = 0.5f;
    run.params.pitch = 0.5f;
    run.useNoise(30 * 12000);
    run.run();

    const double piece = 12000.0;
    // The step at frame 0 takes draws as well, so it has to be counted for the later ones to line
    // up.
    std::vector<std::size_t> steps = {0};
    const auto grid = run.gridFrames();
    steps.insert(steps.end(), grid.begin(), grid.end());
    int events = 0, quiet = 0;
    for (std::size_t n = 0; n + 1 < steps.size(); ++n)
    {
        SCOPED_TRACE(testing::Message() << "step at frame " << steps[n]);
        // A quiet step uses up this one draw and no more, so where the next step begins in the
        // sequence depends on the outcome here.
        if (unit() >= run.params.probability)
        {
            // No event: once the gate has closed the mix passes.
            for (std::size_t t = steps[n] + 400; t < steps[n + 1]; ++t)
                ASSERT_NEAR(run.outL[t], run.inL[t], 2e-3f) << t;
            ++quiet;
            continue;
        }
        Shape shape{piece, 1.0, false};
        // The divisor is drawn only when the piece is shortened. A remainder of 0, 1 or 2 turns
        // 12000 into 6000, 3000 or 1500.
        if (unit() < run.params.stutter)
            shape.piece = std::max(piece / std::ldexp(1.0, 1 + static_cast<int>(next() % 3u)), 64.0);
        shape.reverse = unit() < run.params.reverse;
        if (unit() < run.params.pitch)
            shape.speed = unit() < 0.5 ? 2.0 : 0.5;
        // The spare draw must be used up too, otherwise the next step would read its start
        // decision one value early.
        next();
        if (n > 0) // the first event replays the silence from before the start
        {
            EXPECT_LT(shapeError(run, steps[n], steps[n + 1], shape), 2e-3);
        }
        ++events;
    }
    EXPECT_GT(events, 8);
    EXPECT_GT(quiet, 4);
}

TEST(Glitch, APieceIsNotMistakenForItsNeighbours)
{
    // The shape check above must tell a forward piece from a reversed or shifted one.
    GlitchRun run;
    run.params.division = divEighth;
    run.params.length = divEighth;
    run.params.probability = 1.0f;
    run.params.stutter = run.params.reverse = run.params.pitch = 0.0f;
    run.useNoise(5 * 12000);
    run.run();
    EXPECT_LT(shapeError(run, 24000, 36000, {12000.0, 1.0, false}), 2e-3);
    EXPECT_GT(shapeError(run, 24000, 36000, {12000.0, 1.0, true}), 0.1);
    // One frame more moves the start of the piece from 12000 to 11999. Neighbouring noise samples
    // are unrelated, so even this slip gives a large error.
    EXPECT_GT(shapeError(run, 24000, 36000, {12001.0, 1.0, false}), 0.1);
    EXPECT_GT(shapeError(run, 24000, 36000, {6000.0, 1.0, false}), 0.1);
}

TEST(Glitch, EdgeFadeKeepsEveryStepWithinTheSignalsOwn)
{
    struct Case
    {
        double rate;
        int length;
    } cases[] = {{48000.0, divSixteenth}, {44100.0, divSixteenthTriplet}, {96000.0, divEighth}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        GlitchRun run;
        run.rate = c.rate;
        run.params.division = divEighth;
        run.params.length = c.length;
        run.params.probability = 0.6f;
        run.params.stutter = 0.5f;
        run.params.reverse = 0.5f;
        // Double speed would turn 1 kHz into 2 kHz, whose steps are about twice as large and would
        // break the bound below.
        run.params.pitch = 0.0f;
        // 1 kHz does not fit a whole number of periods into the pieces, so every loop point is a cut.
        const auto frames = static_cast<std::size_t>(4.0 * c.rate);
        run.inL = fxtest::sine(frames, 1000.0, c.rate, 0.8f);
        run.inR = fxtest::sine(frames, 1000.0, c.rate, 0.8f, 1.0);
        run.run();
        ASSERT_GT(run.glitch.eventsStarted(), 8u);
        EXPECT_NE(run.outL, run.inL);
        // A 2 ms fade at 48 kHz moves a level of 0.8 by at most 0.0083 per frame, against about
        // 0.105 for the sine itself, so a tenth of headroom covers it.
        EXPECT_LE(fxtest::largestStep(run.outL), 1.1f * fxtest::largestStep(run.inL));
        EXPECT_LE(fxtest::largestStep(run.outR), 1.1f * fxtest::largestStep(run.inR));
    }
}

TEST(Glitch, AnEventPlaysTheWholeFramesOfAStepAndItsLastFrameAimsTheGateShut)
{
    struct Case
    {
        double tempo, rate;
        int division;
        std::size_t stepFrames; // the integer part of the step's length in frames
    } cases[] = {{120.0, 48000.0, divEighth, 12000}, {97.0, 44100.0, 6 /* 1/8T */, 9092}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tempo);
        GlitchRun run;
        run.rate = c.rate;
        run.params.tempo = c.tempo;
        run.params.division = c.division;
        run.params.probability = 1.0f;
        // Stops one frame short of the step's whole frames, so the event must still be running. A
        // step of 9092.78 frames counts as 9092.
        run.useNoise(c.stepFrames - 1);
        run.run();
        ASSERT_TRUE(run.glitch.eventActive());
        const float openGate = run.glitch.gateLevel();

        // Moves the transport to the very next frame, so the single frame rendered now continues
        // the same step.
        run.startBeats = static_cast<double>(c.stepFrames - 1) * run.beatsPerSample();
        run.useNoise(1);
        run.process();
        EXPECT_FALSE(run.glitch.eventActive());
        EXPECT_LT(run.glitch.gateLevel(), openGate);
    }
}

TEST(Glitch, ANewStepWithoutAnEventEndsTheRunningOneAndTheMixReturns)
{
    GlitchRun run;
    run.params.division = divEighth;
    run.params.probability = 1.0f;
    run.useNoise(18000); // the second event is half-way through
    run.run();
    ASSERT_TRUE(run.glitch.eventActive());

    // The host loops back to beat 0: a new step, and this time no event.
    run.params.probability = 0.0f;
    run.startBeats = 0.0;
    // 6000 frames stay inside step 0, so the start decision is made once. Fresh seeds keep the new
    // input apart from what the old event was replaying.
    run.inL = fxtest::noise(6000, 0.5f, 5);
    run.inR = fxtest::noise(6000, 0.5f, 6);
    run.process();
    EXPECT_FALSE(run.glitch.eventActive());
    float fadingBack = 0.0f;
    for (std::size_t t = 0; t < 50; ++t)
        fadingBack += std::abs(run.outL[t] - run.inL[t]);
    EXPECT_GT(fadingBack, 1.0f); // the gate closes over a few hundred frames
    for (std::size_t t = 1200; t < run.inL.size(); ++t)
        ASSERT_NEAR(run.outL[t], run.inL[t], 1e-6f) << t;
}

TEST(Glitch, OutputDoesNotDependOnBlockSizeAndRepeatsAfterReset)
{
    std::vector<float> reference;
    // The first size sets the reference. 37 puts block edges at odd places within a step, and 1
    // makes every frame an edge.
    for (int block : {1024, 256, 37, 1})
    {
        SCOPED_TRACE(block);
        GlitchRun run;
        run.block = block;
        run.params.tempo = 133.0;
        run.startBeats = 0.37;
        run.params.probability = 0.7f;
        run.params.stutter = run.params.reverse = run.params.pitch = 0.5f;
        run.params.mix = 0.8f;
        run.useNoise(80000);
        run.run();
        if (reference.empty())
        {
            reference = run.outL;
            // The same instance, reset, plays the same events again.
            run.glitch.reset();
            const auto first = run.outL;
            run.process();
            EXPECT_EQ(run.outL, first);
        }
        EXPECT_EQ(run.outL, reference);
    }
}

TEST(Glitch, RingHoldsEightSecondsAtEveryRate)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        pm::Glitch g;
        g.prepare(rate, 512);
        // For example 352800 frames at 44.1 kHz.
        EXPECT_EQ(g.ringLength(), static_cast<std::size_t>(8.0 * rate));
    }
}
