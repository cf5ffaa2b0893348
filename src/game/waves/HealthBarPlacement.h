#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace game {

/// Keeps an enemy's health bar just above its figure as the player sees it, in the close view
/// and in the view from straight above alike: every frame the bar moves to the figure's top,
/// then towards the top of the screen until it clears the figure's box. A tall or wide boss thus
/// wears its bar over its head instead of across its face.
///
/// Sits on the bar's object, a child of the enemy.
class HealthBarPlacement final : public engine::ComponentOf<HealthBarPlacement> {
public:
    static constexpr const char* kClassName = "HealthBarPlacement";

    /// The figure's box in the enemy's own space (feet at the origin, forward +z).
    engine::Vec3 boxMin{0.0f};
    engine::Vec3 boxMax{0.0f};
    /// Room between the figure and the bar's centre, in world units.
    float margin = 0.2f;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

    /// Where the bar goes for an enemy at `feet` turned by `turn`, seen by a camera whose up
    /// is `screenUp`.
    engine::Vec3 placeFor(engine::Vec3 feet, engine::Quat turn, engine::Vec3 screenUp) const;

private:
    // Everything the bar's place was last worked out from, and where that left the bar. The same
    // values give the same place, so a bar whose enemy and camera stood still stays as it is.
    struct Placed {
        engine::Mat4 enemyMatrix{1.0f};
        engine::Vec3 feet{0.0f};
        engine::Quat turn = engine::identityRotation();
        engine::Vec3 screenUp{0.0f};
        engine::Vec3 boxMin{0.0f};
        engine::Vec3 boxMax{0.0f};
        float margin = 0.0f;
        engine::Vec3 localPosition{0.0f};
    };

    engine::Ref<engine::Camera> camera_;
    std::optional<Placed> placed_;
};

}  // namespace game
