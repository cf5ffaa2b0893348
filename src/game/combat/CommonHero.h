#pragma once

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/HeroBase.h"

namespace game {

/// The common tier's way of fighting: one projectile per attack from `bulletPrefab`, or for a
/// LASER hero a continuous beam that deals `finalDamage` per second. `Unit` fights this way in
/// battle, `UnitTutorial` in the tutorial.
class CommonHero : public HeroBase {
public:
    static constexpr float kLaserSoundPeriod = 0.2f;
    /// How far in front of the target the beam's impact effect sits, toward the hero.

    engine::Ref<engine::Object> bulletPrefab;  // template
    engine::Ref<engine::Object> firePoint;     // the muzzle
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::ParticleEffect> laserImpact;
    engine::Ref<engine::Object> laserFirePoint;
    engine::Ref<engine::Animator> sparkAnimator;  // optional: "Jump" at every shot
    engine::Ref<engine::Animator> attackAnimator;

    /// The beam: damage for this frame, then the line and the impact placed on the target.
    void Laser(float deltaTime);
    /// One projectile from the muzzle, handed the target, the damage and the weapon class.
    void Shoot();

    void describe(engine::FieldVisitor& v) override;

protected:
    void whileIdle(float deltaTime) override;
    bool whileEngaged(float deltaTime) override;
    std::optional<AttackTiming> attack() override;

private:
    bool holdsBeam() const { return entry.classType == WeaponClass::Laser; }
};

}  // namespace game
