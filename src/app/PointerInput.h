#pragma once

#include <cstdint>
#include <map>

#include "app/Letterbox.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

class PlayerInput;

/// Turns pointer events, the window's and the web page's alike, into the game's input: every
/// touch is a finger (numbered from the lowest free id, several at once), the main mouse button
/// is a finger too, and the device's back (Escape, the phone's back key or gesture) is the back
/// key. Points go through the letterbox `box` laid out in the same pixels: a press in the bars
/// does nothing, and a finger dragged into them stays on the canvas edge.
class PointerInput {
public:
    explicit PointerInput(PlayerInput& player);

    void touchStart(std::int64_t touch, engine::Vec2 point, const Letterbox& box);
    void touchMove(std::int64_t touch, engine::Vec2 point, const Letterbox& box);
    /// A touch lifted, or taken away by the browser (`cancelled`): either way the finger ends
    /// where it was last.
    void touchEnd(std::int64_t touch, engine::Vec2 point, const Letterbox& box);

    /// `button` 0 is the main button; the others do nothing.
    void mouseDown(int button, engine::Vec2 point, const Letterbox& box);
    void mouseMove(engine::Vec2 point, const Letterbox& box);
    void mouseUp(int button, engine::Vec2 point, const Letterbox& box);

    /// Escape or the phone's back gesture: closes the keyboard while a field is being edited,
    /// else it is the game's back key.
    void back();

    /// Every finger lifts, so none is left down when the focus goes.
    void liftAll();
    /// The page was hidden or lost the focus: every finger lifts and a running battle pauses.
    void lose(engine::Engine& engine);

private:
    int lowestFreeFinger() const;

    PlayerInput& player_;
    int mouseFinger_ = -1;                      // the finger the mouse button holds, or -1
    std::map<std::int64_t, int> touchFingers_;  // the touches that went down on the canvas
};

}  // namespace app
