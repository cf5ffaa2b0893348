/*
 * Owns a scene's objects and templates and drives their components through creation, first-frame,
 * physics, frame, disable and removal steps. New objects enter objects_ or templates_, and
 * componentAttached() enters a live object's components in the step and kind lists, creating them
 * if the scene is running and the object active. begin() creates those on active objects that came
 * earlier. Removal has two stages: remove() marks a tree, and flushRemovals() runs the last steps
 * and destroys it, so pointers in the lists stay valid while steps run. Tag and kind lists are
 * built on first request and kept in scene order.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Journal.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Points references inside a copied tree at the copy's own objects and components.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const std::vector<std::pair<HandleId, HandleId>>& map) : map_(map) {}
    void reference(const char*, int, HandleId& id) override {
        // An id that is not in the map stays as it is, so a reference to something outside the
        // copied tree still points at the same object in the copy.
        for (const auto& [from, to] : map_) {
            if (from == id) {
                id = to;
                return;
            }
        }
    }

private:
    const std::vector<std::pair<HandleId, HandleId>>& map_;
};

// The component a routine or timer belongs to, or nullptr once it is gone.
Component* componentOf(HandleId owner) {
    Handled* found = HandleTable::lookup(owner);
    return found != nullptr ? found->asComponent() : nullptr;
}

void collectTree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.children()) {
        collectTree(*child, out);
    }
}

}  // namespace

Scene::Scene(int index, std::string name, const Time& time)
    : index_(index), name_(std::move(name)), time_(time), scheduler_(time) {}

Scene::~Scene() {
    // Components may look at other objects while they go; clear the lists first.
    trackedKinds_.clear();
    taggedObjects_.clear();
    frameSteppers_.clear();
    physicsSteppers_.clear();
    awaitingFirstFrame_.clear();
    markedForRemoval_.clear();
    objects_.clear();
    templates_.clear();
}

void Scene::reportStepError(const Component& component, const char* stepName,
                            const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        log(std::string("error in ") + component.className() + "." + stepName + ": " +
            thrown.what());
    } catch (...) {
        log(std::string("error in ") + component.className() + "." + stepName +
            ": an exception that is not a std::exception");
    }
}

void Scene::addLiveObject(std::unique_ptr<Object> object) {
    // Set before the push, so it equals the object's place in objects_; addTagged() needs it to
    // find the object's place in a tag list.
    object->sceneIndex_ = objects_.size();
    Object& added = *object;
    objects_.push_back(std::move(object));
    addTagged(added);
}

Object& Scene::createObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object& created = *object;
    if (parent != nullptr && parent->isTemplate()) {
        created.template_ = true;
        templates_.push_back(std::move(object));
    } else {
        addLiveObject(std::move(object));
    }
    if (parent != nullptr) {
        created.attachToParent(parent);
    }
    return created;
}

Object& Scene::createTemplate(std::string name) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    object->template_ = true;
    Object& created = *object;
    templates_.push_back(std::move(object));
    return created;
}

Object& Scene::copyTree(const Object& original, Object* parent,
                        std::vector<std::pair<HandleId, HandleId>>& idMap) {
    auto object = std::make_unique<Object>(*this, original.name_);
    Object& copy = *object;
    // The new parent decides, not the original: a template copied under no parent or under a live
    // one gives live objects.
    copy.template_ = parent != nullptr && parent->template_;
    if (copy.template_) {
        templates_.push_back(std::move(object));
    } else {
        addLiveObject(std::move(object));
    }
    if (copy.template_) {
        copy.tag_ = original.tag_;
    } else {
        copy.setTag(original.tag_);
    }
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    copy.activeInHierarchy_ = !copy.active_;  // so that the next line works it out
    copy.attachToParent(parent);
    idMap.emplace_back(original.handleId(), copy.handleId());
    for (const auto& component : original.components_) {
        // The clone goes straight into the list without componentAttached(), because its
        // references still point at the original tree; copyAndAttach() attaches it once they are
        // remapped.
        std::unique_ptr<Component> clone = component->clone();
        clone->object_ = &copy;
        idMap.emplace_back(component->handleId(), clone->handleId());
        copy.components_.push_back(std::move(clone));
    }
    for (const Object* child : original.children_) {
        copyTree(*child, &copy, idMap);
    }
    return copy;
}

Object& Scene::instantiate(const Object& original, Object* parent) {
    return copyAndAttach(original, parent, nullptr, nullptr);
}

Object& Scene::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    return copyAndAttach(original, parent, &position, &rotation);
}

Object& Scene::copyAndAttach(const Object& original, Object* parent, const Vec3* position,
                             const Quat* rotation) {
    std::vector<std::pair<HandleId, HandleId>> idMap;
    Object& root = copyTree(original, parent, idMap);
    // Place the copy before its components are created, so creation steps see where it stands.
    if (position != nullptr) {
        root.setPosition(*position);
    }
    if (rotation != nullptr) {
        root.setRotation(*rotation);
    }
    // The whole tree is remapped before any component is attached, because attaching may run
    // onCreate, and that step must not meet references into the original. The list of objects is
    // taken beforehand, so objects that creation steps add are not visited here.
    std::vector<Object*> tree;
    collectTree(root, tree);
    RemapVisitor remap(idMap);
    for (Object* object : tree) {
        for (const auto& component : object->components_) {
            component->describe(remap);
        }
    }
    for (Object* object : tree) {
        for (const auto& component : object->components_) {
            componentAttached(*component);
        }
    }
    return root;
}

void Scene::remove(Object& object) {
    if (object.template_) {
        return;
    }
    markRemoved(object);
    removalsPending_ = true;
}

void Scene::removeAfter(Object& object, float seconds) {
    // Due in game time: called at 12.0 with 1.5 seconds, the removal falls due at 13.5 and
    // runScheduler() carries it out as a remove().
    timedRemovals_.push_back({object, time_.gameTime + static_cast<double>(seconds)});
}

void Scene::markRemoved(Object& object) {
    if (!object.removePending_) {
        object.removePending_ = true;
        markedForRemoval_.push_back(&object);
    }
    // Goes down even if the object was marked before, so children attached since then are marked
    // too; the flag keeps an object from entering the list twice.
    for (Object* child : object.children_) {
        markRemoved(*child);
    }
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (Object* object : tagged(tag)) {
        if (object->activeInHierarchy()) {
            found.push_back(object);
        }
    }
    return found;
}

Object* Scene::findWithTag(std::string_view tag) const {
    for (Object* object : tagged(tag)) {
        if (object->activeInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

// Builds the list for a tag on first request and hands out the same one afterwards, inactive
// objects included. Each list is held through a pointer, so the returned reference stays valid
// when lists for other tags are added, though its contents follow later changes.
const std::vector<Object*>& Scene::tagged(std::string_view tag) const {
    for (const auto& list : taggedObjects_) {
        if (list->tag == tag) {
            return list->objects;
        }
    }
    auto list = std::make_unique<TaggedObjects>(TaggedObjects{std::string(tag), {}});
    for (const auto& object : objects_) {
        if (object->tag_ == tag) {
            list->objects.push_back(object.get());
        }
    }
    taggedObjects_.push_back(std::move(list));
    return taggedObjects_.back()->objects;
}

// Does nothing when no list exists for the tag: tagged() will find the object in objects_ when it
// is first asked.
void Scene::addTagged(Object& object) {
    for (const auto& list : taggedObjects_) {
        if (list->tag == object.tag_) {
            // After every object earlier in the scene: usually the end, a new object being last.
            const auto place = std::upper_bound(
                list->objects.begin(), list->objects.end(), object.sceneIndex_,
                [](size_t at, const Object* other) { return at < other->sceneIndex_; });
            list->objects.insert(place, &object);
            return;
        }
    }
}

void Scene::tagChanged(Object& object, std::string_view before) {
    for (const auto& list : taggedObjects_) {
        if (list->tag == before) {
            std::erase(list->objects, &object);
            break;
        }
    }
    addTagged(object);
}

Object* Scene::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name_ == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

// Enters the component in the lists before any step runs, so its own onCreate can already find it
// through tracked(). A component attached before begin(), or to an inactive object, is only listed
// here; begin() or activityChanged() creates it later.
void Scene::componentAttached(Component& component) {
    Object& object = component.object();
    if (object.template_) {
        return;
    }
    component.attachOrder_ = ++attachCount_;
    track(component);
    const unsigned steps = component.steps();
    if ((steps & Component::kFrameStep) != 0) {
        component.frameSlot_ = static_cast<int32_t>(frameSteppers_.size());
        frameSteppers_.push_back(&component);
    }
    if ((steps & Component::kPhysicsStep) != 0) {
        component.physicsSlot_ = static_cast<int32_t>(physicsSteppers_.size());
        physicsSteppers_.push_back(&component);
    }
    if (running_ && object.activeInHierarchy()) {
        createComponent(component);
    }
}

// Finds a kind by its key; `isKind` is used to fill a new list and, later, by track() to test
// added components. Members stand in scene order, and on one object in the order of its
// components.
const std::vector<Component*>& Scene::tracked(const void* key,
                                              bool (*isKind)(const Component&)) const {
    for (const auto& kind : trackedKinds_) {
        if (kind->key == key) {
            return kind->members;
        }
    }
    auto kind = std::make_unique<TrackedKind>(TrackedKind{key, isKind, {}});
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            if (isKind(*component)) {
                kind->members.push_back(component.get());
            }
        }
    }
    trackedKinds_.push_back(std::move(kind));
    return trackedKinds_.back()->members;
}

void Scene::track(Component& component) {
    for (const auto& kind : trackedKinds_) {
        if (!kind->isKind(component)) {
            continue;
        }
        // After every member on an object earlier in the scene or on this same object: the
        // component is the last one its object has.
        const size_t index = component.object_->sceneIndex_;
        // With members on objects 1, 3, 3 and 5, a new one on object 3 goes in at index 3, before
        // the member on object 5.
        const auto place = std::upper_bound(
            kind->members.begin(), kind->members.end(), index,
            [](size_t at, const Component* member) { return at < member->object_->sceneIndex_; });
        kind->members.insert(place, &component);
    }
}

void Scene::awaitFirstFrame(Component& component) {
    // Kept in attachment order, as if every component were looked at in that order each frame.
    // One created while the first-frame steps run is reached this frame only if it comes after
    // the component whose step created it.
    const auto place = std::upper_bound(
        awaitingFirstFrame_.begin(), awaitingFirstFrame_.end(), component.attachOrder_,
        [](uint64_t order, const Component* other) { return order < other->attachOrder_; });
    const auto index = static_cast<size_t>(place - awaitingFirstFrame_.begin());
    awaitingFirstFrame_.insert(place, &component);
    // An insertion at or before the cursor moves the running component one place on, so the cursor
    // follows it. With the cursor at 2 and an insertion at 1, that component is now at 3, and the
    // new one waits for the next frame.
    if (inFirstFrameSteps_ && index <= firstFrameCursor_) {
        ++firstFrameCursor_;
    }
}

void Scene::createComponent(Component& component) {
    // Set before onCreate runs, so an activity change made inside that step finds the component
    // created and does not create it twice.
    component.created_ = true;
    awaitFirstFrame(component);
    guarded(component, "onCreate", [&component] { component.onCreate(); });
    if (component.isActive()) {
        guarded(component, "onEnable", [&component] { component.onEnable(); });
    }
}

// Runs the steps of an object whose activity has changed, then those of the children that follow
// it. Before begin() nothing happens, as begin() creates whatever is active by then.
void Scene::activityChanged(Object& object, bool nowActive) {
    if (!running_) {
        return;
    }
    // Reached by index: a step may add components to the object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (nowActive) {
            if (!component.created_) {
                createComponent(component);
            } else {
                guarded(component, "onEnable", [&component] { component.onEnable(); });
            }
        } else if (component.created_) {
            guarded(component, "onDisable", [&component] { component.onDisable(); });
            // Routines end for good when the object goes inactive; timers are left alone here and
            // cancelled in flushRemovals().
            scheduler_.stopRoutinesOf(component.handleId());
        }
        if (object.activeInHierarchy() != nowActive) {
            return;  // a step flipped the object back; its own setActive took over
        }
    }
    // A copy, since steps may change the list of children. A child whose own flag is off was
    // inactive before and stays so, and one marked for removal gets its last steps from
    // flushRemovals().
    const std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (child->active_ && !child->removePending_) {
            activityChanged(*child, nowActive);
        }
    }
}

void Scene::begin() {
    // Set first, so components that creation steps add to active objects are created by
    // componentAttached(). Both loops read the size again each time because those steps may add
    // objects and components, and created_ skips the ones already done.
    running_ = true;
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object& object = *objects_[i];
        if (!object.activeInHierarchy()) {
            continue;
        }
        for (size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            if (!component.created_) {
                createComponent(component);
            }
        }
    }
}

void Scene::runFirstFrameSteps() {
    // Only components past their creation step wait here; one whose object is inactive waits on.
    inFirstFrameSteps_ = true;
    for (firstFrameCursor_ = 0; firstFrameCursor_ < awaitingFirstFrame_.size();
         ++firstFrameCursor_) {
        Component* component = awaitingFirstFrame_[firstFrameCursor_];
        if (component->started_ || !component->enabled_ || !component->isActive()) {
            continue;
        }
        // Set before the call, so a step that throws is not run again next frame; the flag also
        // opens the way to physics and frame steps.
        component->started_ = true;
        guarded(*component, "onFirstFrame", [component] { component->onFirstFrame(); });
    }
    inFirstFrameSteps_ = false;
    std::erase_if(awaitingFirstFrame_, [](const Component* c) { return c->started_; });
}

void Scene::runPhysicsStep(float step) {
    // Fixed before the loop, so components added by a step wait for a later call. A null entry is
    // a hole left by a removed component.
    const size_t count = physicsSteppers_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = physicsSteppers_[i];
        if (component != nullptr && component->started_ && component->enabled_ &&
            component->isActive()) {
            guarded(*component, "onPhysicsStep",
                    [component, step] { component->onPhysicsStep(step); });
        }
    }
}

// Works like runPhysicsStep(). A component gets onFrame only after its onFirstFrame, so
// runFirstFrameSteps() must come earlier for a new one to take part in the same frame.
void Scene::runFrameSteps(float deltaTime) {
    const size_t count = frameSteppers_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = frameSteppers_[i];
        if (component != nullptr && component->started_ && component->enabled_ &&
            component->isActive()) {
            guarded(*component, "onFrame",
                    [component, deltaTime] { component->onFrame(deltaTime); });
        }
    }
}

void Scene::runScheduler() {
    scheduler_.run(
        [](HandleId owner) {
            const Component* component = componentOf(owner);
            return component != nullptr && component->isActive();
        },
        [](HandleId owner, const char* stepName, const std::function<void()>& step) {
            const Component* component = componentOf(owner);
            if (component != nullptr) {
                guarded(*component, stepName, step);
            }
        });
    // Drops entries whose object is gone or whose time has come. remove() only marks, so
    // timedRemovals_ does not change under the walk.
    std::erase_if(timedRemovals_, [this](const TimedRemoval& removal) {
        if (!removal.object) {
            return true;
        }
        if (!scheduler_.reached(removal.deadline)) {
            return false;
        }
        remove(*removal.object);
        return true;
    });
}

// Closes the holes and renumbers the slots: in A, null, C the slot of C goes from 2 to 1. The
// member pointer lets one function serve both step lists.
void Scene::pack(std::vector<Component*>& list, int32_t Component::*slot) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->*slot = static_cast<int32_t>(i);
    }
}

// Needs leaving_ set and the components still alive. Step entries are set to null, not erased, so
// the other slots stay right.
void Scene::dropFromStepLists(const std::vector<Object*>& leaving) {
    for (Object* object : leaving) {
        for (const auto& component : object->components_) {
            if (component->frameSlot_ >= 0) {
                frameSteppers_[static_cast<size_t>(component->frameSlot_)] = nullptr;
                component->frameSlot_ = -1;
                ++frameHoles_;
            }
            if (component->physicsSlot_ >= 0) {
                physicsSteppers_[static_cast<size_t>(component->physicsSlot_)] = nullptr;
                component->physicsSlot_ = -1;
                ++physicsHoles_;
            }
        }
    }
    // Packs once more than half the entries are holes: of 10 entries, 5 holes stay and 6 are
    // packed away.
    if (2 * frameHoles_ > frameSteppers_.size()) {
        pack(frameSteppers_, &Component::frameSlot_);
        frameHoles_ = 0;
    }
    if (2 * physicsHoles_ > physicsSteppers_.size()) {
        pack(physicsSteppers_, &Component::physicsSlot_);
        physicsHoles_ = 0;
    }
    std::erase_if(awaitingFirstFrame_, [](const Component* c) { return c->object_->leaving_; });
    for (const auto& kind : trackedKinds_) {
        std::erase_if(kind->members, [](const Component* c) { return c->object_->leaving_; });
    }
    for (const auto& list : taggedObjects_) {
        std::erase_if(list->objects, [](const Object* object) { return object->leaving_; });
    }
}

// Must not run from inside a step, since it destroys objects and may pack the lists that the step
// loops are walking.
void Scene::flushRemovals() {
    // Removal steps may ask for more removals; keep going until none are left. Each round takes
    // out exactly the objects that were leaving when it began, after their steps have run.
    while (removalsPending_) {
        removalsPending_ = false;
        // Objects put under a leaving parent after its removal was asked for leave with it;
        // otherwise they would outlive the parent they point at.
        for (size_t i = 0; i < markedForRemoval_.size(); ++i) {
            for (Object* child : markedForRemoval_[i]->children_) {
                markRemoved(*child);
            }
        }
        std::vector<Object*> leaving;
        // Emptying the list here sends requests made by the steps below to the next round.
        leaving.swap(markedForRemoval_);
        std::erase_if(leaving, [](const Object* object) { return object->template_; });
        if (leaving.empty()) {
            continue;
        }
        // In creation order, as the scene lists them.
        std::sort(leaving.begin(), leaving.end(),
                  [](const Object* a, const Object* b) { return a->sceneIndex_ < b->sceneIndex_; });
        // The flag is set on the whole group before any step runs, so the later passes can tell
        // this round's objects from those marked meanwhile.
        for (Object* object : leaving) {
            object->leaving_ = true;
        }

        for (Object* object : leaving) {
            const bool wasActive = object->activeInHierarchy();
            // Reached by index: a step may add components to the object.
            for (size_t i = 0; i < object->components_.size(); ++i) {
                Component* c = object->components_[i].get();
                // A created component gets onRemove even on an inactive object, but onDisable only
                // on an active one; one never created gets neither.
                if (wasActive && c->created_) {
                    guarded(*c, "onDisable", [c] { c->onDisable(); });
                }
                if (c->created_) {
                    guarded(*c, "onRemove", [c] { c->onRemove(); });
                }
                // Comes after the last steps, so routines and timers started in them are ended as
                // well.
                scheduler_.stopRoutinesOf(c->handleId());
                scheduler_.cancelTimersOf(c->handleId());
            }
        }
        for (Object* object : leaving) {
            if (object->parent_ != nullptr && !object->parent_->leaving_) {
                object->detachFromParent();
            }
            // A child that a removal step put under a leaving object goes in the next round.
            const std::vector<Object*> children = object->children_;
            for (Object* child : children) {
                if (!child->leaving_) {
                    child->detachFromParent();
                    markRemoved(*child);
                    removalsPending_ = true;
                }
            }
        }
        dropFromStepLists(leaving);

        // Pack the scene's list from the first leaving object on; the leaving objects go last,
        // in creation order.
        std::vector<std::unique_ptr<Object>> gone;
        gone.reserve(leaving.size());
        // Nothing before this index moves. With A, B, C, D and B and D leaving, it starts at 1, C
        // moves there from 2, and the list shrinks to two; the relative order holds, so tag and
        // kind lists stay sorted.
        size_t kept = leaving.front()->sceneIndex_;
        for (size_t i = kept; i < objects_.size(); ++i) {
            if (objects_[i]->leaving_) {
                gone.push_back(std::move(objects_[i]));
                continue;
            }
            if (i != kept) {
                objects_[kept] = std::move(objects_[i]);
            }
            objects_[kept]->sceneIndex_ = kept;
            ++kept;
        }
        objects_.resize(kept);
        // The objects are destroyed last, once objects_ and the step, tag and kind lists no longer
        // hold them.
        gone.clear();
    }
}

}  // namespace engine
