#pragma once
#include "processor/engine/Engine.h"
#include "processor/interchange/midi/SmfWriter.h"
#include <array>
#include <vector>

namespace zarvo
{

// What an offline render played, for --export-midi: every pad strike,
// sequencer step, break slice, repeat and chromatic note as the engine
// dispatches it. The engine's side only fills a fixed ring; the render takes
// the notes out between blocks.
class PlayedNotes : public zv::StartListener
{
public:
    static constexpr int capacity = 8192;

    void started(const zv::Trigger& t) noexcept override;
    // Moves the notes heard so far into notes, times counted from the clock
    // origin at the given tempo; each lasts lengthBeats.
    void drain(std::vector<DrumNote>& notes, std::int64_t origin, double sampleRate, double bpm,
               double lengthBeats);
    int lost() const noexcept { return dropped; }

private:
    struct Entry
    {
        std::int64_t time;
        int note;
        float velocity;
    };
    std::array<Entry, capacity> ring{};
    int count = 0;
    int dropped = 0; // a render that took more than capacity starts between two blocks
};

} // namespace zarvo
