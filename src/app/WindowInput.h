#pragma once

#include <SDL.h>

#include <utility>

#include "app/Letterbox.h"
#include "app/PointerInput.h"

namespace app {

class PlayerInput;

/// Turns the window's SDL events into the game's input: the left mouse button is a finger (id 0
/// unless a touch holds it), touches are fingers numbered from the lowest free id, Escape and
/// the Android back key are the back key, and typing goes to the input field being edited. F11
/// and Alt+Enter ask for fullscreen; losing the focus is reported too.
/// Positions go through the letterbox; a press in the bars around the canvas does nothing, and a
/// finger dragged into them stays on the canvas edge.
class WindowInput {
public:
    explicit WindowInput(PlayerInput& player);

    /// Handles one event. `box` places the canvas in window points (the unit of mouse events);
    /// `windowPoints` is the window's size in points (touches arrive as fractions of it).
    void handle(const SDL_Event& event, const Letterbox& box, WindowSize windowPoints);
    /// The player closed the window.
    bool quitRequested() const { return quit_; }
    /// F11 or Alt+Enter asked for fullscreen or back since the last call.
    bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
    /// The window lost the keyboard focus since the last call.
    bool takeFocusLoss() { return std::exchange(focusLost_, false); }

private:
    void handleKey(const SDL_KeyboardEvent& key);

    PlayerInput& player_;
    PointerInput pointers_;
    bool quit_ = false;
    bool fullscreenToggle_ = false;
    bool focusLost_ = false;
};

}  // namespace app
