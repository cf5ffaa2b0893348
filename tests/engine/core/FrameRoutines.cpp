/*
 * Coroutine bodies that suspend on NextFrame before they run an action or add to a counter.
 */
#include "FrameRoutines.h"

namespace engine::testing {

Routine afterFrames(int frames, std::function<void()> action) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    action();
}

Routine countFrames(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

}  // namespace engine::testing
