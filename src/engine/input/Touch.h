#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Where a finger is in its life during the current frame.
enum class TouchPhase {
    Began,       ///< put down since the last frame
    Moved,       ///< still down and moved since the last frame
    Stationary,  ///< still down, not moved
    Ended,       ///< lifted since the last frame; the touch is gone next frame
    Canceled,    ///< taken away by the system (focus lost); gone next frame
};

/// "Began", "Moved", ... for logs and test messages.
const char* phaseName(TouchPhase phase);

/// One finger on the screen as seen during the current frame.
struct Touch {
    int fingerId = 0;
    /// Canvas pixels from the top-left corner of the logical screen (the interface canvas).
    Vec2 position{0.0f};
    /// How far the finger moved since the last frame (zero in the frame it began).
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
