#pragma once

#include "engine/core/Component.h"

namespace game {

/// Removes objects a given time of game time from now, whatever happens meanwhile to the object
/// that asked: a projectile's explosion effects go 3 s after the projectile was made, even when
/// the projectile itself is long gone and the effects were never shown. One lives per scene, made
/// on first use.
class DelayedRemoval final : public engine::ComponentOf<DelayedRemoval> {
public:
    static constexpr const char* kClassName = "DelayedRemoval";

    /// Removes `object` after `seconds` of game time (stopped by pause), unless it is gone by
    /// then.
    static void schedule(engine::Object& object, float seconds);

private:
    static inline engine::Ref<DelayedRemoval> instance;

    engine::Routine removeLater(engine::Ref<engine::Object> object, float seconds);
};

}  // namespace game
