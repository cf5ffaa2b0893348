/*
 * Drives the super hero's attacks, which mix damage dealt continuously with launched projectiles.
 * onFirstFrame hands over to one prepare method per class, which copies templates and fills the
 * handles that later hooks use without testing. LASER and ELECTRIC hurt the target in whileEngaged
 * on every engaged frame, so for them attack adds sound and animation. SWORD, FIRE and FIREARM
 * deal their damage through the scripts that Shoot launches. ICE has nothing to prepare, and its
 * engaged step answers false.
 */
#include "game/combat/UnitSuper.h"

#include "game/combat/Beam.h"

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/combat/BulletSuper.h"
#include "game/combat/EnemyHit.h"
#include "game/effects/SelfDestroy.h"
#include "game/waves/Enemy.h"
#include "platform/LightningBolt.h"

namespace game {

namespace {

// Stores the hero in the effect's marker, or does nothing when the effect has none. Used for
// objects that are created without passing the hero to instantiate.
void markOwner(engine::Object& effect, engine::Object& owner) {
    if (auto* marker = effect.getComponent<SelfDestroy>()) {
        marker->parentObject = owner;
    }
}

}  // namespace

// The base class's first frame runs first, then the one preparation that fits the weapon class.
// Skipping it would leave whileIdle and whileEngaged with empty handles.
void UnitSuper::onFirstFrame() {
    HeroBase::onFirstFrame();
    switch (entry.classType) {
        case WeaponClass::Laser:
            prepareBeams();
            break;
        case WeaponClass::Sword:
            prepareSwords();
            break;
        case WeaponClass::Firearm:
            prepareMissile();
            break;
        case WeaponClass::Electric:
            prepareLightning();
            break;
        case WeaponClass::Fire:
            prepareFire();
            break;
        case WeaponClass::Ice:
            break;
    }
}

// Makes both beams from their templates and looks up the line and impact inside each. All four
// parts must be found, since Laser and whileIdle use them directly.
void UnitSuper::prepareBeams() {
    engine::Object& hero = object();
    engine::Object& first = scene().instantiate(*_Laser1, hero.position(), hero.rotation(), &hero);
    engine::Object& second = scene().instantiate(*_Laser2, hero.position(), hero.rotation(), &hero);
    Laser1 = first;
    Laser2 = second;
    lineRenderer1 = first.getComponentInChildren<engine::LineRenderer>(true);
    laserImpact1 = first.getComponentInChildren<engine::ParticleEffect>(true);
    lineRenderer2 = second.getComponentInChildren<engine::LineRenderer>(true);
    laserImpact2 = second.getComponentInChildren<engine::ParticleEffect>(true);
}

// Creates the three swords at their rest points, taking both position and rotation from there.
void UnitSuper::prepareSwords() {
    engine::Object& hero = object();
    const engine::Ref<engine::Object> templates[3] = {_swordBullet, _swordBullet2, _swordBullet3};
    const engine::Ref<engine::Object> rests[3] = {bulletPosition1, bulletPosition2,
                                                  bulletPosition3};
    // These arrays hold the addresses of the fields, so one loop can fill the object, script and
    // animator of each sword: pass 0 fills swordBullet1, swordScript1 and swordAnim1.
    engine::Ref<engine::Object>* swords[3] = {&swordBullet1, &swordBullet2, &swordBullet3};
    engine::Ref<BulletSuper>* scripts[3] = {&swordScript1, &swordScript2, &swordScript3};
    engine::Ref<engine::Animator>* anims[3] = {&swordAnim1, &swordAnim2, &swordAnim3};
    for (int i = 0; i < 3; ++i) {
        engine::Object& sword =
            scene().instantiate(*templates[i], rests[i]->position(), rests[i]->rotation(), &hero);
        *swords[i] = sword;
        *scripts[i] = sword.getComponent<BulletSuper>();
        *anims[i] = sword.getComponentInChildren<engine::Animator>(true);
    }
    // The explosion is given to the first sword's script alone, which must therefore exist by now.
    swordScript1->_swordExplosion = swordExplosion;
}

// Creates one rocket and one blast effect for reuse by every launch. Neither is passed the hero at
// creation, so both are marked with it instead.
void UnitSuper::prepareMissile() {
    engine::Object& hero = object();
    engine::Object& rocket =
        scene().instantiate(*_missile, missileFirePoint->position(), hero.rotation());
    engine::Object& blast =
        scene().instantiate(*_missileExplosionEffect, hero.position(), hero.rotation());
    markOwner(rocket, hero);
    markOwner(blast, hero);
    missile = rocket;
    missileExplosionEffect = blast;
    missileScript = rocket.getComponent<BulletSuper>();
    // The rocket stays hidden until launchMissile activates it; its script was already looked up
    // above.
    rocket.setActive(false);
}

// The bolt starts at elecStartPoint and is switched by whileIdle and whileEngaged. The bullet is
// hidden at once and appears when the hero engages.
void UnitSuper::prepareLightning() {
    engine::Object& hero = object();
    lightningBolt =
        scene().instantiate(*_lightningBolt, elecStartPoint->position(), hero.rotation(), &hero);
    engine::Object& bullet =
        scene().instantiate(*_invisibleElectricBullet, hero.position(), hero.rotation(), &hero);
    bullet.setActive(false);
    invisibleElectricBullet = bullet;
}

// The effect is created with its own fixed tilt, not the hero's rotation. burstFire later changes
// its position and leaves that rotation alone.
void UnitSuper::prepareFire() {
    engine::Object& hero = object();
    engine::Object& effect = scene().instantiate(*_fireExplosionEffect, hero.position(),
                                                 engine::fromEulerDegrees(kFireEffectTilt));
    markOwner(effect, hero);
    fireExplosionEffect = effect;
}

// LASER turns just its head when it has one; in every other case the whole object turns.
engine::Object& UnitSuper::turningPart() {
    return entry.classType == WeaponClass::Laser && laserHead ? *laserHead : object();
}

// Ends what the engaged hooks keep running. elecAttackAnim is the one optional part here and is
// tested; the others must be present for their class. FIRE and ICE leave nothing switched on that
// needs ending.
void UnitSuper::whileIdle(float /*deltaTime*/) {
    switch (entry.classType) {
        case WeaponClass::Laser:
            laserAttack->setBool("Attack", false);
            lineRenderer1->setEnabled(false);
            lineRenderer2->setEnabled(false);
            laserImpact1->stop();
            laserImpact2->stop();
            break;
        case WeaponClass::Electric:
            lightningBolt->setActive(false);
            if (elecAttackAnim) {
                elecAttackAnim->setBool("Attack", false);
            }
            break;
        case WeaponClass::Firearm:
            firearmMovementAnim->setBool("Movement", false);
            break;
        case WeaponClass::Sword:
            swordAttackAnim->setBool("Attack", false);
            break;
        default:
            break;
    }
}

// Raises the movement flag while there is a target to turn to; whileIdle lowers it again.
void UnitSuper::beforeTurn(float /*deltaTime*/) {
    if (entry.classType == WeaponClass::Firearm) {
        firearmMovementAnim->setBool("Movement", true);
    }
}

// Does the per-frame work of the two continuous classes. The answer is false for ICE and true for
// all others, whose projectiles need nothing between attacks.
bool UnitSuper::whileEngaged(float deltaTime) {
    switch (entry.classType) {
        case WeaponClass::Ice:
            return false;
        case WeaponClass::Laser:
            Laser(deltaTime);
            break;
        case WeaponClass::Electric: {
            // Scaled by frame time, so the damage per second does not depend on the frame rate: a
            // finalDamage of 100 over 0.02 s is 2, then multiplied by kElectricDamageFactor.
            damageEnemy(*targetEnemy, finalDamage * deltaTime * kElectricDamageFactor,
                        object().name());
            // Repeated every frame, so the bullet comes back on even if it was switched off since
            // the last attack.
            invisibleElectricBullet->setActive(true);
            if (auto* bolt = lightningBolt->getComponent<platform::LightningBolt>()) {
                // The bolt gets the objects themselves and not their positions, and gets them anew
                // each frame, so a change of target is picked up at once.
                bolt->SetStartAnchor(elecStartPoint);
                bolt->SetEndAnchor(target);
            }
            lightningBolt->setActive(true);
            break;
        }
        default:
            break;
    }
    return true;
}

// Sets the rhythm for every class: a fireRate of 4 gives a wait of 0.25, and the rate must not be
// zero. For ELECTRIC and LASER this paces the sound and animation, while the damage runs on in
// whileEngaged.
std::optional<HeroBase::AttackTiming> UnitSuper::attack() {
    if (entry.classType == WeaponClass::Electric) {
        playSound("RareElec", audioManager);
    } else if (entry.classType == WeaponClass::Laser) {
        playSound("SuperLaserShort", audioManager);
    }
    Shoot();
    return AttackTiming{1.0f / entry.fireRate, true};
}

// Damage is dealt once per frame for the pair of beams, not once per beam: 50 over 0.02 s deals 1
// in total.
void UnitSuper::Laser(float deltaTime) {
    damageEnemy(*targetEnemy, finalDamage * deltaTime, object().name());
    laserAttack->setBool("Attack", true);
    // Read once, so that both beams end at the same point.
    const engine::Vec3 targetPosition = target->position();
    // Each beam passes its own shooting point for both positions, so neither depends on the centre
    // of the hero's body.
    aimBeam(*lineRenderer1, *laserImpact1, shootingPoint1->position(), shootingPoint1->position(),
            targetPosition);
    aimBeam(*lineRenderer2, *laserImpact2, shootingPoint2->position(), shootingPoint2->position(),
            targetPosition);
}

// The optional spark jumps on each attack, whatever the class. LASER and ICE do nothing beyond
// that here.
void UnitSuper::Shoot() {
    if (sparkAnimator) {
        sparkAnimator->setTrigger("Jump");
    }
    switch (entry.classType) {
        case WeaponClass::Electric: {
            if (elecAttackAnim) {
                elecAttackAnim->setBool("Attack", true);
            }
            invisibleElectricBullet->setActive(true);
            auto* bullet = invisibleElectricBullet->getComponent<BulletSuper>();
            // Launched with no damage, because whileEngaged already deals the ELECTRIC damage
            // frame by frame; any amount here would come on top of it.
            launch(*bullet, 0.0f);
            break;
        }
        case WeaponClass::Sword:
            throwSwords();
            break;
        case WeaponClass::Fire:
            burstFire();
            break;
        case WeaponClass::Firearm:
            launchMissile();
            break;
        case WeaponClass::Laser:
        case WeaponClass::Ice:
            break;
    }
}

// Sends all three swords at the same target with a third of the damage each: a finalDamage of 90
// gives 30 per sword.
void UnitSuper::throwSwords() {
    playSound("SuperSword", audioManager);
    swordAttackAnim->setBool("Attack", true);
    const engine::Ref<engine::Animator> anims[3] = {swordAnim1, swordAnim2, swordAnim3};
    const engine::Ref<BulletSuper> scripts[3] = {swordScript1, swordScript2, swordScript3};
    const engine::Ref<engine::Object> rests[3] = {bulletPosition1, bulletPosition2,
                                                  bulletPosition3};
    for (int i = 0; i < 3; ++i) {
        // A sword without an animator is still thrown, but its script must exist.
        if (anims[i]) {
            anims[i]->setEnabled(false);
        }
        BulletSuper& sword = *scripts[i];
        sword.setEnabled(true);
        launch(sword, finalDamage / 3.0f);
        // The rest pose is read at the throw and not kept from onFirstFrame, because the hero may
        // have turned since, carrying the rest points along.
        sword.originalPosition = rests[i]->position();
        sword.originalRotation = rests[i]->rotation();
    }
}

// Shows the reusable explosion on the target while a new invisible bullet carries the full damage.
void UnitSuper::burstFire() {
    fireAttackAnim->setTrigger("Attack");
    playSound("FireBullet", audioManager);
    // Moved before it is activated, so the effect does not flash at the place of the previous
    // burst.
    fireExplosionEffect->setPosition(target->position());
    fireExplosionEffect->setActive(true);
    if (auto* particles = fireExplosionEffect->getComponentInChildren<engine::ParticleEffect>()) {
        particles->play();
    }
    engine::Object& bullet =
        scene().instantiate(*_invisibleFireBullet, object().position(), object().rotation());
    markOwner(bullet, object());
    // Holds just the newest bullet; earlier ones carry on in the scene without a handle here.
    invisibleFireBullet = bullet;
    if (auto* script = bullet.getComponent<BulletSuper>()) {
        launch(*script, finalDamage);
    }
}

// Brings the single rocket back to its fire point and sends it again, so a launch during an
// earlier flight would restart that same rocket.
void UnitSuper::launchMissile() {
    missile->setActive(true);
    firearmAttackAnim->setTrigger("Attack");
    missile->setPosition(missileFirePoint->position());
    // Handed over before launch, so the script already has its blast effect when it gets its
    // orders.
    missileScript->MissileEffect = missileExplosionEffect;
    launch(*missileScript, finalDamage);
    startRoutine(DelayedMissilePause());
}

// Stops the blast particles once kMissileEffectTime has passed since the launch. The effect object
// stays in the scene for the next missile.
engine::Routine UnitSuper::DelayedMissilePause() {
    co_await engine::WaitSeconds(kMissileEffectTime);
    // Tested after the wait, since the effect may have been removed during it.
    if (missileExplosionEffect) {
        if (auto* particles =
                missileExplosionEffect->getComponentInChildren<engine::ParticleEffect>(true)) {
            particles->stop();
        }
    }
}

// Visits the templates as well as the objects made from them. The closing fields, from
// audioManager to finalDamage, are listed one by one here and not through describeState, so a
// field added to that shared group would not appear for this class by itself.
void UnitSuper::describe(engine::FieldVisitor& v) {
    describeIdentity(v);
    v.value("bulletPrefab", bulletPrefab);
    describeTuning(v);
    v.value("_Laser1", _Laser1);
    v.value("_Laser2", _Laser2);
    v.value("shootingPoint1", shootingPoint1);
    v.value("shootingPoint2", shootingPoint2);
    v.value("laserHead", laserHead);
    v.value("laserAttack", laserAttack);
    v.value("lineRenderer1", lineRenderer1);
    v.value("laserImpact1", laserImpact1);
    v.value("lineRenderer2", lineRenderer2);
    v.value("laserImpact2", laserImpact2);
    v.value("Laser1", Laser1);
    v.value("Laser2", Laser2);
    v.value("_lightningBolt", _lightningBolt);
    v.value("lightningBolt", lightningBolt);
    v.value("_invisibleElectricBullet", _invisibleElectricBullet);
    v.value("invisibleElectricBullet", invisibleElectricBullet);
    v.value("elecAttackAnim", elecAttackAnim);
    v.value("elecStartPoint", elecStartPoint);
    v.value("_swordBullet", _swordBullet);
    v.value("_swordBullet2", _swordBullet2);
    v.value("_swordBullet3", _swordBullet3);
    v.value("bulletPosition1", bulletPosition1);
    v.value("bulletPosition2", bulletPosition2);
    v.value("bulletPosition3", bulletPosition3);
    v.value("swordExplosion", swordExplosion);
    v.value("swordAttackAnim", swordAttackAnim);
    v.value("swordBullet1", swordBullet1);
    v.value("swordBullet2", swordBullet2);
    v.value("swordBullet3", swordBullet3);
    v.value("swordScript1", swordScript1);
    v.value("swordScript2", swordScript2);
    v.value("swordScript3", swordScript3);
    v.value("swordAnim1", swordAnim1);
    v.value("swordAnim2", swordAnim2);
    v.value("swordAnim3", swordAnim3);
    v.value("_invisibleFireBullet", _invisibleFireBullet);
    v.value("invisibleFireBullet", invisibleFireBullet);
    v.value("_fireExplosionEffect", _fireExplosionEffect);
    v.value("fireExplosionEffect", fireExplosionEffect);
    v.value("fireAttackAnim", fireAttackAnim);
    v.value("_missile", _missile);
    v.value("missile", missile);
    v.value("missileScript", missileScript);
    v.value("_missileExplosionEffect", _missileExplosionEffect);
    v.value("missileExplosionEffect", missileExplosionEffect);
    v.value("missileFirePoint", missileFirePoint);
    v.value("firearmAttackAnim", firearmAttackAnim);
    v.value("firearmMovementAnim", firearmMovementAnim);
    v.value("audioManager", audioManager);
    v.value("sparkAnimator", sparkAnimator);
    v.value("upgrade", upgrade);
    v.value("finalDamage", finalDamage);
}

}  // namespace game
