/*
 * Sorts SDL events into pointer actions, text editing and flags for the window's owner. handle
 * converts positions to window points and passes them with the letterbox to pointers_, while key
 * presses go through handleKey, which tries fullscreen first, then back, then editing. Quit,
 * fullscreen and focus loss are only noted here; the last two are cleared when the owner takes
 * them.
 */
#include "app/WindowInput.h"

#include "app/PlayerInput.h"

namespace app {

WindowInput::WindowInput(PlayerInput& player) : player_(player), pointers_(player) {}

namespace {

// The main mouse button is button 0 to the pointers; a press SDL makes up from a touch is the
// touch's own business.
int mouseButton(const SDL_MouseButtonEvent& button) {
    return button.which == SDL_TOUCH_MOUSEID ? -1 : button.button == SDL_BUTTON_LEFT ? 0 : 1;
}

}  // namespace

void WindowInput::handle(const SDL_Event& event, const Letterbox& box, WindowSize windowPoints) {
    // SDL gives touch positions as fractions of the window: x 0.5 in a window 800 points wide
    // becomes 400, the unit mouse events already use.
    const auto touchPoint = [&](const SDL_TouchFingerEvent& finger) {
        return engine::Vec2(finger.x * static_cast<float>(windowPoints.width),
                            finger.y * static_cast<float>(windowPoints.height));
    };
    const auto mousePoint = [](int x, int y) {
        return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    };
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusLost_ = true;
                // Once the focus is gone, the release of a held finger or button may not arrive
                // here, so all are lifted now.
                pointers_.liftAll();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            pointers_.mouseDown(mouseButton(event.button),
                                mousePoint(event.button.x, event.button.y), box);
            break;
        case SDL_MOUSEMOTION:
            // A move carries no button number that could mark it as made up from a touch, so it is
            // filtered here rather than by mouseButton.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointers_.mouseMove(mousePoint(event.motion.x, event.motion.y), box);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            pointers_.mouseUp(mouseButton(event.button), mousePoint(event.button.x, event.button.y),
                              box);
            break;
        case SDL_FINGERDOWN:
            pointers_.touchStart(event.tfinger.fingerId, touchPoint(event.tfinger), box);
            break;
        case SDL_FINGERMOTION:
            pointers_.touchMove(event.tfinger.fingerId, touchPoint(event.tfinger), box);
            break;
        case SDL_FINGERUP:
            pointers_.touchEnd(event.tfinger.fingerId, touchPoint(event.tfinger), box);
            break;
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
        // A repeat from a held key asks for nothing new but keeps a request not yet taken. It
        // still returns, so a held Alt+Enter does not end the edit below.
        fullscreenToggle_ = fullscreenToggle_ || key.repeat == 0;
        return;
    }
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        if (key.repeat != 0) {
            return;
        }
        pointers_.back();
        return;
    }
    if (!editing) {
        return;
    }
    // While a composition is open, Backspace belongs to the input method, and erasing here too
    // would remove finished text. Held Backspace goes on erasing, whereas Return counts on its
    // first press only.
    if (code == SDLK_BACKSPACE && player_.composition().empty()) {
        player_.eraseBackward();
    } else if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && key.repeat == 0) {
        player_.endEdit();
    }
}

}  // namespace app
