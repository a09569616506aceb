#include "processor/engine/Engine.h"

namespace zv
{

void Engine::renderVoices(int, int) noexcept {}

} // namespace zv
