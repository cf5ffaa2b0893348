/*
 * Drives the legendary heroes' projectiles, whose behaviour depends on classType. In the first
 * frame the ice, fire and firearm types prepare a sleeping area effect and the sword type an
 * explosion. Each later frame flies the object towards its aim; on arrival the area types pass
 * their values to the area's damage script and go to sleep, while the others damage the target
 * directly. A sword is a wing that returns to its resting pose and hands back to its animator, so
 * it is disabled rather than removed.
 */
#include "game/combat/BulletLegendary.h"

#include "game/combat/EnemyHit.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/AudioManager.h"
#include "game/combat/BulletMultipleDamage.h"
#include "game/effects/SelfDestroy.h"
#include "game/waves/Enemy.h"

namespace game {

void BulletLegendary::describe(engine::FieldVisitor& v) {
    v.value("target", target);
    v.value("speed", speed);
    v.value("damage", damage);
    describeWeaponClass(v, "classType", classType);
    v.value("fireRadius", fireRadius);
    v.value("_fireParticleEffect", _fireParticleEffect);
    v.value("fireParticleEffect", fireParticleEffect);
    v.value("fireMultipleDamageScript", fireMultipleDamageScript);
    v.value("iceRadius", iceRadius);
    v.value("_iceParticleEffect", _iceParticleEffect);
    v.value("iceParticleEffect", iceParticleEffect);
    v.value("iceMultipleDamageScript", iceMultipleDamageScript);
    v.value("firearmRadius", firearmRadius);
    v.value("_firearmParticleEffect", _firearmParticleEffect);
    v.value("firearmParticleEffect", firearmParticleEffect);
    v.value("firearmMultipleDamageScript", firearmMultipleDamageScript);
    v.value("swordExplosion", swordExplosion);
    v.value("_swordExplosion", _swordExplosion);
    v.value("owner", owner);
}

void BulletLegendary::onFirstFrame() {
    // The switch picks the fields of one weapon class through these pointers, so the creation code
    // below is written once for the three area types.
    engine::Ref<engine::Object>* area = nullptr;
    const engine::Ref<engine::Object>* areaTemplate = nullptr;
    float* radius = nullptr;
    switch (classType) {
        case WeaponClass::Ice:
            area = &iceParticleEffect;
            areaTemplate = &_iceParticleEffect;
            radius = &iceRadius;
            break;
        case WeaponClass::Fire:
            area = &fireParticleEffect;
            areaTemplate = &_fireParticleEffect;
            radius = &fireRadius;
            break;
        case WeaponClass::Firearm:
            area = &firearmParticleEffect;
            areaTemplate = &_firearmParticleEffect;
            radius = &firearmRadius;
            break;
        case WeaponClass::Sword:
            // The explosion is made unrotated and kept for later strikes. The return skips the
            // area set-up, for which the pointers are still null.
            if (_swordExplosion) {
                swordExplosion = scene().instantiate(*_swordExplosion, object().position(),
                                                     engine::identityRotation());
            }
            return;
        default:
            return;
    }
    // Without a template the area stays empty, and on arrival the projectile goes to sleep without
    // setting one off.
    if (!*areaTemplate) {
        return;
    }
    engine::Object& made =
        scene().instantiate(**areaTemplate, object().position(), object().rotation());
    if (auto* marker = made.getComponent<SelfDestroy>()) {
        marker->parentObject = object();
    }
    *radius = kAreaRadius;
    // The area sleeps until setOffArea has given it its values.
    made.setActive(false);
    *area = made;
}

void BulletLegendary::restWing() {
    // A position of exactly zero counts as not recorded, and the wing then stays where it is.
    if (originalPosition != engine::Vec3(0.0f)) {
        object().setLocalPosition(originalPosition);
        object().setLocalRotation(engine::fromEulerDegrees(originalRotation));
    }
    // Turning off this component and turning on the animator belong together: one moves the wing
    // in flight, the other at rest.
    setEnabled(false);
    if (auto* wingAnim = object().getComponentInChildren<engine::Animator>()) {
        wingAnim->setEnabled(true);
    }
}

void BulletLegendary::onFrame(float deltaTime) {
    // Losing the target ends the flight in one of three ways: a sword goes back to rest, an object
    // for which carriesArea() holds is put to sleep, and the rest are removed. The return matters
    // because the code below dereferences the target.
    if (!target) {
        if (classType == WeaponClass::Sword) {
            restWing();
        } else if (carriesArea()) {
            object().setActive(false);
        } else {
            scene().remove(object());
        }
        return;
    }
    // The shell falls to where its target stood at the attack; the others follow their target.
    const engine::Vec3 aim =
        classType == WeaponClass::Firearm ? targetPosition : target->position();
    if (!flyToward(aim, deltaTime)) {
        return;
    }
    switch (classType) {
        case WeaponClass::Ice:
            // The script is looked up at the first arrival and kept, so later arrivals skip the
            // search. An area without that script leaves the field empty and isn't set off.
            if (iceParticleEffect && iceMultipleDamageScript.get() == nullptr) {
                iceMultipleDamageScript = iceParticleEffect->getComponent<BulletMultipleDamage>();
            }
            if (iceMultipleDamageScript) {
                setOffArea(iceRadius, *iceParticleEffect, *iceMultipleDamageScript);
            }
            // The object is moved back to unitPosition before it sleeps, so it is already there
            // when it is next activated.
            object().setPosition(unitPosition);
            object().setActive(false);
            break;
        case WeaponClass::Fire:
            if (fireParticleEffect && fireMultipleDamageScript.get() == nullptr) {
                fireMultipleDamageScript = fireParticleEffect->getComponent<BulletMultipleDamage>();
            }
            // As with ice, a missing script skips the area, but the projectile still returns and
            // sleeps.
            if (fireMultipleDamageScript) {
                setOffArea(fireRadius, *fireParticleEffect, *fireMultipleDamageScript);
            }
            object().setPosition(unitPosition);
            object().setActive(false);
            break;
        case WeaponClass::Firearm:
            if (firearmParticleEffect && firearmMultipleDamageScript.get() == nullptr) {
                firearmMultipleDamageScript =
                    firearmParticleEffect->getComponent<BulletMultipleDamage>();
            }
            if (firearmMultipleDamageScript) {
                setOffArea(firearmRadius, *firearmParticleEffect, *firearmMultipleDamageScript);
            }
            // Unlike ice and fire, the shell sleeps where it landed and isn't moved back to
            // unitPosition.
            object().setActive(false);
            break;
        default:
            // Swords and the types without an area end up here and strike the target itself.
            HitTarget();
            break;
    }
}

// Values first, then the area goes where the target is and wakes; a running area only takes
// the new values and place.
void BulletLegendary::setOffArea(float radius, engine::Object& area, BulletMultipleDamage& script) {
    script.radius = radius;
    script.damage = damage;
    script.classType = classType;
    script.owner = owner;
    // The target's current position is used, which for a shell can differ from the targetPosition
    // it flew to. The target must be set, as onFrame has checked.
    area.setPosition(target->position());
    area.setActive(true);
}

void BulletLegendary::HitTarget() {
    Damage(*target);
    // Other types are used up by the hit, whereas the code after this block keeps the sword's
    // object for another strike.
    if (classType != WeaponClass::Sword) {
        scene().remove(object());
        return;
    }
    if (swordExplosion) {
        swordExplosion->setPosition(target->position());
        // The particle effect may sit on a child of the explosion object, hence the search through
        // its children. Playing it again at each hit lets one explosion object serve repeatedly.
        if (auto* particles = swordExplosion->getComponentInChildren<engine::ParticleEffect>()) {
            particles->play();
        }
    }
    playSound("SuperSword");
    // The pose is restored in local coordinates, so the wing returns to its place relative to its
    // parent even if that has moved or turned during the flight.
    object().setLocalPosition(originalPosition);
    object().setLocalRotation(engine::fromEulerDegrees(originalRotation));
    setEnabled(false);
    if (auto* wingAnim = object().getComponentInChildren<engine::Animator>()) {
        wingAnim->setEnabled(true);
    }
}

}  // namespace game
