/*
 * Routes SDL events to calls on the player and remembers which finger id the mouse or a touch was
 * given, so that a press, its moves and its release carry the same id. A press goes through
 * toCanvas, which may yield no point, and only a press that lands takes an id. Later moves and the
 * release of a held finger use toCanvasClamped, so they reach the player wherever the pointer has
 * gone. Quit, fullscreen and focus loss are merely latched as flags for the caller to collect
 * after the events are handled.
 */
#include "app/WindowInput.h"

#include "app/PlayerInput.h"

namespace app {

WindowInput::WindowInput(PlayerInput& player) : player_(player) {}

// Tries ids upward from 0 until neither the mouse nor a touch holds one: with the mouse on 0 and a
// touch on 2 the answer is 1. A released mouse is -1 and so blocks no id.
int WindowInput::lowestFreeFinger() const {
    for (int id = 0;; ++id) {
        bool taken = id == mouseFinger_;
        for (const auto& [touch, finger] : touchFingers_) {
            taken = taken || finger == id;
        }
        if (!taken) {
            return id;
        }
    }
}

void WindowInput::handle(const SDL_Event& event, const Letterbox& box, WindowSize windowPoints) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusLost_ = true;
                // Both records of held fingers are emptied together with the player's, so a
                // release arriving after the focus loss finds no holder and is ignored.
                player_.cancelAllFingers();
                mouseFinger_ = -1;
                touchFingers_.clear();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; taking those as
            // well would press twice for one touch.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseFinger_ >= 0) {
                break;
            }
            // A press in the bars leaves mouseFinger_ at -1, so its button-up is dropped too.
            if (const auto at = box.toCanvas(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)})) {
                mouseFinger_ = lowestFreeFinger();
                player_.pressFinger(mouseFinger_, *at);
            }
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const engine::Vec2 point(static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y));
            if (mouseFinger_ >= 0) {
                player_.moveFinger(mouseFinger_, box.toCanvasClamped(point));
            } else if (const auto at = box.toCanvas(point)) {
                player_.moveFinger(0, *at);  // hovering: only the pointer moves
            }
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseFinger_ < 0) {
                break;
            }
            player_.releaseFinger(mouseFinger_,
                                  box.toCanvasClamped({static_cast<float>(event.button.x),
                                                       static_cast<float>(event.button.y)}));
            mouseFinger_ = -1;
            break;
        case SDL_FINGERDOWN: {
            const engine::Vec2 point(event.tfinger.x * static_cast<float>(windowPoints.width),
                                     event.tfinger.y * static_cast<float>(windowPoints.height));
            // A second down for a touch already held must not replace its id, or the first id
            // would never be released.
            if (touchFingers_.count(event.tfinger.fingerId) != 0) {
                break;
            }
            if (const auto at = box.toCanvas(point)) {
                const int finger = lowestFreeFinger();
                touchFingers_[event.tfinger.fingerId] = finger;
                player_.pressFinger(finger, *at);
            }
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touch that went down in the bars, or before a focus loss, has no entry and stays
            // ignored until it is lifted and pressed again.
            const auto it = touchFingers_.find(event.tfinger.fingerId);
            if (it == touchFingers_.end()) {
                break;
            }
            const engine::Vec2 at =
                box.toCanvasClamped({event.tfinger.x * static_cast<float>(windowPoints.width),
                                     event.tfinger.y * static_cast<float>(windowPoints.height)});
            if (event.type == SDL_FINGERMOTION) {
                player_.moveFinger(it->second, at);
            } else {
                player_.releaseFinger(it->second, at);
                touchFingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            if (player_.wantsTextInput()) {
                player_.typeText(event.text.text);
            }
            break;
        case SDL_TEXTEDITING:
            if (player_.wantsTextInput()) {
                player_.setComposition(event.edit.text);
            }
            break;
        default:
            break;
    }
}

void WindowInput::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool editing = player_.wantsTextInput();
    const bool altEnter =
        (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || altEnter) {
        // Keeps a request that is already waiting and ignores auto-repeat. The return applies to
        // repeats as well, so a held Alt+Enter never reaches the Enter case below and ends the
        // edit.
        fullscreenToggle_ = fullscreenToggle_ || key.repeat == 0;
        return;
    }
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        // Holding the key down counts as one step back, not a run of them.
        if (key.repeat != 0) {
            return;
        }
        // Like a phone: with the keyboard up, back closes the keyboard first.
        if (editing) {
            player_.endEdit();
        } else {
            player_.pressBackKey();
        }
        return;
    }
    if (!editing) {
        return;
    }
    // While the input method has a composition open, Backspace belongs to it and the committed
    // text stays untouched. Repeats are let through, so holding the key goes on erasing.
    if (code == SDLK_BACKSPACE && player_.composition().empty()) {
        player_.eraseBackward();
    } else if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && key.repeat == 0) {
        player_.endEdit();
    }
}

}  // namespace app
