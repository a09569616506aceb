/*
 * Checks the sounds themselves, after decoding them with the same loader class that builds
 * velocity sets. The suite writes the library once into a temporary folder, and each test then
 * reads from it through load. General limits on level, offset and length come first, then pitch or
 * brightness by drum role, then the order of the velocity layers, and last the tempo and accents
 * of the break. The measurements are deliberately rough, so the limits are ranges and not exact
 * values.
 */
#include "processor/library/BuiltInSounds.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/library/FactoryKitFiles.h"
#include "processor/samples/Family.h"
#include "processor/samples/RoleFromName.h"
#include "processor/samples/SampleLoader.h"
#include "tests/library/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace
{
constexpr double libraryRate = 48000.0;

// Converts a linear gain to decibels: 1.0 gives 0 and 0.5 gives about -6. A gain of zero gives
// minus infinity, which fails the lower limits below.
double dbOf(double gain)
{
    return 20.0 * std::log10(gain);
}

// A Drumforge member's velocity letter, or 0 for any other name.
char letterOf(const juce::String& name)
{
    juce::StringArray tokens;
    tokens.addTokens(name, "-", "");
    // The letter is the token before the last, so "Snare-Hard-B-2" gives 'B', while "Kick Hard" is
    // a single token and gives 0. The size is tested first, because the index would be negative
    // for a name with one token.
    if (tokens.size() < 3 || tokens[tokens.size() - 2].length() != 1)
        return 0;
    return static_cast<char>(tokens[tokens.size() - 2][0]);
}

// The frequency a signal's zero crossings suggest over [from, to) frames: a rough pitch for
// tonal sounds, a rough brightness for noisy ones.
double crossingHz(const zv::Sample& s, int from, int to)
{
    int crossings = 0;
    // Starts at 1 at the earliest, because each frame is compared with the one before it.
    for (int i = std::max(from, 1); i < to; ++i)
        if ((s.left[static_cast<size_t>(i)] >= 0.0f) != (s.left[static_cast<size_t>(i - 1)] >= 0.0f))
            ++crossings;
    // A cycle crosses zero twice, hence the 2: 100 crossings in 48000 frames at 48 kHz give 50 Hz.
    // The max keeps an empty range from dividing by zero.
    return crossings * s.sampleRate / (2.0 * std::max(1, to - from));
}

// Energy of the fast changes against the signal's level, over the first frames.
double brightnessOf(const zv::Sample& s, int frames)
{
    double change = 0.0, level = 0.0;
    for (int i = 1; i < std::min(frames, s.numFrames()); ++i)
    {
        change += std::abs(s.left[static_cast<size_t>(i)] - s.left[static_cast<size_t>(i - 1)]);
        level += std::abs(s.left[static_cast<size_t>(i)]);
    }
    // Dividing by the level cancels the gain, so a loud layer does not count as brighter merely
    // for being loud. Samples alternating between 1 and -1 give 2, and a constant signal gives 0.
    // The small floor covers silence.
    return change / std::max(level, 1e-9);
}

// The whole library, written once into a temporary folder for every test of the suite.
struct BuiltInSounds : ::testing::Test
{
    static void SetUpTestSuite()
    {
        folder = std::make_unique<librarytest::TemporaryFolder>();
        // The redirect ends with this function, but library keeps the full path, so the tests can
        // go on reading the files.
        librarytest::AppFolderVariable variable(folder->folder().getFullPathName());
        written = zarvo::ensureBuiltInLibrary();
        library = zarvo::builtInLibraryFolder();
    }

    static void TearDownTestSuite() { folder.reset(); }

    // The result of the suite's setup is checked here, so that a failed write stops each test
    // before it tries to load anything.
    void SetUp() override { ASSERT_TRUE(written); }

    std::shared_ptr<zv::Sample> load(const juce::String& relativePath)
    {
        return loader.load(library.getChildFile(relativePath));
    }

    zarvo::SampleLoader loader;

    static inline std::unique_ptr<librarytest::TemporaryFolder> folder;
    static inline juce::File library;
    static inline bool written = false;
};
} // namespace

