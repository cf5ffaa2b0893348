#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

namespace engine {

struct Time;

/// The components of one kind that a scene keeps track of (see `Scene::trackedComponents`),
/// read by index. Valid while the scene lives; components joining or leaving the scene change it.
template <class T>
class TrackedComponents {
public:
    explicit TrackedComponents(const std::vector<Component*>& members) : members_(&members) {}
    size_t size() const { return members_->size(); }
    bool empty() const { return members_->empty(); }
    T& operator[](size_t index) const { return static_cast<T&>(*(*members_)[index]); }

private:
    const std::vector<Component*>* members_;
};

/// One loaded scene: its objects in creation order, its dormant templates, and the routines and
/// timers of its components. Built by a scene builder, then driven frame by frame by the Engine.
class Scene {
public:
    Scene(int index, std::string name, const Time& time);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int index() const { return index_; }
    const std::string& name() const { return name_; }

    /// A new live object. Under a template parent it becomes part of that template.
    Object& createObject(std::string name, Object* parent = nullptr);
    /// The root of a new dormant template tree.
    Object& createTemplate(std::string name);
    /// A copy of `original` and everything under it, with every component and field value.
    /// References that point inside the copied tree point at the copy's own objects.
    Object& instantiate(const Object& original, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    Object& instantiate(const Object& original, Object* parent = nullptr);
    /// Removes the object and its children at the end of the frame. Until then it can still be
    /// found and hit; afterwards every reference to it reads as none.
    void remove(Object& object);
    /// Removes the object as `remove` does once `seconds` of game time have passed (paused with
    /// the game), unless it is gone by then; whatever asked for it may be long gone itself.
    void removeAfter(Object& object, float seconds);

    /// Live objects (not templates, not yet removed) in creation order.
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    /// Active objects with this tag, in creation order. The scene keeps a list of the objects
    /// with each tag asked for, so heroes looking for enemies many times a second look at
    /// those alone.
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    Object* findWithTag(std::string_view tag) const;
    /// The first active object with this name, or nullptr.
    Object* find(std::string_view name) const;

    /// The first component of type T on an active live object, in scene order.
    template <class T>
    T* findComponent() const {
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy()) {
                continue;
            }
            if (T* found = object->getComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component of type T on live objects, in scene order.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!includeInactive && !object->activeInHierarchy()) {
                continue;
            }
            for (const auto& component : object->components()) {
                if (auto* match = componentAs<T>(*component)) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }

    /// Every component that is a T on a live object, active or not, in scene order (the order
    /// `findComponents` gives). The scene starts keeping this list the first time it is asked for
    /// and keeps it up to date as components come and go, so a query that runs many times a frame
    /// over one kind of component (the colliders, say) looks at those alone. Each kind kept costs
    /// one type test whenever a component joins the scene: keep a few kinds, not every one.
    template <class T>
    TrackedComponents<T> trackedComponents() const {
        return TrackedComponents<T>(tracked(&kKindKey<T>, [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        }));
    }

    Scheduler& scheduler() { return scheduler_; }
    bool isRunning() const { return running_; }

    // --- driven by the Engine ----------------------------------------------------------------

    /// Runs the creation step of every active object built so far; the scene is running from now.
    void begin();
    void runFirstFrameSteps();
    void runPhysicsStep(float step);
    void runFrameSteps(float deltaTime);
    void runScheduler();
    /// Takes out the objects whose removal was asked for during the frame.
    void flushRemovals();

    /// Calls `step` and turns an exception escaping it into a log line naming the component.
    template <class Step>
    static void guarded(const Component& component, const char* stepName, Step&& step) {
        try {
            step();
        } catch (...) {
            reportStepError(component, stepName, std::current_exception());
        }
    }

private:
    /// The component as a T, or nullptr: dynamic_cast<T*>, but the answer for each concrete
    /// class is kept, so a search of the whole scene walks the class tree once per class and not
    /// once per component.
    template <class T>
    static T* componentAs(Component& component) {
        thread_local std::unordered_map<const std::type_info*, bool> isT;
        const std::type_info* type = &typeid(component);
        if (const auto known = isT.find(type); known != isT.end()) {
            return known->second ? static_cast<T*>(&component) : nullptr;
        }
        T* match = dynamic_cast<T*>(&component);
        isT.emplace(type, match != nullptr);
        return match;
    }

    friend class Object;

    static void reportStepError(const Component& component, const char* stepName,
                                const std::exception_ptr& error);
    void componentAttached(Component& component);
    // One kind of component kept track of: its members in scene order.
    struct TrackedKind {
        const void* key;
        bool (*isKind)(const Component&);
        std::vector<Component*> members;
    };
    template <class T>
    static constexpr char kKindKey = 0;  // its address names the kind
    const std::vector<Component*>& tracked(const void* key, bool (*isKind)(const Component&)) const;
    /// Adds a component that joined a live object to the kinds it is one of.
    void track(Component& component);
    // The live objects with one tag, in scene order, for a tag that was searched for.
    struct TaggedObjects {
        std::string tag;
        std::vector<Object*> objects;
    };
    const std::vector<Object*>& tagged(std::string_view tag) const;
    /// Puts a live object that got its tag into that tag's list, if the tag is kept.
    void addTagged(Object& object);
    /// Moves a live object whose tag changed from `before` to its new tag's list.
    void tagChanged(Object& object, std::string_view before);
    /// Puts a component that has had its creation step on the list waiting for the first frame.
    void awaitFirstFrame(Component& component);
    void addLiveObject(std::unique_ptr<Object> object);
    /// Takes the leaving components off the step lists; packs a list once half of it is holes.
    void dropFromStepLists(const std::vector<Object*>& leaving);
    static void pack(std::vector<Component*>& list, int32_t Component::*slot);
    void activityChanged(Object& object, bool nowActive);
    void createComponent(Component& component);
    /// Copies `original` under `parent`, optionally placed, remaps its references and attaches
    /// its components.
    Object& copyAndAttach(const Object& original, Object* parent, const Vec3* position,
                          const Quat* rotation);
    Object& copyTree(const Object& original, Object* parent,
                     std::vector<std::pair<HandleId, HandleId>>& idMap);
    void markRemoved(Object& object);

    int index_;
    std::string name_;
    const Time& time_;
    bool running_ = false;
    bool removalsPending_ = false;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Object*> markedForRemoval_;  // every object marked since the last removal round
    // Live components in the order they were attached, one list per step; a component that has
    // left is a hole (nullptr) until the list is packed.
    uint64_t attachCount_ = 0;
    std::vector<Component*> frameSteppers_;
    std::vector<Component*> physicsSteppers_;
    size_t frameHoles_ = 0;
    size_t physicsHoles_ = 0;
    // Worked out on the first request, so kept even by a scene looked at through const.
    mutable std::vector<std::unique_ptr<TrackedKind>> trackedKinds_;
    mutable std::vector<std::unique_ptr<TaggedObjects>> taggedObjects_;
    // Components past their creation step and not yet started, in the order they were attached.
    std::vector<Component*> awaitingFirstFrame_;
    size_t firstFrameCursor_ = 0;
    bool inFirstFrameSteps_ = false;
    struct TimedRemoval {
        Ref<Object> object;
        double deadline = 0.0;  // game time
    };
    std::vector<TimedRemoval> timedRemovals_;
    Scheduler scheduler_;
};

}  // namespace engine
