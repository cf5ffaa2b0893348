/*
 * Gives the common hero its two ways of fighting. A beam hero deals damage continuously while
 * engaged, and its attack only repeats the laser sound; any other hero launches one projectile per
 * attack. Going idle undoes what the fight leaves switched on: the beam and the firearm's attack
 * flag.
 */
#include "game/combat/CommonHero.h"

#include "game/combat/Beam.h"

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/EnemyHit.h"
#include "game/waves/Enemy.h"

namespace game {

void CommonHero::whileIdle(float /*deltaTime*/) {
    if (holdsBeam()) {
        lineRenderer->setEnabled(false);
        laserImpact->stop();
    }
    if (entry.classType == WeaponClass::Firearm) {
        attackAnimator->setBool("Attack", false);
    }
}

bool CommonHero::whileEngaged(float deltaTime) {
    if (holdsBeam()) {
        Laser(deltaTime);
    }
    return true;
}

std::optional<HeroBase::AttackTiming> CommonHero::attack() {
    if (holdsBeam()) {
        playSound("CommonLaser", audioManager);
        return AttackTiming{kLaserSoundPeriod, false};
    }
    playSound("CommonShoot", audioManager);
    Shoot();
    // A fire rate of 2 gives an attack every 0.5 s.
    return AttackTiming{1.0f / entry.fireRate, true};
}

void CommonHero::Laser(float deltaTime) {
    // finalDamage counts per second here: 50 damage over a 0.02 s frame takes off 1. It needs a
    // live target, as both target references are used unchecked.
    damageEnemy(*targetEnemy, finalDamage * deltaTime, object().name());
    aimBeam(*lineRenderer, *laserImpact, laserFirePoint->position(), object().position(),
            target->position());
}

void CommonHero::Shoot() {
    if (sparkAnimator) {
        sparkAnimator->setTrigger("Jump");
    }
    // A firearm's attack is a flag that stays set between shots until whileIdle clears it; the
    // other classes fire a trigger for each shot.
    if (entry.classType == WeaponClass::Firearm) {
        attackAnimator->setBool("Attack", true);
    } else {
        attackAnimator->setTrigger("Attack");
    }
    engine::Object& projectile =
        scene().instantiate(*bulletPrefab, firePoint->position(), object().rotation());
    if (auto* bullet = projectile.getComponent<Bullet>()) {
        launch(*bullet, finalDamage);
    }
}

void CommonHero::describe(engine::FieldVisitor& v) {
    describeIdentity(v);
    v.value("bulletPrefab", bulletPrefab);
    describeTuning(v);
    v.value("firePoint", firePoint);
    v.value("lineRenderer", lineRenderer);
    v.value("laserImpact", laserImpact);
    v.value("laserFirePoint", laserFirePoint);
    v.value("sparkAnimator", sparkAnimator);
    v.value("attackAnimator", attackAnimator);
    describeState(v);
}

}  // namespace game
