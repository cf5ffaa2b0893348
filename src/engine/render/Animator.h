#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A short procedural movement of an object's local pose, measured from the pose the object
/// had when its animator started.
struct AnimationClip {
    enum class Shape {
        Swing,   // tilts forward and back about its x axis by `amount` degrees
        Recoil,  // kicks back along -z by `amount` units and returns
        Spin,    // turns once about its y axis (`amount` turns per play)
        Pulse,   // swells to 1 + `amount` times its size and back
        Flap,    // beats about its z axis by ±`amount` degrees, twice per play
        Bob,     // rises and falls by `amount` units
    };
    Shape shape = Shape::Pulse;
    float duration = 0.3f;  // seconds of game time per play; at least 0.01
    float amount = 0.2f;

    /// The offset of the pose at `t` (0 to 1 through one play).
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        float scale = 1.0f;
    };
    Pose at(float t) const;
};

/// What an animator plays: a clip for each trigger (played once when fired), a clip for each
/// flag (repeated while the flag is on) and an optional idle clip (repeated while nothing else
/// plays). Shared by every animator made from the same template.
struct AnimatorController {
    std::string name;
    std::map<std::string, AnimationClip, std::less<>> triggers;
    std::map<std::string, AnimationClip, std::less<>> flags;
    std::optional<AnimationClip> idle;
};

/// The animation of an object: named triggers and flags the game sets, played by the clips of
/// its controller on the animated object (`rig`, its own object unless set). A trigger stays set
/// until the animator plays it (each frame while the animator is enabled and active) or the game
/// resets it; a trigger or flag its controller has no clip for changes nothing on screen.
class Animator : public ComponentOf<Animator> {
public:
    static constexpr const char* kClassName = "Animator";

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    /// Whether the trigger was set; it is cleared by this, so only the first call sees it.
    bool consumeTrigger(std::string_view name);
    /// How often the trigger was fired since the animator was made.
    int timesFired(std::string_view name) const;

    void setBool(std::string_view name, bool value);
    /// False for a flag never set.
    bool getBool(std::string_view name) const;

    /// Empty until the game sets one.
    const std::string& state() const { return state_; }
    void setState(std::string state) { state_ = std::move(state); }

    void setController(std::shared_ptr<const AnimatorController> controller) {
        controller_ = std::move(controller);
    }
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// The object moved by the clips; none means this animator's own object.
    Ref<Object> rig;
    /// The name of the trigger or flag being played (a trigger wins over flags), "idle" or "".
    const std::string& playing() const { return playing_; }

    /// Lists the state, the pending triggers (joined with ", ") and every flag by its own name.
    void describe(FieldVisitor& visitor) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    Object& rigObject() const { return rig ? *rig : object(); }
    void applyPose(const AnimationClip::Pose& pose);

    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> fired_;
    std::map<std::string, bool, std::less<>> bools_;
    std::string state_;
    std::shared_ptr<const AnimatorController> controller_;

    // Playback.
    bool haveRest_ = false;
    Vec3 restPosition_{0.0f};
    Quat restRotation_ = identityRotation();
    Vec3 restScale_{1.0f};
    std::string playing_;
    const AnimationClip* oneShot_ = nullptr;  // points into the controller
    float oneShotTime_ = 0.0f;
    float loopTime_ = 0.0f;
};

}  // namespace engine
