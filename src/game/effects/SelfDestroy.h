#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marks an effect object left in the scene by a hero or a projectile. At the start of each
/// countdown the wave spawner removes marked top-level objects whose owner is gone.
class SelfDestroy final : public engine::ComponentOf<SelfDestroy> {
public:
    static constexpr const char* kClassName = "SelfDestroy";

    engine::Ref<engine::Object> parentObject;

    void describe(engine::FieldVisitor& v) override { v.value("parentObject", parentObject); }
};

}  // namespace game
