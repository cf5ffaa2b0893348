// The rare hero's fighting parts on its template.
#include "engine/render/ParticleEffect.h"
#include "game/combat/BulletRare.h"
#include "game/combat/HeroParts.h"
#include "game/combat/RareHero.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec3;
using Shape = HeroLook::Shape;

// Tier handed to the look helpers for the ice projectile and the laser head. The remaining shapes
// take a class colour or a fixed colour instead, so changing this value does not restyle them.
constexpr size_t kRareTier = 1;

// The sword is a child of the hero itself, not a template to copy, so the object thrown in an
// attack is the same one that rests beside the body.
void swordParts(HeroParts& parts, engine::Object& root, engine::Object& model, RareHero& hero,
                const HeroEntry& entry) {
    hero.swordAttackAnim = parts.animator(root, model, "body");
    engine::Object& sword = parts.point(root, "Sword", {0.0f, 1.0f, 0.0f});
    BulletRare& script = parts.projectile<BulletRare>(sword, entry, WeaponClass::Sword);
    // Only the projectile script is off; the object stays active, so the blade is drawn at rest
    // while the script does not run.
    script.setEnabled(false);
    engine::Object& blade =
        parts.look.dressShape(sword, Shape::Blade, HeroLook::classColor(WeaponClass::Sword), 1.3f);
    hero.sword = sword;
    // This animator lives on the sword and moves the blade, apart from the body animator on the
    // root, so either can be switched without touching the other.
    hero.anim = parts.animator(sword, blade, "blade");
}

// Builds the three balls once as children of the hero. Each ball gets a location point at the same
// spot, which stays with the hero and still marks the starting place after the ball has flown off.
void fireParts(HeroParts& parts, engine::Object& root, engine::Object& model, RareHero& hero,
               const HeroEntry& entry) {
    hero.fireCharacterAnimator = parts.animator(root, model, "body");
    const Vec3 muzzle = HeroLook::kMuzzle;
    const Vec3 spots[3] = {muzzle + Vec3(-0.35f, 0.2f, 0.0f), muzzle + Vec3(0.0f, 0.45f, 0.0f),
                           muzzle + Vec3(0.35f, 0.2f, 0.0f)};
    // Pointers to the separately named fields let one loop fill them. Index k must mean the same
    // ball in all three arrays: k = 1 fills fireLocation2 and fireBullet2, both at the muzzle
    // raised by 0.45.
    engine::Ref<engine::Object>* locations[3] = {&hero.fireLocation1, &hero.fireLocation2,
                                                 &hero.fireLocation3};
    engine::Ref<engine::Object>* balls[3] = {&hero.fireBullet1, &hero.fireBullet2,
                                             &hero.fireBullet3};
    for (int k = 0; k < 3; ++k) {
        const std::string number = std::to_string(k + 1);
        *locations[k] = parts.point(root, "fireLocation" + number, spots[k]);
        engine::Object& ball = parts.point(root, "fireBullet" + number, spots[k]);
        parts.projectile<BulletRare>(ball, entry, WeaponClass::Fire);
        parts.look.dressShape(ball, Shape::Ball, HeroLook::classColor(WeaponClass::Fire), 1.8f);
        auto& trail = ball.addComponent<engine::ParticleEffect>();
        trail.setColor(Color{1.0f, 0.75f, 0.2f, 0.8f});
        trail.setLoop(true);
        trail.setDuration(0.3f);
        // Done last, once the shape and the looping trail are attached, so neither shows before
        // the ball is launched.
        ball.setActive(false);
        *balls[k] = ball;
    }
}

// The block and the projectile are templates, named after the hero so that those of different
// heroes stay apart. The hero keeps references to them for making copies during the fight.
void iceParts(HeroParts& parts, engine::Object& root, engine::Object& model, RareHero& hero,
              const HeroEntry& entry, const std::string& name) {
    hero.iceCharacterAnimator = parts.animator(root, model, "body");
    // A model without a crystal is allowed: superIceAnimator then stays unset, and code using it
    // has to check for that.
    if (engine::Object* crystal = model.findChild("Crystal")) {
        hero.superIceAnimator = parts.animator(root, *crystal, "crystal");
    }
    engine::Object& block = parts.scene.createTemplate(name + "IceBlock");
    Color ice = HeroLook::classColor(WeaponClass::Ice);
    // Alpha is lowered on a local copy of the class colour, which makes the block translucent and
    // leaves the colour of the projectile as it is.
    ice.a = 0.7f;
    engine::Object& cube = parts.look.dressShape(block, Shape::Block, ice);
    // The returned animator is not stored, because it belongs to the template and not to a block
    // standing in the scene.
    parts.animator(block, cube, "iceBlock");
    hero.iceBlock = block;

    engine::Object& bullet = parts.scene.createTemplate(name + "IceBullet");
    parts.projectile<BulletRare>(bullet, entry, WeaponClass::Ice);
    parts.look.dressProjectile(bullet, WeaponClass::Ice, kRareTier);
    hero.iceBullet = bullet;
}

