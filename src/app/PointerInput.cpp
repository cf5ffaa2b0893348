/*
 * Ties a pointer's press to its later moves and release, so that a held touch or mouse button
 * keeps one finger number until it ends. A press is recorded only when it lands on the canvas, and
 * moves and ends of unrecorded touches are dropped.
 */
#include "app/PointerInput.h"

#include "app/PlayerInput.h"

namespace app {

PointerInput::PointerInput(PlayerInput& player) : player_(player) {}

// With the mouse holding 0 and a touch holding 1, the next press gets 2; had the mouse let go
// first, it would get 0. An idle mouse's -1 matches no id.
int PointerInput::lowestFreeFinger() const {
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

void PointerInput::touchStart(std::int64_t touch, engine::Vec2 point, const Letterbox& box) {
    if (touchFingers_.count(touch) != 0) {
        return;
    }
    // A touch that starts in the bars is not stored, so dragging it onto the canvas later presses
    // nothing.
    if (const auto at = box.toCanvas(point)) {
        const int finger = lowestFreeFinger();
        touchFingers_[touch] = finger;
        player_.pressFinger(finger, *at);
    }
}

void PointerInput::touchMove(std::int64_t touch, engine::Vec2 point, const Letterbox& box) {
    const auto it = touchFingers_.find(touch);
    if (it != touchFingers_.end()) {
        player_.moveFinger(it->second, box.toCanvasClamped(point));
    }
}

void PointerInput::touchEnd(std::int64_t touch, engine::Vec2 point, const Letterbox& box) {
    const auto it = touchFingers_.find(touch);
    if (it != touchFingers_.end()) {
        player_.releaseFinger(it->second, box.toCanvasClamped(point));
        touchFingers_.erase(it);
    }
}

void PointerInput::mouseDown(int button, engine::Vec2 point, const Letterbox& box) {
    if (button != 0 || mouseFinger_ >= 0) {
        return;
    }
    if (const auto at = box.toCanvas(point)) {
        mouseFinger_ = lowestFreeFinger();
        player_.pressFinger(mouseFinger_, *at);
    }
}

void PointerInput::mouseMove(engine::Vec2 point, const Letterbox& box) {
    if (mouseFinger_ >= 0) {
        player_.moveFinger(mouseFinger_, box.toCanvasClamped(point));
    } else if (touchFingers_.empty()) {
        // Hovering borrows finger 0, which a touch could be holding, so it waits until no touch is
        // down.
        if (const auto at = box.toCanvas(point)) {
            player_.moveFinger(0, *at);  // hovering: only the pointer moves
        }
    }
}

void PointerInput::mouseUp(int button, engine::Vec2 point, const Letterbox& box) {
    if (button != 0 || mouseFinger_ < 0) {
        return;
    }
    player_.releaseFinger(mouseFinger_, box.toCanvasClamped(point));
    mouseFinger_ = -1;
}

void PointerInput::back() {
    // Like a phone: with the keyboard up, back closes the keyboard first.
    if (player_.wantsTextInput()) {
        player_.endEdit();
    } else {
        player_.pressBackKey();
    }
}

// The touches are forgotten too, so a late move or end for one of them finds no entry and cannot
// release its finger a second time.
void PointerInput::liftAll() {
    player_.cancelAllFingers();
    mouseFinger_ = -1;
    touchFingers_.clear();
}

void PointerInput::lose(engine::Engine& engine) {
    liftAll();
    player_.loseFocus(engine);
}

}  // namespace app
