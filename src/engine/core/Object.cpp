/*
 * Maintains an object's place in the tree and what is derived from it: activity in the hierarchy
 * and the world transform. Activity is pushed down to the children at once, while a changed
 * transform is just marked stale for computeWorld to rebuild. Changes of tag and activity are
 * reported to the scene after the object's own state is updated, except for templates.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    const std::string before = std::exchange(tag_, std::move(tag));
    if (!template_) {
        scene_->tagChanged(*this, before);
    }
}

void Object::refreshActivity() {
    // Reads the parent's stored result, so a parent must be up to date before its children; the
    // recursion below keeps that order.
    const bool now = active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;  // everything below was worked out from the same value
    }
    activeInHierarchy_ = now;
    for (Object* child : children_) {
        child->refreshActivity();
    }
}

void Object::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    active_ = active;
    refreshActivity();
    applyActivity(wasActive);
}

void Object::applyActivity(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    // The scene hears about this object alone, even when its children changed with it. Switching
    // an object off under an inactive parent changes active_ but reports nothing.
    if (nowActive != wasActive && !template_ && !removePending_) {
        scene_->activityChanged(*this, nowActive);
    }
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    // Read before detaching, while the old parent still determines them. The world scale is not
    // preserved.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    detachFromParent();
    attachToParent(parent);
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    // Compares the states before and after the whole move. Going from one inactive parent to
    // another passes through being an active root, yet the scene is told nothing.
    applyActivity(wasActive);
}

void Object::attachToParent(Object* parent) {
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    refreshActivity();
    markWorldDirty();
}

void Object::detachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        refreshActivity();
        markWorldDirty();
    }
}

void Object::markWorldDirty() {
    worldDirty_ = true;
    for (Object* child : children_) {
        child->transformChanged();
    }
}

void Object::computeWorld() const {
    // The same arithmetic, in the same order, as walking up the parents on every call.
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns and then setting the translation column applies scale first,
    // then rotation, then position.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_ == nullptr) {
        worldMatrix_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    } else {
        // The parent's stored matrix and rotation are read directly below, so they must be fresh
        // first.
        parent_->refreshWorld();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldPosition_ = Vec3(parent_->worldMatrix_ * Vec4(localPosition_, 1.0f));
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    }
    worldDirty_ = false;
}

Object* Object::findChild(std::string_view name) const {
    for (Object* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Object::setPosition(Vec3 position) {
    if (parent_ == nullptr) {
        setLocalPosition(position);
        return;
    }
    // For an unrotated parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2.
    setLocalPosition(Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(position, 1.0f)));
}

void Object::setRotation(Quat rotation) {
    setLocalRotation(parent_ == nullptr ? rotation : glm::inverse(parent_->rotation()) * rotation);
}

float Object::worldScaleMax() const {
    const Mat4 m = worldMatrix();
    // Rotation leaves the length of a column unchanged, so without parents a local scale of (1, 3,
    // 2) gives 3.
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

void Object::lookAt(Vec3 target) {
    // A target at the object's own position gives a zero direction, for which lookRotation returns
    // the identity.
    setRotation(lookRotation(target - position()));
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move empties the pointer. The owner is already set by the time the scene is
    // told.
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_->componentAttached(attached);
}

}  // namespace engine
