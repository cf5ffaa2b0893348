#pragma once

#include "engine/core/Math.h"
#include "game/combat/Projectile.h"

namespace game {

/// The super hero's projectile: the three swords, the missile and the invisible fire and
/// electric projectiles. It homes in and arrives within one frame's travel. A sword goes back to
/// its resting point (the first one shows its explosion where it struck); the missile (an
/// explosion radius above 0) damages every enemy around and waits, dark, for its next launch;
/// the electric projectile goes dark until the hero wakes it again next frame.
class BulletSuper final : public engine::ComponentOf<BulletSuper, Projectile> {
public:
    static constexpr const char* kClassName = "BulletSuper";

    float explosionRadius = 0.0f;
    engine::Vec3 originalPosition{0.0f};  // world; (0, 0, 0) until the hero sets it
    engine::Quat originalRotation = engine::identityRotation();
    engine::Ref<engine::Object> MissileEffect;
    engine::Ref<engine::Object> _swordExplosion;  // template, first sword only
    engine::Ref<engine::Object> swordExplosion;

    void HitTarget();
    void Explode();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    void restSword();
};

}  // namespace game
