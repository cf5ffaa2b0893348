#pragma once

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/HeroBase.h"

namespace game {

class BulletSuper;

/// The super hero. Every object it fights with is made once when it starts and reused: SWORD
/// throws three swords with a third of the damage each, the first one bursting where it
/// strikes; FIRE bursts a fire explosion on the target and sends an invisible projectile with
/// the damage; ELECTRIC holds a bolt on its target, dealing twice its damage per second, while an
/// invisible projectile stops the target again and again; LASER fires two beams from a turning
/// head; FIREARM launches a missile that explodes over an area. An ICE super hero only turns
/// toward its target (its frost comes from the content of its template).
class UnitSuper final : public engine::ComponentOf<UnitSuper, HeroBase> {
public:
    static constexpr const char* kClassName = "UnitSuper";
    static constexpr float kElectricDamageFactor = 2.0f;
    static constexpr float kMissileEffectTime = 1.0f;
    static constexpr engine::Vec3 kFireEffectTilt{-90.0f, 0.0f, 0.0f};

    engine::Ref<engine::Object> bulletPrefab;  // template, for a class outside the six
    engine::Ref<engine::Object> _Laser1;       // templates of the two beams
    engine::Ref<engine::Object> _Laser2;
    engine::Ref<engine::Object> shootingPoint1;
    engine::Ref<engine::Object> shootingPoint2;
    engine::Ref<engine::Object> laserHead;
    engine::Ref<engine::Animator> laserAttack;
    engine::Ref<engine::LineRenderer> lineRenderer1;
    engine::Ref<engine::ParticleEffect> laserImpact1;
    engine::Ref<engine::LineRenderer> lineRenderer2;
    engine::Ref<engine::ParticleEffect> laserImpact2;
    engine::Ref<engine::Object> Laser1;
    engine::Ref<engine::Object> Laser2;
    engine::Ref<engine::Object> _lightningBolt;  // template
    engine::Ref<engine::Object> lightningBolt;
    engine::Ref<engine::Object> _invisibleElectricBullet;  // template
    engine::Ref<engine::Object> invisibleElectricBullet;
    engine::Ref<engine::Animator> elecAttackAnim;  // optional
    engine::Ref<engine::Object> elecStartPoint;
    engine::Ref<engine::Object> _swordBullet;  // templates of the three swords
    engine::Ref<engine::Object> _swordBullet2;
    engine::Ref<engine::Object> _swordBullet3;
    engine::Ref<engine::Object> bulletPosition1;
    engine::Ref<engine::Object> bulletPosition2;
    engine::Ref<engine::Object> bulletPosition3;
    engine::Ref<engine::Object> swordExplosion;  // template
    engine::Ref<engine::Animator> swordAttackAnim;
    engine::Ref<engine::Object> swordBullet1;
    engine::Ref<engine::Object> swordBullet2;
    engine::Ref<engine::Object> swordBullet3;
    engine::Ref<BulletSuper> swordScript1;
    engine::Ref<BulletSuper> swordScript2;
    engine::Ref<BulletSuper> swordScript3;
    engine::Ref<engine::Animator> swordAnim1;
    engine::Ref<engine::Animator> swordAnim2;
    engine::Ref<engine::Animator> swordAnim3;
    engine::Ref<engine::Object> _invisibleFireBullet;  // template
    engine::Ref<engine::Object> invisibleFireBullet;
    engine::Ref<engine::Object> _fireExplosionEffect;  // template
    engine::Ref<engine::Object> fireExplosionEffect;
    engine::Ref<engine::Animator> fireAttackAnim;
    engine::Ref<engine::Object> _missile;  // template
    engine::Ref<engine::Object> missile;
    engine::Ref<BulletSuper> missileScript;
    engine::Ref<engine::Object> _missileExplosionEffect;  // template
    engine::Ref<engine::Object> missileExplosionEffect;
    engine::Ref<engine::Object> missileFirePoint;
    engine::Ref<engine::Animator> firearmAttackAnim;
    engine::Ref<engine::Animator> firearmMovementAnim;
    engine::Ref<engine::Animator> sparkAnimator;  // optional: "Jump" at every attack

    /// Both beams on the target; the damage is dealt once for the two.
    void Laser(float deltaTime);
    void Shoot();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

protected:
    engine::Object& turningPart() override;
    void whileIdle(float deltaTime) override;
    void beforeTurn(float deltaTime) override;
    bool whileEngaged(float deltaTime) override;
    std::optional<AttackTiming> attack() override;

private:
    void prepareBeams();
    void prepareSwords();
    void prepareMissile();
    void prepareLightning();
    void prepareFire();
    void throwSwords();
    void burstFire();
    void launchMissile();
    engine::Routine DelayedMissilePause();
};

}  // namespace game
