#pragma once

namespace engine {
class Engine;
}

namespace app {

/// The window lost the focus: a running battle pauses as its pause button would. A battle already
/// paused, over or held by a window stays as it is; getting the focus back does not resume it.
void pauseForFocusLoss(engine::Engine& engine);

}  // namespace app
