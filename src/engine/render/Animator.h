#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

/// The animation wishes of an object: named triggers and flags the game sets, and the name of
/// the state it is in. The renderer reads them and plays the animations; a trigger stays set
/// until the renderer consumes it (or the game resets it), so each one plays once.
class Animator : public ComponentOf<Animator> {
public:
    static constexpr const char* kClassName = "Animator";

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    /// Whether the trigger was set; it is cleared by this, so only the first call sees it.
    bool consumeTrigger(std::string_view name);

    void setBool(std::string_view name, bool value);
    /// False for a flag never set.
    bool getBool(std::string_view name) const;

    /// Empty until the game sets one.
    const std::string& state() const { return state_; }
    void setState(std::string state) { state_ = std::move(state); }

    /// Lists the state, the pending triggers (joined with ", ") and every flag by its own name.
    void describe(FieldVisitor& visitor) override;

private:
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::string state_;
};

}  // namespace engine