TEST_F(BuiltInSounds, EverySoundDecodesFiniteLevelledWithoutOffsetAndFadesOut)
{
    for (const auto& sound : zarvo::builtInSounds())
    {
        SCOPED_TRACE(sound.path.toStdString());
        const auto s = load(sound.path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sampleRate, libraryRate);
        ASSERT_GT(s->numFrames(), 0);

        // The mean of the samples is the constant offset, which may not reach a thousandth of full
        // scale.
        double sum = 0.0;
        for (const float v : s->left)
        {
            ASSERT_TRUE(std::isfinite(v));
            sum += v;
        }
        EXPECT_LT(std::abs(sum / s->numFrames()), 1e-3) << "offset";
        EXPECT_LT(std::abs(s->left.back()), 1e-3) << "ends in a click";

        const double peakDb = dbOf(s->peak);
        const char letter = letterOf(s->name);
        // Layer C and names without a letter take the other branch, which expects a peak from -3
        // to 0 dB, a gain of about 0.71 to 1. The two softer layers must lie between about 0.25
        // and 0.71.
        if (letter == 'A' || letter == 'B')
        {
            // The softer velocity layers are quieter on purpose.
            EXPECT_LT(peakDb, -3.0);
            EXPECT_GT(peakDb, -12.0);
        }
        else
        {
            EXPECT_LE(peakDb, 0.0);
            EXPECT_GE(peakDb, -3.0);
        }
    }
}

TEST_F(BuiltInSounds, LengthsAndCharacterSuitEachRole)
{
    for (const auto& sound : zarvo::builtInSounds())
    {
        SCOPED_TRACE(sound.path.toStdString());
        const auto s = load(sound.path);
        ASSERT_NE(s, nullptr);
        const double seconds = s->numFrames() / s->sampleRate;
        // The break lasts five seconds (two bars of four beats at 96 BPM), so the general limit of
        // 2.5 seconds cannot apply to it.
        if (sound.path == zarvo::factoryKitBreak(10))
            continue;
        EXPECT_LE(seconds, 2.5);

        // Pitch or brightness of the body, past the attack.
        const double hz = crossingHz(*s, s->numFrames() / 10, s->numFrames() / 3);
        // The role is taken from the name alone, so a sound whose name suggests the wrong drum
        // fails here too. For a one-second sound, hz was measured from frame 4800 to frame 16000.
        switch (zarvo::roleFromName(s->name, false))
        {
        case zarvo::Role::Kick:
            EXPECT_GE(seconds, 0.4);
            EXPECT_LE(seconds, 1.2);
            EXPECT_GT(hz, 30.0);
            EXPECT_LT(hz, 120.0) << "a kick's body is a low sine";
            break;
        case zarvo::Role::HatClosed:
        case zarvo::Role::HatOpen:
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 0.6);
            EXPECT_GT(hz, 4000.0) << "hats are bright";
            break;
        case zarvo::Role::Cymbal:
            EXPECT_GT(seconds, 0.8);
            EXPECT_GT(hz, 1500.0);
            break;
        case zarvo::Role::Tom:
            EXPECT_GT(hz, 50.0);
            EXPECT_LT(hz, 400.0) << "toms are tuned drums";
            break;
        case zarvo::Role::Snare:
        case zarvo::Role::Clap:
            EXPECT_LE(seconds, 0.7);
            EXPECT_GT(hz, 500.0);
            break;
        case zarvo::Role::Rim:
            EXPECT_LE(seconds, 0.3);
            break;
        // These roles vary too much for a common pitch, so only the general length limit holds.
        // With no default label, compilers can warn when a new role is left out.
        case zarvo::Role::Perc:
        case zarvo::Role::Fx:
        case zarvo::Role::Bass:
        case zarvo::Role::None:
            break;
        }
    }
}

