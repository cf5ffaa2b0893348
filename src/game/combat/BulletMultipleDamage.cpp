/*
 * Carries out an area's hit each time its object is activated. onEnable reads classType to choose
 * one of three routines, so the class has to be set before activation. A routine collects the
 * colliders in range once, works through that fixed list with damagePass and finishes by
 * deactivating the object, which lets the next activation start a new run. The damage goes through
 * damageEnemy under the owner's name, and the effects are separate scene objects with their own
 * lifetimes.
 */
#include "game/combat/BulletMultipleDamage.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/combat/EnemyHit.h"
#include "game/waves/Enemy.h"

namespace game {

namespace {

constexpr engine::Vec3 kFirearmLift{0.0f, 1.0f, 0.0f};
constexpr engine::Vec3 kFirearmTilt{-90.0f, 0.0f, 0.0f};

}  // namespace

void BulletMultipleDamage::describe(engine::FieldVisitor& v) {
    v.value("radius", radius);
    v.value("damage", damage);
    // The class passes through the visitor as its name. Parsing className again afterwards picks
    // up a name the visitor may have put there, so one function serves both directions.
    std::string className = classType ? std::string(weaponClassName(*classType)) : "";
    v.value("classType", className);
    classType = parseWeaponClass(className);
    v.value("iceExplosion", iceExplosion);
    v.value("iceBuildupEffect", iceBuildupEffect);
    v.value("fireExplosion", fireExplosion);
    v.value("audioManager", audioManager);
    v.value("owner", owner);
}

void BulletMultipleDamage::onEnable() {
    // An unset class is treated as ELECTRIC only to reach the default branch, which starts no
    // routine.
    const WeaponClass kind = classType.value_or(WeaponClass::Electric);
    switch (kind) {
        case WeaponClass::Ice:
            startRoutine(DelayedIceDamage());
            break;
        case WeaponClass::Fire:
            startRoutine(DelayedFireDamage());
            break;
        case WeaponClass::Firearm:
            startRoutine(DelayedFirearmDamage());
            break;
        default:
            // play() is silent while audioManager is empty, and no routine fills it.
            audioManager = AudioManager::instance;
            break;
    }
}

void BulletMultipleDamage::Damage(engine::Object& enemy) {
    if (auto* component = enemy.getComponent<Enemy>()) {
        // Damage alone, without hitEnemy's class effects: in an ICE area the slowing comes from
        // Freeze.
        damageEnemy(*component, damage, owner);
    }
}

void BulletMultipleDamage::Freeze(engine::Object& enemy) {
    if (classType != WeaponClass::Ice) {
        return;
    }
    if (auto* component = enemy.getComponent<Enemy>()) {
        component->Slow(kFreezeFraction);
    }
}

size_t BulletMultipleDamage::damagePass(const std::vector<engine::Ref<engine::Collider>>& hits,
                                        size_t from) {
    for (size_t i = from; i < hits.size(); ++i) {
        if (!hits[i]) {
            return i;
        }
        if (hits[i]->object().tag() == "Enemy") {
            Damage(hits[i]->object());
        }
    }
    return hits.size();
}

std::vector<engine::Ref<engine::Collider>> BulletMultipleDamage::collidersInArea() const {
    std::vector<engine::Ref<engine::Collider>> found;
    for (engine::Collider* collider :
         engine::Physics::overlapSphere(scene(), object().position(), radius)) {
        // The list outlives several frames in the routines, so it holds Refs, which can be tested
        // for a collider that has gone.
        found.emplace_back(collider);
    }
    return found;
}

void BulletMultipleDamage::play(const char* name) {
    if (audioManager) {
        audioManager->Play(name);
    }
}

void BulletMultipleDamage::showEffect(const engine::Ref<engine::Object>& effectTemplate,
                                      engine::Vec3 at, engine::Quat rotation, float lifetime) {
    if (!effectTemplate) {
        return;
    }
    engine::Object& effect = scene().instantiate(*effectTemplate, at, rotation);
    // The scene owns the effect's removal, so a fire burst lasts its 3 s although the area goes
    // dark after about 1 s.
    scene().removeAfter(effect, lifetime);
}

engine::Routine BulletMultipleDamage::DelayedFireDamage() {
    showEffect(fireExplosion, object().position(), engine::identityRotation(), kFireEffectLifetime);
    const std::vector<engine::Ref<engine::Collider>> hits = collidersInArea();
    // With five colliders and index 2 gone, the first pass handles 0 and 1 and returns 2. A frame
    // later the pass resumes at 3 and returns 5, which ends the loop, so no entry is handled
    // twice.
    for (size_t gone = damagePass(hits, 0); gone < hits.size(); gone = damagePass(hits, gone + 1)) {
        co_await engine::NextFrame();
    }
    play("FirearmExplosion");
    co_await engine::WaitSeconds(kFireActiveTime);
    object().setActive(false);
}

engine::Routine BulletMultipleDamage::DelayedFirearmDamage() {
    showEffect(fireExplosion, object().position() + kFirearmLift,
               engine::fromEulerDegrees(kFirearmTilt), kFirearmEffectLifetime);
    const std::vector<engine::Ref<engine::Collider>> hits = collidersInArea();
    for (size_t gone = damagePass(hits, 0); gone < hits.size(); gone = damagePass(hits, gone + 1)) {
        co_await engine::NextFrame();
    }
    playSound("LegendaryExplosion");
    // The area stays active for 3 s and its burst for 4.5 s, so the burst's tail plays on after
    // the area is dark.
    co_await engine::WaitSeconds(kFirearmActiveTime);
    object().setActive(false);
}

engine::Routine BulletMultipleDamage::DelayedIceDamage() {
    const std::vector<engine::Ref<engine::Collider>> hits = collidersInArea();
    showEffect(iceBuildupEffect, object().position(), object().rotation(), kBuildupLifetime);
    // Slowing has to come before the wait. Unlike the damage pass, this loop skips a vanished
    // collider without losing a frame.
    for (const engine::Ref<engine::Collider>& hit : hits) {
        if (hit && hit->object().tag() == "Enemy") {
            Freeze(hit->object());
        }
    }
    co_await engine::WaitSeconds(kIceDelay);
    for (size_t gone = damagePass(hits, 0); gone < hits.size(); gone = damagePass(hits, gone + 1)) {
        co_await engine::NextFrame();
    }
    // The class is read again because it may have been changed during the delay. The damage is
    // dealt either way, but the ice burst and its sound need ICE.
    if (classType == WeaponClass::Ice) {
        showEffect(iceExplosion, object().position(), engine::identityRotation(),
                   kIceExplosionLifetime);
        play("LegendaryIceExplosion");
    }
    object().setActive(false);
}

}  // namespace game