void electricParts(HeroParts& parts, engine::Object& root, engine::Object& model, RareHero& hero,
                   const HeroEntry& entry, const std::string& name) {
    hero.elecCharacterAnimator = parts.animator(root, model, "body");
    hero.attackingPoint = parts.point(root, "attackingPoint", HeroLook::kMuzzle);
    hero._lightningBolt =
        parts.bolt(name + "Bolt", HeroLook::classColor(WeaponClass::Electric), 0.16f);
    // The projectile gets no shape from the look helpers; what the player sees of this attack is
    // the bolt.
    engine::Object& bullet = parts.scene.createTemplate(name + "InvisibleElectricBullet");
    parts.projectile<BulletRare>(bullet, entry, WeaponClass::Electric);
    hero._invisibleElectricBullet = bullet;
}

// The head sits on the hero's axis at muzzle height and the fire point is the head's child, pushed
// forward by the muzzle's z. Turning the head therefore swings the fire point around with it while
// the root keeps its rotation. No projectile is built, so no hero entry is needed.
void laserParts(HeroParts& parts, engine::Object& root, RareHero& hero) {
    engine::Object& head = parts.point(root, "laserHead", {0.0f, HeroLook::kMuzzle.y, 0.0f});
    engine::Object& headModel = parts.look.dressLaserHead(head, kRareTier);
    hero.laserHead = head;
    hero.laserAttackAnim = parts.animator(head, headModel, "lens");
    hero.laserFirePoint = parts.point(head, "laserFirePoint", {0.0f, 0.0f, HeroLook::kMuzzle.z});
    // The line and the impact go on the root, and both come back through the last two arguments,
    // straight into the hero's fields.
    parts.beam(root, HeroLook::classColor(WeaponClass::Laser), 0.1f, hero.lineRenderer,
               hero.laserImpact);
}

void firearmParts(HeroParts& parts, engine::Object& root, engine::Object& model, RareHero& hero,
                  const HeroEntry& entry, const std::string& name) {
    hero.firearmAttackAnim = parts.animator(root, model, "gunner");
    hero.firearmAttackPoint = parts.point(root, "firearmAttackPoint", HeroLook::kMuzzle);
    engine::Object& bomb = parts.scene.createTemplate(name + "Bomb");
    BulletRare& bullet = parts.projectile<BulletRare>(bomb, entry, WeaponClass::Firearm);
    // Must be set before the blast is built below, which reads the radius back from the bullet. An
    // entry with a projectile radius of 3 gives 3 to both; an entry without projectile data gives
    // 1.5 to both.
    bullet.explosionRadius = entry.projectile ? entry.projectile->explosionRadius : 1.5f;
    bullet._bombExplosionParticle = parts.particles(name + "BombBlast", Color{1.0f, 0.5f, 0.15f},
                                                    0.7f, false, true, bullet.explosionRadius);
    parts.look.dressShape(bomb, Shape::Bomb, Color{0.2f, 0.2f, 0.22f}, 1.2f);
    // The fuse ticks while the bomb waits.
    engine::Object& fuse = parts.point(bomb, "Fuse", {0.0f, 0.22f, 0.0f});
    auto& spark = fuse.addComponent<engine::ParticleEffect>();
    spark.setColor(Color{1.0f, 0.3f, 0.2f});
    spark.setLoop(true);
    spark.setDuration(0.25f);
    // Shrinks the fuse alone; the bomb is its parent and keeps its size.
    fuse.setLocalScale(Vec3(0.35f));
    hero.bulletPrefab = bomb;
}

}  // namespace

// Expects the root to carry a RareHero component already, since the lookup is dereferenced
// unchecked. Only the fields of the entry's class are filled, so the hero must not use those of
// another class.
void buildRareHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                   const HeroEntry& entry, const std::string& name) {
    RareHero& hero = *root.getComponent<RareHero>();
    switch (entry.classType) {
        case WeaponClass::Sword:
            swordParts(parts, root, model, hero, entry);
            break;
        case WeaponClass::Fire:
            fireParts(parts, root, model, hero, entry);
            break;
        case WeaponClass::Ice:
            iceParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Electric:
            electricParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Laser:
            laserParts(parts, root, hero);
            break;
        case WeaponClass::Firearm:
            firearmParts(parts, root, model, hero, entry, name);
            break;
    }
}

}  // namespace game
