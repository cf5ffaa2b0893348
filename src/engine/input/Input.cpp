/*
 * Turns raw finger and back key events, which may arrive between frames at any moment, into one
 * steady set of touches per frame. The press, move, release and cancel methods only append to a
 * queue. beginFrame() drains that queue through applyFingerEvent(), which updates the finger list
 * that touch() reads. An event that has to wait goes back into the same queue, ahead of whatever
 * the front end adds later, so order is kept.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

void Input::pressFinger(int fingerId, Vec2 position) {
    queue_.push_back({EventKind::Press, fingerId, position});
}

void Input::moveFinger(int fingerId, Vec2 position) {
    queue_.push_back({EventKind::Move, fingerId, position});
}

void Input::releaseFinger(int fingerId, Vec2 position) {
    queue_.push_back({EventKind::Release, fingerId, position});
}

void Input::cancelFinger(int fingerId) {
    queue_.push_back({EventKind::Cancel, fingerId, {}});
}

void Input::cancelAllFingers() {
    queue_.push_back({EventKind::CancelAll, 0, {}});
}

void Input::pressBackKey() {
    queue_.push_back({EventKind::BackKey, 0, {}});
}

// The reference points into the finger list, so use it only until the next beginFrame().
const Touch& Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("touch index " + std::to_string(index) + " is out of range: " +
                                std::to_string(touchCount()) + " touches this frame");
    }
    return fingers_[static_cast<size_t>(index)].touch;
}

Input::Finger* Input::findFinger(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.touch.fingerId == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

void Input::beginFrame() {
    // Fingers that showed their last phase leave before the reset below, which would otherwise
    // turn Ended back into Stationary and keep them forever.
    std::erase_if(fingers_, [](const Finger& finger) {
        return finger.touch.phase == TouchPhase::Ended ||
               finger.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : fingers_) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.positionAtFrameStart = finger.touch.position;
        finger.changedThisFrame = false;
    }
    backKeyDown_ = false;

    // Events that have to wait go back into the queue, in their order, for the next frame.
    std::vector<RawEvent> events;
    // Swapping first lets the loop push waiting events onto queue_ without changing the list it
    // walks.
    events.swap(queue_);
    for (const RawEvent& event : events) {
        switch (event.kind) {
            case EventKind::BackKey:
                // One press per frame: two presses queued together show in two consecutive frames.
                if (backKeyDown_) {
                    queue_.push_back(event);
                } else {
                    backKeyDown_ = true;
                }
                break;
            case EventKind::CancelAll: {
                std::vector<int> ids;
                for (const Finger& finger : fingers_) {
                    ids.push_back(finger.touch.fingerId);
                }
                for (int id : ids) {
                    // Goes through the normal path, so a finger that already changed this frame
                    // gets its own Cancel queued for the next one.
                    applyFingerEvent({EventKind::Cancel, id, {}});
                }
                break;
            }
            default:
                applyFingerEvent(event);
                break;
        }
    }

    for (Finger& finger : fingers_) {
        Touch& touch = finger.touch;
        touch.deltaPosition = touch.position - finger.positionAtFrameStart;
        // Only a finger that stayed down becomes Moved. Ended keeps its phase but still gets a
        // delta: from (10, 10), a move to (15, 10) and a release at (18, 10) give (8, 0).
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vec2(0.0f)) {
            touch.phase = TouchPhase::Moved;
        }
    }
}

void Input::applyFingerEvent(const RawEvent& event) {
    Finger* finger = findFinger(event.fingerId);
    // Once a finger has changed, all its later events wait, moves included. Press, release, press
    // in one batch therefore shows Began, Ended, Began over three frames.
    if (finger != nullptr && finger->changedThisFrame) {
        queue_.push_back(event);
        return;
    }
    // A Cancel carries no real position, only a zero filler that must not reach the pointer.
    if (event.kind != EventKind::Cancel) {
        mousePosition_ = event.position;
    }
    switch (event.kind) {
        case EventKind::Press:
            if (finger != nullptr) {
                finger->touch.position =
                    event.position;  // pressed twice: the front end lost a release
            } else {
                Finger pressed;
                pressed.touch =
                    Touch{event.fingerId, event.position, Vec2(0.0f), TouchPhase::Began};
                pressed.positionAtFrameStart = event.position;
                pressed.changedThisFrame = true;
                fingers_.push_back(pressed);
            }
            break;
        case EventKind::Move:
            if (finger != nullptr) {
                finger->touch.position = event.position;
            }
            break;
        case EventKind::Release:
        case EventKind::Cancel:
            if (finger != nullptr) {
                if (event.kind == EventKind::Release) {
                    finger->touch.position = event.position;
                    finger->touch.phase = TouchPhase::Ended;
                } else {
                    finger->touch.phase = TouchPhase::Canceled;
                }
                finger->changedThisFrame = true;
            }
            break;
        case EventKind::CancelAll:
        case EventKind::BackKey:
            break;
    }
}

}  // namespace engine
