#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Describe.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene;

/// Names a repeating timer or a running routine of a component, so it can be stopped.
using RoutineId = unsigned long;
using TimerId = unsigned long;

/// A behaviour attached to a scene object. The engine calls its steps:
///   onCreate      once, when the object first takes part in play (the scene's objects all get
///                 it before any of them gets onFirstFrame)
///   onFirstFrame  once, before the component's first onFrame
///   onFrame       every frame while the object is active
///   onPhysicsStep every fixed 0.02 s of game time while the object is active
///   onEnable / onDisable  when the object's activity in the hierarchy changes
///   onRemove      when the object leaves the scene at the end of a frame
/// Derive through `ComponentOf<Self>`, which gives the class name, the copy used by templates and
/// the list of steps the class has: the scene calls onFrame and onPhysicsStep only on components
/// whose class overrides them.
class Component : public Handled {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Component* asComponent() final { return this; }

    /// The class name as the game and the headless driver know it, for example "WaveSpawner".
    virtual const char* className() const = 0;
    /// A copy with every field's value; the copy is not attached to an object yet.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// Describes fields and button-bound operations; see FieldVisitor.
    virtual void describe(FieldVisitor& /*visitor*/) {}

    /// The repeating steps a class overrides (bits of `Step`); the scene runs only those.
    enum Step : unsigned { kFrameStep = 1u, kPhysicsStep = 2u };
    virtual unsigned steps() const { return kFrameStep | kPhysicsStep; }

    virtual void onCreate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame(float /*deltaTime*/) {}
    virtual void onPhysicsStep(float /*step*/) {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onRemove() {}

    Object& object() const { return *object_; }
    Scene& scene() const { return object_->scene(); }
    bool isActive() const { return object_ != nullptr && object_->activeInHierarchy(); }

    /// A disabled component skips its first-frame, frame and physics steps (the first-frame
    /// step waits until it is enabled) and a renderer draws nothing; its routines and timers run
    /// on. Copies keep the flag.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// Takes over a routine that has already run to its first wait. It is stopped when the
    /// object is deactivated or removed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    /// Calls `action` after `delay` seconds of game time and then every `period` seconds, while
    /// the object is active; stopped when the object is removed.
    TimerId repeat(float delay, float period, std::function<void()> action);
    void cancelRepeat(TimerId id);
    void cancelAllRepeats();

private:
    friend class Object;
    friend class Scene;

    Object* object_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool enabled_ = true;
    // Kept by the scene: the order of attachment and the places in its step lists.
    uint64_t attachOrder_ = 0;
    int32_t frameSlot_ = -1;
    int32_t physicsSlot_ = -1;
};

/// Gives a component its class name (`Self::kClassName`) and its template copy.
template <class Self, class Base = Component>
class ComponentOf : public Base {
public:
    const char* className() const override { return Self::kClassName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    unsigned steps() const override {
        // A class that does not override a step names Component's own empty one.
        unsigned found = 0;
        if constexpr (!std::is_same_v<decltype(&Self::onFrame), void (Component::*)(float)>) {
            found |= Component::kFrameStep;
        }
        if constexpr (!std::is_same_v<decltype(&Self::onPhysicsStep), void (Component::*)(float)>) {
            found |= Component::kPhysicsStep;
        }
        return found;
    }
};

}  // namespace engine
