/*
 * Runs a hero's fight on two clocks: a search repeated every half second, and a frame step that
 * turns, attacks and counts down. The search writes the level, the damage and the target; the
 * frame step and the tiers' hooks read them, so a hero may act on values up to half a second old.
 * onFirstFrame starts the search, and until that has picked a target each frame takes the idle
 * path.
 */
#include "game/combat/HeroBase.h"

#include <cstdint>
#include <limits>

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Projectile.h"
#include "game/state/DamageTally.h"
#include "game/state/WeaponLevels.h"
#include "game/waves/Enemy.h"

namespace game {

float HeroBase::damageFor(float normalDamage, int multiplier, int level) {
    // The factors are multiplied as unsigned because signed overflow is undefined in C++. With
    // damage 50, multiplier 10 and level 3 the result is 50 + 30 = 80; a product of 3,000,000,000
    // would come out as -1,294,967,296.
    const auto product =
        static_cast<int32_t>(static_cast<uint32_t>(multiplier) * static_cast<uint32_t>(level));
    return normalDamage + static_cast<float>(product);
}

engine::Object* HeroBase::nearestWithin(const std::vector<engine::Object*>& candidates,
                                        engine::Vec3 from, float range) {
    engine::Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Object* candidate : candidates) {
        const float distance = glm::length(candidate->position() - from);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // Testing the range on the winner alone is enough: if the nearest is too far, so are the
    // others. An empty list leaves `best` null and gives null.
    return best != nullptr && bestDistance <= range ? best : nullptr;
}

engine::Quat HeroBase::turnKeepingYaw(engine::Quat current, engine::Quat desired,
                                      float maxDegrees) {
    // The limit applies to the full rotation, pitch included; only then is the pitch dropped, so a
    // target at another height cannot tilt the part.
    const engine::Quat turned = engine::rotateTowards(current, desired, maxDegrees);
    return engine::yawRotation(engine::yawDegrees(turned));
}

void HeroBase::returnToRest(engine::Object& part, float maxDegrees) {
    // The exact comparison only saves work: a part that is a hair off is simply turned again.
    if (engine::yawDegrees(part.rotation()) == kRestYaw) {
        return;
    }
    part.setRotation(
        engine::rotateTowards(part.rotation(), engine::yawRotation(kRestYaw), maxDegrees));
}

engine::Ref<SoundCatalogue> HeroBase::sceneCatalogue() const {
    return engine::Ref<SoundCatalogue>(AudioManager::instance.get());
}

void HeroBase::onFirstFrame() {
    repeat(0.0f, kSearchPeriod, [this] { UpdateTarget(); });
    upgrade = 0;
    audioManager = sceneCatalogue();
    DamageTally::enlist(object().name());
}

void HeroBase::UpdateTarget() {
    // Reading the level at each search lets a weapon upgrade reach a placed hero within half a
    // second, with no notification needed.
    upgrade = WeaponLevels::of(entry.classType);
    finalDamage = damageFor(entry.normalDamage, entry.multiplier, upgrade);
    engine::Object* nearest =
        nearestWithin(scene().findAllWithTag(enemyTag), object().position(), entry.range);
    searched(nearest);
    if (nearest != nullptr) {
        target = nearest;
        targetEnemy = nearest->getComponent<Enemy>();
    } else {
        // `targetEnemy` keeps its old value here, so it means something only while `target` is
        // set.
        target.reset();
    }
}

void HeroBase::LockOnTarget(float deltaTime) {
    const engine::Quat desired = engine::lookRotation(target->position() - object().position());
    engine::Object& part = turningPart();
    part.setRotation(turnKeepingYaw(part.rotation(), desired, entry.turnSpeed * deltaTime));
}

void HeroBase::onFrame(float deltaTime) {
    beforeFrame(deltaTime);
    if (!target) {
        whileIdle(deltaTime);
        returnToRest(turningPart(), entry.returnSpeed * deltaTime);
        // The countdown keeps falling below zero while idle, so a hero that has waited long enough
        // can attack in the first frame it is engaged.
        fireCountdown -= deltaTime;
        return;
    }
    beforeTurn(deltaTime);
    LockOnTarget(deltaTime);
    if (!whileEngaged(deltaTime)) {
        return;
    }
    if (fireCountdown <= kCountdownSlack) {
        if (const std::optional<AttackTiming> timing = attack()) {
            // The countdown is replaced, not added to, so time overrun is not carried into the
            // next attack. With 1.0 s at 60 frames per second and this frame counted, the next
            // attack comes 60 frames later; without it, 61.
            fireCountdown = timing->countdown;
            if (!timing->countThisFrame) {
                return;
            }
        }
    }
    fireCountdown -= deltaTime;
}

void HeroBase::describeIdentity(engine::FieldVisitor& v) {
    v.value("target", target);
    v.value("targetEnemy", targetEnemy);
    v.value("fireCountdown", fireCountdown);
    v.value("enemyTag", enemyTag);
    v.value("unitName", entry.unitName);
    v.value("unitNameKR", entry.unitNameKR);
    v.value("classRarity", entry.classRarity);
    v.value("classRarityKR", entry.classRarityKR);
    describeWeaponClass(v, "classType", entry.classType);
    v.value("classTypeKR", entry.classTypeKR);
    v.value("description", entry.description);
    v.value("descriptionKR", entry.descriptionKR);
}

void HeroBase::describeTuning(engine::FieldVisitor& v) {
    v.value("fireRate", entry.fireRate);
    v.value("range", entry.range);
    v.value("turnSpeed", entry.turnSpeed);
    v.value("returnSpeed", entry.returnSpeed);
    v.value("normalDamage", entry.normalDamage);
    v.value("multiplier", entry.multiplier);
    v.value("unitImage", unitImage);
}

void HeroBase::describeState(engine::FieldVisitor& v) {
    v.value("upgrade", upgrade);
    v.value("finalDamage", finalDamage);
    v.value("audioManager", audioManager);
}

void HeroBase::launch(Projectile& projectile, float damage) const {
    projectile.Seek(target);
    projectile.setDamage(damage);
    projectile.PassClassData(entry.classType);
    projectile.setOwner(object().name());
}

}  // namespace game
