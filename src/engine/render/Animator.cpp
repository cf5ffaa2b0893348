/*
 * Moves an object by short computed clips, each a temporary offset from a rest pose.
 * onFirstFrame() records that pose, and until then onFrame() does nothing. Each frame picks one
 * source, a fired trigger before a flag before idle, samples its clip at a fraction from 0 to 1
 * and hands the result to applyPose(). Offsets are applied to the rest pose and not to the current
 * one, so they never add up.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
// Keeps the divisions by duration away from zero.
constexpr float kMinDuration = 0.01f;
}  // namespace

AnimationClip::Pose AnimationClip::at(float t) const {
    Pose pose;
    const float rise = std::sin(kPi * t);  // 0 → 1 → 0 over one play
    switch (shape) {
        case Shape::Swing:
            pose.rotation = fromEulerDegrees({amount * rise, 0.0f, 0.0f});
            break;
        // The peak is at t = 0.2; at t = 0.1 and again at t = 0.6 the kick is half of `amount`.
        case Shape::Recoil:
            // A sharp kick back, then an easy return.
            pose.position = Vec3(0.0f, 0.0f, -amount * (t < 0.2f ? t / 0.2f : (1.0f - t) / 0.8f));
            break;
        case Shape::Spin:
            pose.rotation = fromEulerDegrees({0.0f, 360.0f * amount * t, 0.0f});
            break;
        case Shape::Pulse:
            pose.scale = 1.0f + amount * rise;
            break;
        case Shape::Flap:
            pose.rotation = fromEulerDegrees({0.0f, 0.0f, amount * std::sin(2.0f * kPi * t)});
            break;
        case Shape::Bob:
            pose.position = Vec3(0.0f, amount * std::sin(2.0f * kPi * t), 0.0f);
            break;
    }
    return pose;
}

// Pending triggers are a set, so firing twice before a frame plays the clip once while
// timesFired() grows by 2. Resetting or consuming a trigger leaves that count alone.
void Animator::setTrigger(std::string_view name) {
    triggers_.emplace(name);
    if (auto it = fired_.find(name); it != fired_.end()) {
        ++it->second;
    } else {
        fired_.emplace(std::string(name), 1);
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) {
        triggers_.erase(it);
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    return triggers_.contains(name);
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        return false;
    }
    triggers_.erase(it);
    return true;
}

int Animator::timesFired(std::string_view name) const {
    auto it = fired_.find(name);
    return it != fired_.end() ? it->second : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto it = bools_.find(name); it != bools_.end()) {
        it->second = value;
    } else {
        bools_.emplace(std::string(name), value);
    }
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::describe(FieldVisitor& visitor) {
    visitor.value("state", state_);
    std::string pending;  // shown only
    for (const std::string& trigger : triggers_) {
        pending += (pending.empty() ? "" : ", ") + trigger;
    }
    visitor.value("triggers", pending);
    for (auto& [name, value] : bools_) {
        visitor.value(name.c_str(), value);
    }
    visitor.value("rig", rig);
}

void Animator::onFirstFrame() {
    const Object& animated = rigObject();
    restPosition_ = animated.localPosition();
    restRotation_ = animated.localRotation();
    restScale_ = animated.localScale();
    haveRest_ = true;
}

void Animator::applyPose(const AnimationClip::Pose& pose) {
    Object& animated = rigObject();
    // Turning the offset by the rest rotation makes a clip move along the object's own resting
    // axes, not its parent's.
    animated.setLocalPosition(restPosition_ + restRotation_ * pose.position);
    animated.setLocalRotation(restRotation_ * pose.rotation);
    animated.setLocalScale(restScale_ * pose.scale);
}

void Animator::onFrame(float deltaTime) {
    if (!controller_ || !haveRest_) {
        return;
    }
    // A trigger fired since the last frame starts its clip from the beginning.
    for (const auto& [name, clip] : controller_->triggers) {
        // Every pending trigger that has a clip is consumed here, and the last in name order wins:
        // with "attack" and "jump" both set, only "jump" plays.
        if (consumeTrigger(name)) {
            oneShot_ = &clip;
            oneShotTime_ = 0.0f;
            playing_ = name;
        }
    }
    if (oneShot_ != nullptr) {
        oneShotTime_ += deltaTime;
        const float duration = std::max(oneShot_->duration, kMinDuration);
        // Returning here also leaves loopTime_ where it was, so a repeating clip resumes at that
        // point. A clip that has run out falls through, and its successor poses the object in this
        // same frame.
        if (oneShotTime_ < duration) {
            applyPose(oneShot_->at(oneShotTime_ / duration));
            return;
        }
        oneShot_ = nullptr;
    }
    const AnimationClip* repeating = nullptr;
    playing_.clear();
    // The first flag in name order that is on wins.
    for (const auto& [name, clip] : controller_->flags) {
        if (getBool(name)) {
            repeating = &clip;
            playing_ = name;
            break;
        }
    }
    if (repeating == nullptr && controller_->idle) {
        repeating = &*controller_->idle;
        playing_ = "idle";
    }
    if (repeating == nullptr) {
        // An empty pose puts the object back at rest once nothing plays.
        applyPose({});
        return;
    }
    const float duration = std::max(repeating->duration, kMinDuration);
    // Flags and idle share this clock, so switching between them does not restart it. With a
    // duration of 0.3, 0.25 plus a step of 0.1 wraps to 0.05.
    loopTime_ = std::fmod(loopTime_ + deltaTime, duration);
    applyPose(repeating->at(loopTime_ / duration));
}

}  // namespace engine
