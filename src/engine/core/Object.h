#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class Scene;

/// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
/// Objects belong to their scene; code keeps `Ref<Object>` handles, never owning pointers.
class Object final : public Handled {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    /// The object's own flag; it takes part in play only while it and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs the enable or disable steps of every component whose activity changes.
    void setActive(bool active);

    /// Template objects are dormant: no steps run, find-by-tag does not list them.
    bool isTemplate() const { return template_; }
    /// Removal was asked for; the object leaves at the end of the frame.
    bool isRemovePending() const { return removePending_; }
    Scene& scene() const { return *scene_; }

    // --- transform -----------------------------------------------------------------------

    Object* parent() const { return parent_; }
    /// Re-parents the object; with `keepWorld` its world position and rotation stay as they are.
    void setParent(Object* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Object& child(size_t index) const { return *children_[index]; }
    const std::vector<Object*>& children() const { return children_; }
    /// First child with this name, or nullptr.
    Object* findChild(std::string_view name) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        transformChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation) {
        localRotation_ = rotation;
        transformChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        transformChanged();
    }

    // World values are worked out through the parents once and kept until something above or at
    // the object moves.
    Vec3 position() const {
        refreshWorld();
        return worldPosition_;
    }
    void setPosition(Vec3 position);
    Quat rotation() const {
        refreshWorld();
        return worldRotation_;
    }
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEulerDegrees(degrees)); }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    /// Local to world, scale included.
    Mat4 worldMatrix() const {
        refreshWorld();
        return worldMatrix_;
    }
    /// Largest world scale factor along any axis (for sphere sizes).
    float worldScaleMax() const;
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    /// Turns the object so that its forward axis points at `target`.
    void lookAt(Vec3 target);

    // --- components ----------------------------------------------------------------------

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    /// The first component of type T on this object or below it, depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (Object* child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object and below it, depth first.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;

    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        for (Object* child : children_) {
            child->collect<T>(found, includeInactive);
        }
    }
    void attach(std::unique_ptr<Component> component);
    /// Hangs the object under `parent` (may be none) at the end of its children.
    void attachToParent(Object* parent);
    void detachFromParent();
    void applyActivity(bool wasActive);
    /// Works activeInHierarchy out again here and below, after a flag or a parent changed.
    void refreshActivity();
    /// Marks the world values of the object and everything below it as out of date.
    void transformChanged() {
        if (!worldDirty_) {
            markWorldDirty();
        }
    }
    void markWorldDirty();
    void refreshWorld() const {
        if (worldDirty_) {
            computeWorld();
        }
    }
    void computeWorld() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool removePending_ = false;
    bool leaving_ = false;   // taken out in the removal round now running
    size_t sceneIndex_ = 0;  // place in the scene's list of live objects

    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    // Out of date (worldDirty_) whenever the object or one above it moved; an object whose
    // values are up to date has parents whose values are too.
    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_ = identityRotation();
    mutable Mat4 worldMatrix_{1.0f};

    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
