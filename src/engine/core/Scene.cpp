#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/core/Journal.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Points references inside a copied tree at the copy's own objects and components.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const std::vector<std::pair<HandleId, HandleId>>& map) : map_(map) {}
    void reference(const char*, int, HandleId& id) override {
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
    components_.clear();
    objects_.clear();
    templates_.clear();
}

void Scene::guarded(const Component& component, const char* stepName,
                    const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        log(std::string("error in ") + component.className() + "." + stepName + ": " +
            error.what());
    } catch (...) {
        log(std::string("error in ") + component.className() + "." + stepName +
            ": an exception that is not a std::exception");
    }
}

Object& Scene::createObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object& created = *object;
    if (parent != nullptr && parent->isTemplate()) {
        created.template_ = true;
        templates_.push_back(std::move(object));
    } else {
        objects_.push_back(std::move(object));
    }
    if (parent != nullptr) {
        created.parent_ = parent;
        parent->children_.push_back(&created);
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
    copy.template_ = parent != nullptr && parent->template_;
    (copy.template_ ? templates_ : objects_).push_back(std::move(object));
    if (parent != nullptr) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    idMap.emplace_back(original.handleId(), copy.handleId());
    for (const auto& component : original.components_) {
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

void Scene::markRemoved(Object& object) {
    object.removePending_ = true;
    for (Object* child : object.children_) {
        markRemoved(*child);
    }
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (object->tag_ == tag && object->activeInHierarchy()) {
            found.push_back(object.get());
        }
    }
    return found;
}

Object* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->tag_ == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

Object* Scene::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name_ == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::componentAttached(Component& component) {
    Object& object = component.object();
    if (object.template_) {
        return;
    }
    components_.push_back(&component);
    if (running_ && object.activeInHierarchy()) {
        createComponent(component);
    }
}

void Scene::createComponent(Component& component) {
    component.created_ = true;
    guarded(component, "onCreate", [&component] { component.onCreate(); });
    if (component.isActive()) {
        guarded(component, "onEnable", [&component] { component.onEnable(); });
    }
}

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
            scheduler_.stopRoutinesOf(component.handleId());
        }
        if (object.activeInHierarchy() != nowActive) {
            return;  // a step flipped the object back; its own setActive took over
        }
    }
    const std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (child->active_ && !child->removePending_) {
            activityChanged(*child, nowActive);
        }
    }
}

void Scene::begin() {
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
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component == nullptr || component->started_ || !component->created_ ||
            !component->enabled_ || !component->isActive()) {
            continue;
        }
        component->started_ = true;
        guarded(*component, "onFirstFrame", [component] { component->onFirstFrame(); });
    }
}

void Scene::runPhysicsStep(float step) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component != nullptr && component->started_ && component->enabled_ &&
            component->isActive()) {
            guarded(*component, "onPhysicsStep",
                    [component, step] { component->onPhysicsStep(step); });
        }
    }
}

void Scene::runFrameSteps(float deltaTime) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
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
            auto* component = dynamic_cast<Component*>(HandleTable::lookup(owner));
            return component != nullptr && component->isActive();
        },
        [](HandleId owner, const char* stepName, const std::function<void()>& step) {
            auto* component = dynamic_cast<Component*>(HandleTable::lookup(owner));
            if (component != nullptr) {
                guarded(*component, stepName, step);
            }
        });
}

void Scene::flushRemovals() {
    // Removal steps may ask for more removals; keep going until none are left. Each round takes
    // out exactly the objects that were leaving when it began, after their steps have run.
    while (removalsPending_) {
        removalsPending_ = false;
        // Objects put under a leaving parent after its removal was asked for leave with it;
        // otherwise they would outlive the parent they point at.
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i]->removePending_) {
                markRemoved(*objects_[i]);
            }
        }
        std::vector<Object*> leaving;
        for (const auto& object : objects_) {
            if (object->removePending_) {
                leaving.push_back(object.get());
            }
        }
        const std::unordered_set<const Object*> isLeaving(leaving.begin(), leaving.end());

        for (Object* object : leaving) {
            const bool wasActive = object->activeInHierarchy();
            // Reached by index: a step may add components to the object.
            for (size_t i = 0; i < object->components_.size(); ++i) {
                Component* c = object->components_[i].get();
                if (wasActive && c->created_) {
                    guarded(*c, "onDisable", [c] { c->onDisable(); });
                }
                if (c->created_) {
                    guarded(*c, "onRemove", [c] { c->onRemove(); });
                }
                scheduler_.stopRoutinesOf(c->handleId());
                scheduler_.cancelTimersOf(c->handleId());
            }
        }
        for (Object* object : leaving) {
            if (object->parent_ != nullptr && isLeaving.count(object->parent_) == 0) {
                object->detachFromParent();
            }
            // A child that a removal step put under a leaving object goes in the next round.
            const std::vector<Object*> children = object->children_;
            for (Object* child : children) {
                if (isLeaving.count(child) == 0) {
                    child->detachFromParent();
                    markRemoved(*child);
                    removalsPending_ = true;
                }
            }
        }
        std::erase_if(components_,
                      [&isLeaving](Component* c) { return isLeaving.count(&c->object()) != 0; });
        std::erase_if(objects_, [&isLeaving](const std::unique_ptr<Object>& o) {
            return isLeaving.count(o.get()) != 0;
        });
    }
}

}  // namespace engine
