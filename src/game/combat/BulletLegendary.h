#pragma once

#include "engine/core/Math.h"
#include "game/combat/Projectile.h"

namespace game {

class BulletMultipleDamage;

/// The legendary hero's projectile. An ICE, FIRE or FIREARM projectile owns an elemental area
/// (made at its first frame, radius 10); on arrival it hands the area its damage and class,
/// sets it off at the target and goes dark until the next attack (ICE and FIRE jump back to
/// `unitPosition` first). The FIREARM shell falls to the spot its target stood on at the attack.
/// A wing sword strikes its target, plays "SuperSword" and settles back at its local rest pose.
class BulletLegendary final : public engine::ComponentOf<BulletLegendary, Projectile> {
public:
    static constexpr const char* kClassName = "BulletLegendary";
    static constexpr float kAreaRadius = 10.0f;

    engine::Vec3 unitPosition{0.0f};
    float fireRadius = 0.0f;
    engine::Ref<engine::Object> _fireParticleEffect;  // template of the fire area
    engine::Ref<engine::Object> fireParticleEffect;
    engine::Ref<BulletMultipleDamage> fireMultipleDamageScript;
    float iceRadius = 0.0f;
    engine::Ref<engine::Object> _iceParticleEffect;  // template of the ice area
    engine::Ref<engine::Object> iceParticleEffect;
    engine::Ref<BulletMultipleDamage> iceMultipleDamageScript;
    float firearmRadius = 0.0f;
    engine::Ref<engine::Object> _firearmParticleEffect;  // template of the firearm area
    engine::Ref<engine::Object> firearmParticleEffect;
    engine::Ref<BulletMultipleDamage> firearmMultipleDamageScript;
    engine::Vec3 targetPosition{0.0f};
    engine::Vec3 originalPosition{0.0f};  // local rest position of a wing; (0, 0, 0): not set
    engine::Vec3 originalRotation{0.0f};  // local rest rotation of a wing, Euler degrees
    engine::Ref<engine::Object> swordExplosion;
    engine::Ref<engine::Object> _swordExplosion;  // template; may be none

    /// Its ICE hit only damages: the ICE area does the slowing.
    BulletLegendary() { iceSlows_ = false; }

    void setUnitPosition(engine::Vec3 position) { unitPosition = position; }

    void HitTarget();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    bool carriesArea() const {
        return classType == WeaponClass::Ice || classType == WeaponClass::Fire ||
               classType == WeaponClass::Firearm;
    }
    void restWing();
    void setOffArea(float radius, engine::Object& area, BulletMultipleDamage& script);
};

}  // namespace game
