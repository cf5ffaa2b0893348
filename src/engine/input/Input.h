#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

/// Touches and the back key as the game sees them during one frame, the way a phone reports them.
///
/// Front ends (the window, the headless driver) feed raw events at any time; they are queued and
/// only show up when the app loop calls `beginFrame()` right before the frame runs. The mouse is
/// finger 0: the front end presses, moves and releases it like a finger.
///
/// Each frame shows at most one change of life per finger: a finger shows Began for exactly one
/// frame, and Ended (or Canceled) for exactly one frame before it is gone. Events that would
/// change it again within the same frame (a press and release between two frames, say) wait for
/// the next frame, so a quick tap is never lost.
class Input {
public:
    // --- fed by the front end ----------------------------------------------------------------

    void pressFinger(int fingerId, Vec2 position);
    /// Moves a finger that is down. A move of a finger that is up only moves the pointer
    /// (`mousePosition`), like a mouse hovering.
    void moveFinger(int fingerId, Vec2 position);
    void releaseFinger(int fingerId, Vec2 position);
    /// The system took the finger away; it shows Canceled instead of Ended.
    void cancelFinger(int fingerId);
    /// Cancels every finger that is down, for example when the window loses focus.
    void cancelAllFingers();
    void pressBackKey();

    /// Turns the queued events into this frame's touches and back key.
    void beginFrame();

    // --- read by the game during the frame -------------------------------------------------

    int touchCount() const { return static_cast<int>(fingers_.size()); }
    /// Touch `index` (0 .. touchCount() - 1), in the order the fingers went down.
    /// Throws std::out_of_range for any other index.
    const Touch& touch(int index) const;
    /// True in exactly one frame for each press of the back key.
    bool backKeyDown() const { return backKeyDown_; }
    /// The last position any finger event reported, down or not; (0, 0) before the first.
    Vec2 mousePosition() const { return mousePosition_; }

private:
    enum class EventKind { Press, Move, Release, Cancel, CancelAll, BackKey };
    struct RawEvent {
        EventKind kind;
        int fingerId = 0;
        Vec2 position{0.0f};
    };
    struct Finger {
        Touch touch;
        Vec2 positionAtFrameStart{0.0f};
        bool changedThisFrame = false;  // began, ended or canceled; later events wait
    };

    Finger* findFinger(int fingerId);
    void applyFingerEvent(const RawEvent& event);

    std::vector<RawEvent> queue_;
    std::vector<Finger> fingers_;
    bool backKeyDown_ = false;
    Vec2 mousePosition_{0.0f};
};

}  // namespace engine