TEST_F(BuiltInSounds, DrumforgeFamiliesHaveThreeVelocityLayersOfRoundRobins)
{
    for (const int kit : {5, 6})
        for (const auto& pad : zarvo::factoryKitPads(kit))
            for (const char* file : {pad.family ? pad.file : nullptr, pad.layer2})
            {
                // A pad without a family gives null in the first place, and one without a second
                // layer gives null in the second.
                if (file == nullptr)
                    continue;
                SCOPED_TRACE(file);
                // One file is enough to find its whole family, with all letters and round robins.
                const auto siblings = zarvo::siblingsOf(library.getChildFile(file));

                std::map<char, std::vector<std::shared_ptr<zv::Sample>>> byLetter;
                for (const auto& sibling : siblings)
                {
                    auto s = loader.load(sibling);
                    ASSERT_NE(s, nullptr);
                    byLetter[letterOf(s->name)].push_back(s);
                }
                // Three different keys with 'A' first and 'C' last leave only 'B' for the middle.
                // The map is sorted, so the loop below goes from the softest layer to the hardest.
                ASSERT_EQ(byLetter.size(), 3u);
                ASSERT_EQ(byLetter.begin()->first, 'A');
                ASSERT_EQ(byLetter.rbegin()->first, 'C');

                // Starting values low enough for layer A to pass, since it has no softer layer to
                // be compared with.
                double lastLoudness = -200.0, lastBrightness = 0.0;
                for (const auto& [letter, robins] : byLetter)
                {
                    ASSERT_GE(robins.size(), 2u) << letter;
                    double loudness = 0.0, brightness = 0.0;
                    for (const auto& s : robins)
                    {
                        loudness += s->loudnessDb / static_cast<double>(robins.size());
                        // The first 4800 frames are a tenth of a second at 48 kHz, so this
                        // compares the attacks and not the tails.
                        brightness += brightnessOf(*s, 4800) / static_cast<double>(robins.size());
                    }
                    EXPECT_GT(loudness, lastLoudness + 2.0) << "layer " << letter << " is louder";
                    EXPECT_GT(brightness, lastBrightness) << "layer " << letter << " is brighter";
                    lastLoudness = loudness;
                    lastBrightness = brightness;

                    // Round robins are the same hit played again: close (the noise of a snare's
                    // wires moves its attack by a decibel or so), never identical.
                    const auto& a = *robins[0];
                    const auto& b = *robins[1];
                    EXPECT_NEAR(a.loudnessDb, b.loudnessDb, 1.5);
                    // A different length already counts as a difference. It also skips the loop,
                    // which would otherwise read past the end of b when b is the shorter one.
                    bool differ = a.numFrames() != b.numFrames();
                    for (int i = 0; !differ && i < a.numFrames(); ++i)
                        differ =
                            std::abs(a.left[static_cast<size_t>(i)] - b.left[static_cast<size_t>(i)]) > 1e-3f;
                    EXPECT_TRUE(differ) << "round robins of " << letter << " are copies";
                }

                // The loader makes one layer per letter, quietest first.
                juce::StringArray paths;
                for (const auto& sibling : siblings)
                    paths.add(sibling.getFullPathName());
                const auto set = loader.buildSet(paths);
                ASSERT_EQ(set->layers.size(), 3u);
                EXPECT_TRUE(set->layers[0].key.endsWith("-A"));
                EXPECT_TRUE(set->layers[2].key.endsWith("-C"));
            }
}

TEST_F(BuiltInSounds, TheBreakIsTwoBarsAtNinetySix)
{
    const auto s = load(zarvo::factoryKitBreak(10));
    ASSERT_NE(s, nullptr);
    const double seconds = s->numFrames() / s->sampleRate;

    // The break player's estimate: the first bar count whose tempo lies in [70, 140).
    int bars = 0;
    // A bar is 240 beat-seconds (4 beats times 60), so over 5 seconds one bar would mean 48 BPM,
    // which is too slow, and two bars mean 96, which is accepted. The range spans one doubling, so
    // two neighbouring candidates cannot both fit.
    for (const int candidate : {1, 2, 4, 8})
    {
        const double bpm = 240.0 * candidate / seconds;
        if (bpm >= 70.0 && bpm < 140.0)
        {
            bars = candidate;
            break;
        }
    }
    EXPECT_EQ(bars, 2);
    EXPECT_NEAR(bars * 240.0 / seconds, 96.0, 0.01);
}

TEST_F(BuiltInSounds, TheBreakHitsHardOnTheBackbeat)
{
    const auto s = load(zarvo::factoryKitBreak(10));
    ASSERT_NE(s, nullptr);
    // At 48 kHz this is 7500 frames.
    const double sixteenth = s->sampleRate * 60.0 / 96.0 / 4.0;

    // Level just after a sixteenth: the snares on 2 and 4 stand far above the hats between.
    auto levelAt = [&](int step)
    {
        const auto from = static_cast<int>(step * sixteenth);
        double sum = 0.0;
        // Sums the squares over 30 ms, 1440 frames at 48 kHz, so the result is an energy. The
        // factor of 4 below is therefore about 6 dB.
        for (int i = from; i < from + static_cast<int>(0.03 * s->sampleRate); ++i)
            sum += s->left[static_cast<size_t>(i)] * s->left[static_cast<size_t>(i)];
        return sum;
    };
    // Steps count from 0 with 16 to the bar: 4 and 12 are beats 2 and 4 of the first bar, 20 and
    // 28 those of the second. Two steps later is half a beat on.
    for (const int backbeat : {4, 12, 20, 28})
        EXPECT_GT(levelAt(backbeat), 4.0 * levelAt(backbeat + 2)) << "step " << backbeat;
}
