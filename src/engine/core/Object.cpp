#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* object = this; object != nullptr; object = object->parent_) {
        if (!object->active_) {
            return false;
        }
    }
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    active_ = active;
    applyActivity(wasActive);
}

void Object::applyActivity(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (nowActive != wasActive && !template_ && !removePending_) {
        scene_->activityChanged(*this, nowActive);
    }
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    detachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    applyActivity(wasActive);
}

void Object::detachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

Object* Object::findChild(std::string_view name) const {
    for (Object* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Vec3 Object::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1.0f));
}

void Object::setPosition(Vec3 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    localPosition_ = Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(position, 1.0f));
}

Quat Object::rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->rotation() * localRotation_;
}

void Object::setRotation(Quat rotation) {
    localRotation_ = parent_ == nullptr ? rotation : glm::inverse(parent_->rotation()) * rotation;
}

Mat4 Object::worldMatrix() const {
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    return parent_ == nullptr ? local : parent_->worldMatrix() * local;
}

float Object::worldScaleMax() const {
    const Mat4 m = worldMatrix();
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

void Object::lookAt(Vec3 target) {
    setRotation(lookRotation(target - position()));
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_->componentAttached(attached);
}

}  // namespace engine
