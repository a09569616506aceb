#include "processor/engine/Engine.h"

namespace zv
{

// Hook points of the grain cloud and the repeat generator. Until those land a
// hit queues no repeats and a grain cloud adds nothing: a voice with a grain
// amount ends with its direct playback.

void Engine::runRepeatGenerator(const Trigger&) noexcept {}

GrainFrame Engine::renderGrains(Voice&, bool directFinished) noexcept
{
    GrainFrame silent;
    silent.endsVoice = directFinished;
    return silent;
}

} // namespace zv
