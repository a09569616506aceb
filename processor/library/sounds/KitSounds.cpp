/*
 * Holds the shared helpers that need more than one renderer call: an entry for a reversed metal
 * sound and a mode list scaled from one decay time.
 */
#include "processor/library/sounds/KitSounds.h"

namespace zarvo::sounds
{

namespace
{
constexpr double swellFadeSeconds = 0.004;
} // namespace

void addReversed(SoundTable& table, const juce::String& folder, const char* name,
                 const synth::MetalVoicing& voicing)
{
    table.push_back({folder + "/" + name, [voicing](uint32_t seed)
                     {
                         // Reversal comes before finish, so the peak level and the 4 ms fade are
                         // applied to the audio in the order it is played.
                         auto audio = synth::renderMetal(voicing, seed);
                         synth::reverseAudio(audio);
                         synth::finish(audio, synth::standardPeakDb, swellFadeSeconds);
                         return audio;
                     }});
}

std::vector<synth::Mode> bellModes(double decaySeconds)
{
    // Higher modes get shorter decays: 2.0 s gives 2.0, 1.4, 1.0, 0.5 and 0.24 s.
    return {{1.0, 1.0, decaySeconds},
            {2.0, 0.45, decaySeconds * 0.7},
            {2.76, 0.5, decaySeconds * 0.5},
            {5.4, 0.25, decaySeconds * 0.25},
            {8.93, 0.12, decaySeconds * 0.12}};
}

} // namespace zarvo::sounds
