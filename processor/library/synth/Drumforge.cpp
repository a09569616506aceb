/*
 * Turns one base voicing into velocity layers and round robins without touching the caller's copy.
 * Each renderer maps velocity and robin to table rows, scales a copy of the voicing by them,
 * renders it and then sets the level with scaleTo(). That last step is needed because renderKick()
 * ends at one fixed peak, so a softer voicing alone would not be quieter.
 */
#include "processor/library/synth/Drumforge.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zarvo::synth
{

namespace
{
// Peak of each velocity layer; the hardest sits where every other built-in sound does.
constexpr std::array<double, drumforgeVelocities> layerPeakDb{-9.0, -4.5, standardPeakDb};
constexpr std::array<double, drumforgeVelocities> layerBrightness{0.45, 0.7, 1.0};
constexpr std::array<double, drumforgeVelocities> layerDrive{0.6, 0.8, 1.0};
// Round robins: small offsets in pitch, decay and level, like the same drum hit again.
constexpr std::array<double, 3> robinPitch{0.0, 0.006, -0.005};
constexpr std::array<double, 3> robinDecay{1.0, 0.96, 1.04};
constexpr std::array<double, 3> robinLevelDb{0.0, -0.3, -0.15};

size_t layerOf(int velocity)
{
    return static_cast<size_t>(std::clamp(velocity, 0, drumforgeVelocities - 1));
}

size_t robinOf(int roundRobin)
{
    // Negative robins count as 0 and larger ones wrap round: 4 becomes 1.
    return static_cast<size_t>(std::max(roundRobin, 0)) % robinPitch.size();
}

void scaleTo(Audio& audio, size_t layer, size_t robin)
{
    // Expects audio that already peaks at standardPeakDb. For the softest layer and robin 1 the
    // gain is -9 - 0.3 + 1 = -8.3 dB, about 0.385.
    const double gain = std::pow(10.0, (layerPeakDb[layer] + robinLevelDb[robin] - standardPeakDb) / 20.0);
    for (auto& v : audio)
        v = static_cast<float>(v * gain);
}
} // namespace

char drumforgeLetter(int velocity) noexcept
{
    return static_cast<char>('A' + std::clamp(velocity, 0, drumforgeVelocities - 1));
}

Audio renderDrumforgeKick(const KickVoicing& base, int velocity, int roundRobin, uint32_t seed)
{
    const auto layer = layerOf(velocity);
    const auto robin = robinOf(roundRobin);
    const double bright = layerBrightness[layer];

    auto voicing = base;
    voicing.pitchHz *= 1.0 + robinPitch[robin];
    // At the softest layer the first factor is 0.8 + 0.2 * 0.45 = 0.89, so 170 Hz becomes 151.3 Hz
    // with robin 0.
    voicing.startHz *= (0.8 + 0.2 * bright) * (1.0 + robinPitch[robin]);
    voicing.decaySeconds *= robinDecay[robin];
    voicing.click *= bright * bright;
    voicing.brightHz *= bright;
    voicing.drive *= layerDrive[layer];

    // The seed goes through unchanged, so robins get different noise only if the caller varies it.
    auto audio = renderKick(voicing, seed);
    scaleTo(audio, layer, robin);
    return audio;
}

Audio renderDrumforgeSnare(const SnareVoicing& base, int velocity, int roundRobin, uint32_t seed)
{
    const auto layer = layerOf(velocity);
    const auto robin = robinOf(roundRobin);
    const double bright = layerBrightness[layer];

    auto voicing = base;
    voicing.toneHz *= 1.0 + robinPitch[robin];
    voicing.noiseDecaySeconds *= robinDecay[robin] * (0.8 + 0.2 * bright);
    voicing.noiseHz *= 0.6 + 0.4 * bright;
    // Squaring makes the snap fall off faster than the filters: 0.45 becomes about 0.2, while
    // noiseHz keeps 0.78 of its value.
    voicing.snap *= bright * bright;
    voicing.brightHz *= 0.5 + 0.5 * bright;
    voicing.drive *= layerDrive[layer];

    auto audio = renderSnare(voicing, seed);
    scaleTo(audio, layer, robin);
    return audio;
}

} // namespace zarvo::synth
