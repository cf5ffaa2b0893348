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
/// The counters' bar across the top of the screen hides what walks under it. While an enemy's
/// figure shows below that bar but its health bar's place lies under it (an enemy just leaving
/// the spawn, a tall boss at the top of the path), the bar is kept just below the counters, in
/// front of the figure, so the player can read it.
///
/// Sits on the bar's object, a child of the enemy; the bar's height is its Image's.
class HealthBarPlacement final : public engine::ComponentOf<HealthBarPlacement> {
public:
    static constexpr const char* kClassName = "HealthBarPlacement";

    /// The figure's box in the enemy's own space (feet at the origin, forward +z).
    engine::Vec3 boxMin{0.0f};
    engine::Vec3 boxMax{0.0f};
    /// Room between the figure and the bar's centre, in world units.
    float margin = 0.2f;
    /// Screen pixels from the top that the interface covers (0: nothing).
    float coveredTop = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

    /// Where the bar goes for an enemy at `feet` turned by `turn`, seen by a camera whose up
    /// is `screenUp`.
    engine::Vec3 placeFor(engine::Vec3 feet, engine::Quat turn, engine::Vec3 screenUp) const;
    /// Where the bar of half height `barHalfHeight` goes for an enemy at `feet` turned by `turn`,
    /// seen by `camera`: over the figure, or just below the covered top of the screen while the
    /// figure shows below it and the place over the figure does not.
    engine::Vec3 placeInView(engine::Vec3 feet, engine::Quat turn, const engine::Camera& camera,
                             float barHalfHeight) const;

private:
    // Everything the bar's place was last worked out from, and where that left the bar. The same
    // values give the same place, so a bar whose enemy and camera stood still stays as it is.
    struct Placed {
        engine::Mat4 enemyMatrix{1.0f};
        engine::Vec3 feet{0.0f};
        engine::Quat turn = engine::identityRotation();
        engine::Vec3 cameraPosition{0.0f};
        engine::Quat cameraTurn = engine::identityRotation();
        float fieldOfView = 0.0f;
        engine::Vec3 boxMin{0.0f};
        engine::Vec3 boxMax{0.0f};
        float margin = 0.0f;
        float coveredTop = 0.0f;
        float barHalfHeight = 0.0f;
        engine::Vec3 localPosition{0.0f};
    };

    engine::Ref<engine::Camera> camera_;
    std::optional<Placed> placed_;
};

}  // namespace game
