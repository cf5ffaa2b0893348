#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/WeaponClass.h"

namespace game {

/// The super hero's projectile: the three swords, the missile and the invisible fire and
/// electric projectiles. It homes in and arrives within one frame's travel. A sword goes back to
/// its resting point (the first one shows its explosion where it struck); the missile (an
/// explosion radius above 0) damages every enemy around and waits, dark, for its next launch;
/// the electric projectile goes dark until the hero wakes it again next frame.
class BulletSuper final : public engine::ComponentOf<BulletSuper> {
public:
    static constexpr const char* kClassName = "BulletSuper";

    engine::Ref<engine::Object> target;
    float speed = 70.0f;
    float damage = 50.0f;
    float explosionRadius = 0.0f;
    WeaponClass classType = WeaponClass::Fire;
    engine::Vec3 originalPosition{0.0f};  // world; (0, 0, 0) until the hero sets it
    engine::Quat originalRotation = engine::identityRotation();
    engine::Ref<engine::Object> MissileEffect;
    engine::Ref<engine::Object> _swordExplosion;  // template, first sword only
    engine::Ref<engine::Object> swordExplosion;
    std::string owner;  // the name of the hero that sent it, kept when the hero is gone

    void Seek(engine::Ref<engine::Object> newTarget) { target = newTarget; }
    void setDamage(float newDamage) { damage = newDamage; }
    void PassClassData(WeaponClass newClassType) { classType = newClassType; }
    void setOwner(std::string hero) { owner = std::move(hero); }

    void HitTarget();
    void Explode();
    void Damage(engine::Object& enemy);

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    void restSword();
};

}  // namespace game
