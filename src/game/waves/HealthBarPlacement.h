#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace game {

/// A rectangle of the screen in pixels from the top-left (y grows downwards).
struct ScreenBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool contains(float x, float y) const { return x > left && x < right && y > top && y < bottom; }
    bool operator==(const ScreenBox&) const = default;
};

/// Keeps an enemy's health bar just above its figure as the player sees it, in the close view
/// and in the view from straight above alike: every frame the bar moves to the figure's top,
/// then towards the top of the screen until it clears the figure's box. A tall or wide boss thus
/// wears its bar over its head instead of across its face.
///
/// The counters' bar across the top of the screen and the buttons under it hide what walks
/// there. While an enemy's figure shows but its health bar's place lies under one of them (an
/// enemy just leaving the spawn, a tall boss at the top of the path), the bar is kept just below
/// it, in front of the figure, so the player can read it.
///
/// Sits on the bar's object, a child of the enemy; the bar's size is its Image's.
class HealthBarPlacement final : public engine::ComponentOf<HealthBarPlacement> {
public:
    static constexpr const char* kClassName = "HealthBarPlacement";

    /// The figure's box in the enemy's own space (feet at the origin, forward +z).
    engine::Vec3 boxMin{0.0f};
    engine::Vec3 boxMax{0.0f};
    /// Room between the figure and the bar's centre, in world units.
    float margin = 0.2f;
    /// What the interface draws over the battle at the top of the screen, with a little room
    /// around each; every enemy of a battle shares one list (none: nothing is covered).
    std::shared_ptr<const std::vector<ScreenBox>> covers;
    /// The room each cover keeps around it, in screen pixels: a figure peeking out into it shows.
    float coverRoom = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

    /// Where the bar goes for an enemy at `feet` turned by `turn`, seen by a camera whose up
    /// is `screenUp`.
    engine::Vec3 placeFor(engine::Vec3 feet, engine::Quat turn, engine::Vec3 screenUp) const;
    /// Where a bar of `barHalfSize` (world units) goes for an enemy at `feet` turned by `turn`,
    /// seen by `camera`: over the figure, or just below what covers that place while some of the
    /// figure shows.
    engine::Vec3 placeInView(engine::Vec3 feet, engine::Quat turn, const engine::Camera& camera,
                             engine::Vec2 barHalfSize) const;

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
        engine::Vec2 barHalfSize{0.0f};
        engine::Vec3 localPosition{0.0f};
    };

    engine::Ref<engine::Camera> camera_;
    std::optional<Placed> placed_;
    std::shared_ptr<const std::vector<ScreenBox>> placedCovers_;
};

}  // namespace game
