#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine::testing {

/// A routine that waits `frames` frames, then runs `action`.
Routine afterFrames(int frames, std::function<void()> action);

/// A routine that counts every frame it is resumed in.
Routine countFrames(int* ticks);

}  // namespace engine::testing
