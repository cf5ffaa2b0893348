/*
 * Flies a projectile at its target and settles what becomes of it afterwards. onFrame moves it
 * until flyToward reports arrival, then HitTarget either damages the target at once or, with an
 * explosion radius, starts the fuse that leads to Explode. endFlight is shared by a direct hit and
 * a lost target, while a landed bomb is removed by its own routine.
 */
#include "game/combat/BulletRare.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "game/audio/AudioManager.h"

namespace game {

namespace {
constexpr engine::Vec3 kSwordRest{0.0f, 1.0f, 0.0f};  // above the sword's parent
}  // namespace

void BulletRare::describe(engine::FieldVisitor& v) {
    v.value("target", target);
    v.value("speed", speed);
    v.value("damage", damage);
    v.value("explosionRadius", explosionRadius);
    describeWeaponClass(v, "classType", classType);
    v.value("audioManager", audioManager);
    v.value("_bombExplosionParticle", _bombExplosionParticle);
    v.value("bombExplosionParticle", bombExplosionParticle);
    v.value("bombTargetHit", bombTargetHit);
    v.value("owner", owner);
}

void BulletRare::onFirstFrame() {
    bombTargetHit = false;
    if (explosionRadius > 0.0f && _bombExplosionParticle) {
        engine::Object& effect = scene().instantiate(*_bombExplosionParticle, object().position(),
                                                     engine::identityRotation());
        effect.setActive(false);
        scene().removeAfter(effect, kEffectLifetime);
        bombExplosionParticle = effect;
    }
    audioManager = AudioManager::instance;
}

void BulletRare::onFrame(float deltaTime) {
    if (bombTargetHit) {
        return;
    }
    if (!target) {
        endFlight();
        return;
    }
    if (classType == WeaponClass::Fire) {
        // Speed grows before the move, so this frame already uses it: from 10, half a second of
        // flight gives 12.
        speed += kFireballAcceleration * deltaTime;
    }
    if (flyToward(target->position(), deltaTime)) {
        HitTarget();
    }
}

void BulletRare::endFlight() {
    if (classType == WeaponClass::Sword) {
        returnSword();
    } else if (classType == WeaponClass::Fire) {
        object().setActive(false);
    } else {
        scene().remove(object());
    }
}

void BulletRare::returnSword() {
    if (engine::Object* parent = object().parent()) {
        object().setPosition(parent->position() + kSwordRest);
    }
    // Disabling the component stops the homing, so the sword rests until it is enabled again.
    setEnabled(false);
    if (auto* idle = object().getComponentInChildren<engine::Animator>()) {
        idle->setEnabled(true);
    }
}

void BulletRare::HitTarget() {
    if (explosionRadius > 0.0f) {
        // The flag makes onFrame return early. Without it the bomb would start another fuse on
        // later frames, or be removed by endFlight if its target vanished before the blast.
        bombTargetHit = true;
        startRoutine(delayedBomb());
        return;
    }
    // Needs a live target, which onFrame has checked just before.
    Damage(*target);
    endFlight();
}

engine::Routine BulletRare::delayedBomb() {
    co_await engine::WaitSeconds(kFuse);
    Explode();
    scene().remove(object());
}

void BulletRare::Explode() {
    const engine::Vec3 here = object().position();
    // The effect is removed 3 s after the first frame and the fuse takes 1 s, so it is still there
    // only if the flight took less than about 2 s.
    if (bombExplosionParticle) {
        bombExplosionParticle->setActive(true);
        bombExplosionParticle->setPosition(here);
    }
    if (audioManager) {
        audioManager->Play("FirearmExplosion");
        audioManager->Stop("BombTimer");
    }
    damageEnemiesWithin(here, explosionRadius);
}

}  // namespace game
