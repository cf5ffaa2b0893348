/*
 * Flies a projectile at its target each frame and resolves the hit on arrival, either as damage to
 * that one enemy or as an explosion. Explosion effects are created hidden in the first frame and
 * are merely shown and moved at impact. The projectile removes itself after the hit, or as soon as
 * it finds its target gone.
 */
#include "game/combat/Bullet.h"

#include "engine/core/Scene.h"
#include "game/effects/SelfDestroy.h"

namespace game {

namespace {
constexpr engine::Vec3 kLightLift{0.0f, 1.0f, 0.0f};
}  // namespace

void Bullet::describe(engine::FieldVisitor& v) {
    v.value("target", target);
    v.value("speed", speed);
    v.value("damage", damage);
    describeWeaponClass(v, "classType", classType);
    v.value("explosionRadius", explosionRadius);
    v.value("_bombImpact", _bombImpact);
    v.value("_bombImpact2", _bombImpact2);
    v.value("_bombImpactLight", _bombImpactLight);
    v.value("bombImpact", bombImpact);
    v.value("bombImpact2", bombImpact2);
    v.value("bombImpactLight", bombImpactLight);
    v.value("owner", owner);
}

engine::Ref<engine::Object> Bullet::prepareEffect(
    const engine::Ref<engine::Object>& effectTemplate) {
    if (!effectTemplate) {
        return {};
    }
    engine::Object& effect =
        scene().instantiate(*effectTemplate, object().position(), object().rotation());
    if (auto* marker = effect.getComponent<SelfDestroy>()) {
        marker->parentObject = object();
    }
    effect.setActive(false);
    // The lifetime counts from this moment, not from the explosion, so flight time is taken out of
    // it: after 1 second of flight, 2 of the 3 seconds remain.
    scene().removeAfter(effect, kEffectLifetime);
    return effect;
}

void Bullet::onFirstFrame() {
    // Single-target projectiles never explode, so they make no effects.
    if (explosionRadius <= 0.0f) {
        return;
    }
    bombImpact = prepareEffect(_bombImpact);
    bombImpact2 = prepareEffect(_bombImpact2);
    bombImpactLight = prepareEffect(_bombImpactLight);
}

void Bullet::onFrame(float deltaTime) {
    if (!target) {
        scene().remove(object());
        return;
    }
    if (flyToward(target->position(), deltaTime, kArrivalSteps)) {
        HitTarget();
    }
}

void Bullet::HitTarget() {
    if (explosionRadius > 0.0f) {
        Explode();
    } else {
        // Without an explosion radius the target must still be set here; onFrame has tested it
        // just before the call.
        Damage(*target);
    }
    scene().remove(object());
}

void Bullet::Explode() {
    // The centre is the projectile's own position, which on arrival can still lie short of the
    // target.
    const engine::Vec3 here = object().position();
    for (engine::Object* effect : {bombImpact.get(), bombImpact2.get()}) {
        if (effect != nullptr) {
            effect->setActive(true);
            effect->setPosition(here);
        }
    }
    if (bombImpactLight) {
        bombImpactLight->setActive(true);
        bombImpactLight->setPosition(here + kLightLift);
    }
    damageEnemiesWithin(here, explosionRadius);
}

}  // namespace game
