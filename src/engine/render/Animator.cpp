#include "engine/render/Animator.h"

namespace engine {

void Animator::setTrigger(std::string_view name) {
    triggers_.emplace(name);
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
}

}  // namespace engine
