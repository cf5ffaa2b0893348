/*
 * Carries out the rare hero's attack for whichever weapon class its entry names. onFirstFrame
 * readies the sword script or the lightning bolt, and the hooks inherited from HeroBase then do
 * the rest: attack sets the rhythm and calls Shoot, which picks one launching method per class.
 * LASER works differently, since its damage flows every engaged frame through whileEngaged while
 * attack merely repeats its sound. Animator flags raised by an attack stay up until whileIdle
 * lowers them.
 */
#include "game/combat/RareHero.h"

#include "game/combat/Beam.h"

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/combat/BulletRare.h"
#include "game/combat/EnemyHit.h"
#include "game/effects/SelfDestroy.h"
#include "game/waves/Enemy.h"
#include "platform/LightningBolt.h"

namespace game {

namespace {
// kIceBlockDrop is a positive distance, so it is negated here: a target at y 2.0 gets its block at
// y 1.5.
constexpr engine::Vec3 kIceBlockOffset{0.0f, -RareHero::kIceBlockDrop, 0.0f};
}  // namespace

// The base class's first frame runs before the class-specific setup. SWORD looks up the script on
// its own sword child, which throwSword later uses without a test.
void RareHero::onFirstFrame() {
    HeroBase::onFirstFrame();
    if (entry.classType == WeaponClass::Sword && sword) {
        swordScript = sword->getComponent<BulletRare>();
    }
    if (entry.classType == WeaponClass::Electric && _lightningBolt) {
        // The template itself is never shown: the hero works on this copy, and delayedLightning
        // switches the same copy on and off for each attack.
        engine::Object& bolt =
            scene().instantiate(*_lightningBolt, object().position(), object().rotation());
        // Records this hero as the bolt's parent object when the copy carries a marker; a copy
        // without one is still used.
        if (auto* marker = bolt.getComponent<SelfDestroy>()) {
            marker->parentObject = object();
        }
        lightningBolt = bolt;
    }
}

// A LASER hero without a head falls back to turning its whole object, like the other classes.
engine::Object& RareHero::turningPart() {
    return entry.classType == WeaponClass::Laser && laserHead ? *laserHead : object();
}

// Passes the laserAttack flag on to the animator. Laser sets the flag and whileIdle clears it, so
// a change shows the next time this hook runs.
void RareHero::beforeFrame(float /*deltaTime*/) {
    if (entry.classType == WeaponClass::Laser) {
        laserAttackAnim->setBool("Attack", laserAttack);
    }
}

// Undoes what an attack leaves switched on. SWORD, ICE and FIREARM start their animations with
// triggers, so they have no flag to lower here.
void RareHero::whileIdle(float /*deltaTime*/) {
    switch (entry.classType) {
        case WeaponClass::Fire:
            if (fireCharacterAnimator) {
                fireCharacterAnimator->setBool("Attack", false);
            }
            break;
        case WeaponClass::Laser:
            lineRenderer->setEnabled(false);
            laserImpact->stop();
            stopSound("RareLaserShort", audioManager);
            laserAttack = false;
            break;
        case WeaponClass::Electric:
            elecCharacterAnimator->setBool("Attack", false);
            break;
        default:
            break;
    }
}

// Beam damage has to be dealt here and not in attack, because it is scaled by the frame's length.
bool RareHero::whileEngaged(float deltaTime) {
    if (entry.classType == WeaponClass::Laser) {
        Laser(deltaTime);
    }
    return true;
}

// Gives the wait until the next attack. A fireRate of 2 gives 0.5, so the rate must be above zero
// for a finite wait; LASER ignores it and repeats its sound every 0.2.
std::optional<HeroBase::AttackTiming> RareHero::attack() {
    if (entry.classType == WeaponClass::Laser) {
        playSound("RareLaserShort", audioManager);
        return AttackTiming{kLaserSoundPeriod, false};
    }
    Shoot();
    return AttackTiming{1.0f / entry.fireRate, true};
}

// finalDamage counts as damage per second for the beam: 60 over a frame of 0.02 s deals 1.2. Both
// targetEnemy and target must be set, as neither is tested.
void RareHero::Laser(float deltaTime) {
    damageEnemy(*targetEnemy, finalDamage * deltaTime, object().name());
    aimBeam(*lineRenderer, *laserImpact, laserFirePoint->position(), object().position(),
            target->position());
    laserAttack = true;
}

// LASER returns from attack before reaching this switch, so on that path the default branch means
// FIREARM.
void RareHero::Shoot() {
    switch (entry.classType) {
        case WeaponClass::Sword:
            throwSword();
            break;
        case WeaponClass::Fire:
            launchFireballs();
            break;
        case WeaponClass::Ice:
            dropIce();
            break;
        case WeaponClass::Electric:
            startRoutine(delayedLightning());
            break;
        default:
            throwBomb();
            break;
    }
}

void RareHero::throwSword() {
    swordAttackAnim->setTrigger("Attack");
    // The idle animation is switched off for the throw, and nothing in this class switches it on
    // again.
    anim->setEnabled(false);
    swordScript->setEnabled(true);
    launch(*swordScript, finalDamage);
    playSound("Sword", audioManager);
}

// Reuses the same three balls for every attack instead of creating new ones. With a finalDamage of
// 90 each ball carries 30.
void RareHero::launchFireballs() {
    playSound("FireBullet", audioManager);
    if (fireCharacterAnimator) {
        fireCharacterAnimator->setBool("Attack", true);
    }
    const engine::Ref<engine::Object> balls[3] = {fireBullet1, fireBullet2, fireBullet3};
    const engine::Ref<engine::Object> spots[3] = {fireLocation1, fireLocation2, fireLocation3};
    // Every ball goes back to its starting spot before any is activated, so none appears where its
    // last flight ended.
    for (int k = 0; k < 3; ++k) {
        balls[k]->setPosition(spots[k]->position());
    }
    for (int k = 0; k < 3; ++k) {
        balls[k]->setActive(true);
        auto* ball = balls[k]->getComponent<BulletRare>();
        launch(*ball, finalDamage / 3.0f);
        // Set after launch, so these speeds hold whatever launch does. The slight differences (10,
        // 10.5, 11) spread the balls out in flight.
        ball->speed = kFireballSpeeds[k];
    }
}

// The block is scenery and the separate projectile carries the damage. Both are new copies on each
// attack, and iceBlockAnimator refers to the latest block.
void RareHero::dropIce() {
    if (iceCharacterAnimator) {
        iceCharacterAnimator->setTrigger("Attack");
    }
    playSound("SwordSharpNoise", audioManager);
    engine::Object& block =
        scene().instantiate(*iceBlock, object().position(), object().rotation());
    iceBlockAnimator = block.getComponentInChildren<engine::Animator>();
    block.setPosition(target->position() + kIceBlockOffset);
    if (iceBlockAnimator) {
        iceBlockAnimator->setTrigger("Ice");
    }
    engine::Object& projectile =
        scene().instantiate(*iceBullet, object().position(), object().rotation());
    if (superIceAnimator) {
        superIceAnimator->setTrigger("Attack");
    }
    if (auto* bullet = projectile.getComponent<BulletRare>()) {
        launch(*bullet, finalDamage);
        bullet->speed = kIceBulletSpeed;
    }
    // Without this timed removal, blocks would pile up in the scene, one per attack.
    scene().removeAfter(block, kIceBlockLifetime);
}

// Each throw makes a new bomb at the attack point, so an earlier one may still be ticking.
void RareHero::throwBomb() {
    firearmAttackAnim->setTrigger("Attack");
    playSound("FirearmBulletThrow", audioManager);
    playSound("BombTimer", audioManager);
    engine::Object& bomb =
        scene().instantiate(*bulletPrefab, firearmAttackPoint->position(), object().rotation());
    if (auto* bullet = bomb.getComponent<BulletRare>()) {
        launch(*bullet, finalDamage);
    }
}

// Shows the bolt between the attacking point and the target, then hides it after kBoltTime. The
// end points are positions read once, so the bolt does not follow a target that moves meanwhile.
engine::Routine RareHero::delayedLightning() {
    playSound("RareElec", audioManager);
    elecCharacterAnimator->setBool("Attack", true);
    lightningBolt->setActive(true);
    engine::Object& projectile =
        scene().instantiate(*_invisibleElectricBullet, object().position(), object().rotation());
    if (auto* bullet = projectile.getComponent<BulletRare>()) {
        launch(*bullet, finalDamage);
    }
    if (auto* bolt = lightningBolt->getComponent<platform::LightningBolt>()) {
        bolt->SetStartPoint(attackingPoint->position());
        bolt->SetEndPoint(target->position());
    }
    // After the wait the routine reads this local handle and no field of the hero. It is tested
    // because the bolt may have been removed in the meantime.
    const engine::Ref<engine::Object> shownBolt = lightningBolt;
    co_await engine::WaitSeconds(kBoltTime);
    if (shownBolt) {
        shownBolt->setActive(false);
    }
}

// bulletPrefab is visited between the identity and the tuning groups, and the state comes last.
// Templates and the objects made from them are both visited under their field names.
void RareHero::describe(engine::FieldVisitor& v) {
    describeIdentity(v);
    v.value("bulletPrefab", bulletPrefab);
    describeTuning(v);
    v.value("sword", sword);
    v.value("swordScript", swordScript);
    v.value("anim", anim);
    v.value("swordAttackAnim", swordAttackAnim);
    v.value("lineRenderer", lineRenderer);
    v.value("laserImpact", laserImpact);
    v.value("laserFirePoint", laserFirePoint);
    v.value("laserAttackAnim", laserAttackAnim);
    v.value("laserAttack", laserAttack);
    v.value("laserHead", laserHead);
    v.value("firearmAttackAnim", firearmAttackAnim);
    v.value("firearmAttackPoint", firearmAttackPoint);
    v.value("fireBullet1", fireBullet1);
    v.value("fireBullet2", fireBullet2);
    v.value("fireBullet3", fireBullet3);
    v.value("fireLocation1", fireLocation1);
    v.value("fireLocation2", fireLocation2);
    v.value("fireLocation3", fireLocation3);
    v.value("fireCharacterAnimator", fireCharacterAnimator);
    v.value("iceBlock", iceBlock);
    v.value("iceBlockAnimator", iceBlockAnimator);
    v.value("iceBullet", iceBullet);
    v.value("iceCharacterAnimator", iceCharacterAnimator);
    v.value("superIceAnimator", superIceAnimator);
    v.value("_lightningBolt", _lightningBolt);
    v.value("lightningBolt", lightningBolt);
    v.value("_invisibleElectricBullet", _invisibleElectricBullet);
    v.value("attackingPoint", attackingPoint);
    v.value("elecCharacterAnimator", elecCharacterAnimator);
    describeState(v);
}

}  // namespace game
