#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "game/state/WeaponClass.h"

namespace game {

/// The common projectile. It homes in on its target's current position, and on arrival damages
/// that enemy or, with an explosion radius, every enemy collider within the radius, showing its
/// impact effects there. ICE projectiles also slow what they hit, ELECTRIC ones stop it. A
/// projectile whose target is gone vanishes without effect.
class Bullet final : public engine::ComponentOf<Bullet> {
public:
    static constexpr const char* kClassName = "Bullet";
    /// How long the explosion effects stay in the scene after the projectile is made.
    static constexpr float kEffectLifetime = 3.0f;

    engine::Ref<engine::Object> target;
    float speed = 70.0f;  // world units per second
    float damage = 50.0f;
    WeaponClass classType = WeaponClass::Fire;
    float explosionRadius = 0.0f;                  // 0: single target
    engine::Ref<engine::Object> _bombImpact;       // template: particle effect
    engine::Ref<engine::Object> _bombImpact2;      // template: particle effect
    engine::Ref<engine::Object> _bombImpactLight;  // template: light flash
    engine::Ref<engine::Object> bombImpact;
    engine::Ref<engine::Object> bombImpact2;
    engine::Ref<engine::Object> bombImpactLight;
    std::string owner;  // the name of the hero that sent it, kept when the hero is gone

    void Seek(engine::Ref<engine::Object> newTarget) { target = newTarget; }
    void setDamage(float newDamage) { damage = newDamage; }
    void PassClassData(WeaponClass newClassType) { classType = newClassType; }
    void setOwner(std::string hero) { owner = std::move(hero); }

    /// Arrival: explode or damage the target, then go.
    void HitTarget();
    /// Shows the effects and damages every enemy collider within `explosionRadius`.
    void Explode();
    /// Damage, then the class's extra effect, on one enemy's object.
    void Damage(engine::Object& enemy);

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    engine::Ref<engine::Object> prepareEffect(const engine::Ref<engine::Object>& effectTemplate);
};

}  // namespace game
