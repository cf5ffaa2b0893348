/*
 * Homes a projectile in on its target and parks or removes it by weapon class. onFrame handles a
 * lost target itself and otherwise calls HitTarget on arrival, which goes to Explode when there is
 * an explosion radius. Swords end in restSword, which disables this component, so they must be
 * enabled again before the next flight.
 */
#include "game/combat/BulletSuper.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/AudioManager.h"
#include "game/effects/SelfDestroy.h"

namespace game {

void BulletSuper::describe(engine::FieldVisitor& v) {
    v.value("target", target);
    v.value("speed", speed);
    v.value("damage", damage);
    v.value("explosionRadius", explosionRadius);
    describeWeaponClass(v, "classType", classType);
    v.value("MissileEffect", MissileEffect);
    v.value("_swordExplosion", _swordExplosion);
    v.value("swordExplosion", swordExplosion);
    v.value("owner", owner);
}

void BulletSuper::onFirstFrame() {
    if (classType == WeaponClass::Sword && _swordExplosion) {
        engine::Object& effect =
            scene().instantiate(*_swordExplosion, object().position(), object().rotation());
        if (auto* marker = effect.getComponent<SelfDestroy>()) {
            marker->parentObject = object();
        }
        swordExplosion = effect;
    }
}

void BulletSuper::restSword() {
    setEnabled(false);
    if (auto* idle = object().getComponentInChildren<engine::Animator>()) {
        idle->setEnabled(true);
    }
}

void BulletSuper::onFrame(float deltaTime) {
    if (!target) {
        if (classType == WeaponClass::Sword) {
            // A zero position means no resting point has been set, so the sword stays where it is
            // instead of jumping to the world origin.
            if (originalPosition != engine::Vec3(0.0f)) {
                object().setPosition(originalPosition);
                object().setRotation(originalRotation);
            }
            restSword();
        } else {
            // Losing the target only deactivates the projectile, whatever its class. After a
            // direct hit, by contrast, only a sword or an ELECTRIC projectile is kept.
            object().setActive(false);
        }
        return;
    }
    if (flyToward(target->position(), deltaTime)) {
        HitTarget();
    }
}

void BulletSuper::HitTarget() {
    // The blast replaces the direct hit: returning here keeps the target from being damaged by
    // both.
    if (explosionRadius > 0.0f) {
        Explode();
        return;
    }
    Damage(*target);
    if (classType == WeaponClass::Sword) {
        if (swordExplosion) {
            swordExplosion->setPosition(target->position());
            if (auto* particles =
                    swordExplosion->getComponentInChildren<engine::ParticleEffect>()) {
                particles->play();
            }
        }
        object().setPosition(originalPosition);
        object().setRotation(originalRotation);
        restSword();
    } else if (classType == WeaponClass::Electric) {
        object().setActive(false);
    } else {
        scene().remove(object());
    }
}

void BulletSuper::Explode() {
    playSound("FirearmExplosion");
    // The blast is centred on where the projectile stopped, not on the target, and the effect is
    // placed at that same point.
    const engine::Vec3 here = object().position();
    damageEnemiesWithin(here, explosionRadius);
    if (MissileEffect) {
        MissileEffect->setPosition(here);
        if (auto* particles = MissileEffect->getComponentInChildren<engine::ParticleEffect>()) {
            particles->play();
        }
    }
    // Deactivated rather than removed, so the same object can be launched again.
    object().setActive(false);
}

}  // namespace game
