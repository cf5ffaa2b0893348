#pragma once

#include "game/combat/Projectile.h"

namespace game {

/// The common projectile. It homes in on its target's current position, and on arrival damages
/// that enemy or, with an explosion radius, every enemy collider within the radius, showing its
/// impact effects there. ICE projectiles also slow what they hit, ELECTRIC ones stop it. A
/// projectile whose target is gone vanishes without effect.
class Bullet final : public engine::ComponentOf<Bullet, Projectile> {
public:
    static constexpr const char* kClassName = "Bullet";
    /// How long the explosion effects stay in the scene after the projectile is made.
    static constexpr float kEffectLifetime = 3.0f;
    /// The common projectile arrives once its target is within two frames' travel.
    static constexpr float kArrivalSteps = 2.0f;

    float explosionRadius = 0.0f;                  // 0: single target
    engine::Ref<engine::Object> _bombImpact;       // template: particle effect
    engine::Ref<engine::Object> _bombImpact2;      // template: particle effect
    engine::Ref<engine::Object> _bombImpactLight;  // template: light flash
    engine::Ref<engine::Object> bombImpact;
    engine::Ref<engine::Object> bombImpact2;
    engine::Ref<engine::Object> bombImpactLight;

    /// Arrival: explode or damage the target, then go.
    void HitTarget();
    /// Shows the effects and damages every enemy collider within `explosionRadius`.
    void Explode();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    engine::Ref<engine::Object> prepareEffect(const engine::Ref<engine::Object>& effectTemplate);
};

}  // namespace game
