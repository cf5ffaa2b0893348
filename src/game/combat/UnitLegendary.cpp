/*
 * Runs the legendary hero's attacks on objects prepared once and reused. onFirstFrame copies the
 * templates its class needs and keeps them inactive, and Shoot later loads such a copy with
 * target, damage and speed before activating it. SWORD instead collects the scripts and animators
 * already under its swords object. ELECTRIC is driven by searched, which follows the outcome of
 * each target search, and LASER makes no attack at all. The later hooks use the prepared handles
 * without testing them, so onFirstFrame has to come first.
 */
#include "game/combat/UnitLegendary.h"

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/combat/BulletLegendary.h"
#include "game/effects/SelfDestroy.h"

namespace game {

// Makes the hero's own copy of a template, facing as the hero does, and hands it back switched
// off. The hero is recorded in the copy's marker if it has one. The caller must store the result,
// since nothing here keeps it.
engine::Object& UnitLegendary::prepareOwned(const engine::Ref<engine::Object>& original,
                                            engine::Vec3 at) {
    engine::Object& made = scene().instantiate(*original, at, object().rotation());
    if (auto* marker = made.getComponent<SelfDestroy>()) {
        marker->parentObject = object();
    }
    made.setActive(false);
    return made;
}

// Only the objects of the hero's own class are made; the handles of the other classes are left as
// they were.
void UnitLegendary::onFirstFrame() {
    HeroBase::onFirstFrame();
    engine::Object& hero = object();
    switch (entry.classType) {
        case WeaponClass::Ice:
            _iceBullet = prepareOwned(iceBullet, iceFirePoint->position());
            break;
        case WeaponClass::Fire:
            _fireBullet = prepareOwned(fireBullet, hero.position() + kHighAbove);
            break;
        case WeaponClass::Electric: {
            // The storm does not go through prepareOwned because it must stay active: its animator
            // flag, not its activation, turns it on and off.
            engine::Object& storm = scene().instantiate(
                *electricBullet, hero.position() + kStormLift, hero.rotation(), &hero);
            electricAnim = storm.getComponentInChildren<engine::Animator>();
            if (electricAnim) {
                electricAnim->setBool("EnemySpotted", false);
            }
            break;
        }
        case WeaponClass::Firearm:
            _firearmBullet = prepareOwned(firearmBullet, hero.position() + kHighAbove);
            _enemyLocationPoint = prepareOwned(enemyLocationPoint, hero.position());
            break;
        case WeaponClass::Sword:
            // Emptied first, so that entries already in the lists are not doubled when the
            // children are collected.
            WingScripts.clear();
            WingAnims.clear();
            if (swords) {
                for (BulletLegendary* wing : swords->getComponentsInChildren<BulletLegendary>()) {
                    WingScripts.emplace_back(wing);
                }
                for (engine::Animator* wingAnim :
                     swords->getComponentsInChildren<engine::Animator>()) {
                    WingAnims.emplace_back(wingAnim);
                }
            }
            break;
        case WeaponClass::Laser:
            break;
    }
}

// Takes the result of a target search, null when no enemy was found. Animators and sound are set
// on every call, not just when the result changes, so a repeated result repeats the same orders.
void UnitLegendary::searched(engine::Object* nearest) {
    if (entry.classType != WeaponClass::Electric) {
        return;
    }
    const bool spotted = nearest != nullptr;
    elecAttackAnim->setBool("Attack", spotted);
    if (electricAnim) {
        electricAnim->setBool("EnemySpotted", spotted);
    }
    if (spotted) {
        playSound("EarthRumbling", audioManager);
    } else {
        stopSound("EarthRumbling", audioManager);
    }
}

// Lowers the flags that Shoot and beforeTurn raise. ICE uses a trigger and ELECTRIC is handled by
// searched, so neither needs anything here.
void UnitLegendary::whileIdle(float /*deltaTime*/) {
    switch (entry.classType) {
        case WeaponClass::Sword:
            swordAnim->setBool("Attack", false);
            break;
        case WeaponClass::Fire:
            fireAttack->setBool("Attack", false);
            break;
        case WeaponClass::Firearm:
            lineRenderer->setEnabled(false);
            firearmAnim->setBool("Attack", false);
            _enemyLocationPoint->setActive(false);
            break;
        default:
            break;
    }
}

// Keeps the FIREARM hero's aiming line and marker on the target. Positions are read anew on each
// call, so both follow a moving target until whileIdle hides them.
void UnitLegendary::beforeTurn(float /*deltaTime*/) {
    if (entry.classType != WeaponClass::Firearm) {
        return;
    }
    firearmAnim->setBool("Attack", true);
    _enemyLocationPoint->setActive(true);
    if (!lineRenderer->enabled()) {
        lineRenderer->setEnabled(true);
    }
    // The line needs its two points before indices 0 and 1 are written: the hero's fire point and
    // the target.
    lineRenderer->setPointCount(2);
    lineRenderer->setPoint(0, firearmFirePoint->position());
    lineRenderer->setPoint(1, target->position());
    _enemyLocationPoint->setPosition(target->position());
}

bool UnitLegendary::whileEngaged(float /*deltaTime*/) {
    return true;
}

// LASER gives no timing and never reaches Shoot. ELECTRIC does get a timing, though its branch in
// Shoot does nothing. For the others a fireRate of 0.5 means a wait of 2, and the rate must not be
// zero.
std::optional<HeroBase::AttackTiming> UnitLegendary::attack() {
    if (entry.classType == WeaponClass::Laser) {
        return std::nullopt;
    }
    Shoot();
    return AttackTiming{1.0f / entry.fireRate, true};
}

// Each projectile gets its orders before it is activated, so it never spends an active frame with
// the target or damage of the previous attack.
void UnitLegendary::Shoot() {
    switch (entry.classType) {
        case WeaponClass::Ice: {
            iceAttackAnim->setTrigger("Attack");
            playSound("LegendaryIce", audioManager);
            playSound("IceCracking", audioManager);
            auto* bullet = _iceBullet->getComponent<BulletLegendary>();
            launch(*bullet, finalDamage);
            bullet->speed = kProjectileSpeed;
            // ICE passes the hero's own position here, although its copy was created at
            // iceFirePoint.
            bullet->setUnitPosition(object().position());
            _iceBullet->setActive(true);
            break;
        }
        case WeaponClass::Fire: {
            fireAttack->setBool("Attack", true);
            playSound("EarthRumbling", audioManager);
            auto* bullet = _fireBullet->getComponent<BulletLegendary>();
            launch(*bullet, finalDamage);
            bullet->speed = kProjectileSpeed;
            // The same height at which onFirstFrame created the copy, but taken from the hero's
            // present position: a hero at (4, 0, 2) gives (4, 10, 2).
            bullet->setUnitPosition(object().position() + kHighAbove);
            _fireBullet->setActive(true);
            break;
        }
        case WeaponClass::Firearm: {
            // Placed straight above the target at the moment of firing: for a target at (3, 0, 5)
            // the shell starts at (3, 10, 5).
            _firearmBullet->setPosition(target->position() + kHighAbove);
            auto* shell = _firearmBullet->getComponent<BulletLegendary>();
            launch(*shell, finalDamage);
            // A fixed point, copied now, so later movement of the target does not change it.
            shell->targetPosition = target->position();
            shell->speed = kShellSpeed;
            _firearmBullet->setActive(true);
            playSound("EarthRumbling", audioManager);
            break;
        }
        case WeaponClass::Sword:
            swordAnim->setBool("Attack", true);
            // The wings' own animators are switched off before any wing script is enabled and
            // launched. Empty handles are skipped in both lists, so a missing wing does not stop
            // the rest.
            for (const engine::Ref<engine::Animator>& wingAnim : WingAnims) {
                if (wingAnim) {
                    wingAnim->setEnabled(false);
                }
            }
            for (const engine::Ref<BulletLegendary>& wing : WingScripts) {
                if (!wing) {
                    continue;
                }
                wing->setEnabled(true);
                // A finalDamage of 200 gives 50 to each wing. The share is fixed, so the total
                // depends on how many wings were collected: four add up to the full damage.
                launch(*wing, finalDamage * kWingShare);
            }
            break;
        case WeaponClass::Electric:
        case WeaponClass::Laser:
            break;
    }
}

// The wing lists are visited along with the single handles. onFirstFrame clears and refills them
// for a SWORD hero, so its collected children replace whatever was loaded.
void UnitLegendary::describe(engine::FieldVisitor& v) {
    describeIdentity(v);
    describeTuning(v);
    v.value("fireAttack", fireAttack);
    v.value("fireBullet", fireBullet);
    v.value("_fireBullet", _fireBullet);
    v.value("iceBullet", iceBullet);
    v.value("_iceBullet", _iceBullet);
    v.value("iceFirePoint", iceFirePoint);
    v.value("iceAttackAnim", iceAttackAnim);
    v.value("electricBullet", electricBullet);
    v.value("electricAnim", electricAnim);
    v.value("elecAttackAnim", elecAttackAnim);
    v.value("firearmBullet", firearmBullet);
    v.value("_firearmBullet", _firearmBullet);
    v.value("lineRenderer", lineRenderer);
    v.value("firearmFirePoint", firearmFirePoint);
    v.value("firearmAnim", firearmAnim);
    v.value("enemyLocationPoint", enemyLocationPoint);
    v.value("_enemyLocationPoint", _enemyLocationPoint);
    v.value("swordAnim", swordAnim);
    v.value("swords", swords);
    v.value("WingScripts", WingScripts);
    v.value("WingAnims", WingAnims);
    describeState(v);
}

}  // namespace game
