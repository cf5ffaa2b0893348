#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine::testing {

/// A routine that waits `frames` frames, then runs `action`.
inline Routine afterFrames(int frames, std::function<void()> action) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    action();
}

/// A routine that counts every frame it is resumed in.
inline Routine countFrames(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

}  // namespace engine::testing
