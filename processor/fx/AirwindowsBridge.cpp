/*
 * Gives both scratch channels the same length, which lets capacity() read just the left one.
 */
#include "processor/fx/AirwindowsBridge.h"
#include <cstddef>

namespace zarvo
{

void AirwindowsBridge::prepare(int maxBlock)
{
    const auto frames = static_cast<std::size_t>(maxBlock > 0 ? maxBlock : 0);
    scratchLeft.assign(frames, 0.0);
    scratchRight.assign(frames, 0.0);
}

} // namespace zarvo
