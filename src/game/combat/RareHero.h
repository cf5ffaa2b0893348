#pragma once

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/HeroBase.h"

namespace platform {
class LightningBolt;
}

namespace game {

class BulletRare;

/// The rare tier's way of fighting, one attack per weapon class: SWORD throws its own sword,
/// which snaps back; FIRE launches three reusable fireballs with a third of the damage each;
/// ICE drops an ice block on the target and fires an ice projectile; ELECTRIC flashes a bolt at
/// the target for 0.3 s and sends an invisible projectile that stops it; LASER holds a beam from
/// a head that turns while the body stays; FIREARM throws a bomb that ticks 1 s and explodes.
/// `UnitRare` fights this way in battle, `UnitRareTutorial` in the tutorial.
class RareHero : public HeroBase {
public:
    static constexpr float kLaserSoundPeriod = 0.2f;
    static constexpr float kFireballSpeeds[3] = {10.0f, 10.5f, 11.0f};
    static constexpr float kIceBulletSpeed = 40.0f;
    static constexpr float kIceBlockDrop = 0.5f;  // the block stands this far below the target
    static constexpr float kIceBlockLifetime = 1.0f;
    static constexpr float kBoltTime = 0.3f;

    engine::Ref<engine::Object> bulletPrefab;  // template: the FIREARM bomb
    engine::Ref<engine::Object> sword;         // child carrying a BulletRare and an idle animator
    engine::Ref<BulletRare> swordScript;
    engine::Ref<engine::Animator> anim;  // the sword's idle animation
    engine::Ref<engine::Animator> swordAttackAnim;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::ParticleEffect> laserImpact;
    engine::Ref<engine::Object> laserFirePoint;
    engine::Ref<engine::Animator> laserAttackAnim;
    bool laserAttack = false;
    engine::Ref<engine::Object> laserHead;
    engine::Ref<engine::Animator> firearmAttackAnim;
    engine::Ref<engine::Object> firearmAttackPoint;
    engine::Ref<engine::Object> fireBullet1;
    engine::Ref<engine::Object> fireBullet2;
    engine::Ref<engine::Object> fireBullet3;
    engine::Ref<engine::Object> fireLocation1;
    engine::Ref<engine::Object> fireLocation2;
    engine::Ref<engine::Object> fireLocation3;
    engine::Ref<engine::Animator> fireCharacterAnimator;  // optional
    engine::Ref<engine::Object> iceBlock;                 // template
    engine::Ref<engine::Animator> iceBlockAnimator;
    engine::Ref<engine::Object> iceBullet;               // template
    engine::Ref<engine::Animator> iceCharacterAnimator;  // optional
    engine::Ref<engine::Animator> superIceAnimator;      // optional
    engine::Ref<engine::Object> _lightningBolt;          // template
    engine::Ref<engine::Object> lightningBolt;
    engine::Ref<engine::Object> _invisibleElectricBullet;  // template
    engine::Ref<engine::Object> attackingPoint;
    engine::Ref<engine::Animator> elecCharacterAnimator;

    /// The beam: damage for this frame, the line and the impact on the target.
    void Laser(float deltaTime);
    /// The attack of the hero's class.
    void Shoot();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

protected:
    engine::Object& turningPart() override;
    void beforeFrame(float deltaTime) override;
    void whileIdle(float deltaTime) override;
    bool whileEngaged(float deltaTime) override;
    std::optional<AttackTiming> attack() override;

private:
    void throwSword();
    void launchFireballs();
    void dropIce();
    void throwBomb();
    engine::Routine delayedLightning();
};

}  // namespace game
