// The super hero's fighting parts on its template.
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/BulletSuper.h"
#include "game/combat/HeroParts.h"
#include "game/combat/UnitSuper.h"
#include "game/effects/SelfDestroy.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec3;
using Shape = HeroLook::Shape;

// Tier used for the look of the laser head and for the colour of the swords and the missile.
constexpr size_t kSuperTier = 2;

// Each beam gets a template of its own, which UnitSuper::prepareBeams later copies under the hero.
// The two shooting points are children of the head, so they follow its turning.
void laserParts(HeroParts& parts, engine::Object& root, UnitSuper& hero, const std::string& name) {
    engine::Object& head = parts.point(root, "laserHead", {0.0f, HeroLook::kMuzzle.y, 0.0f});
    engine::Object& headModel = parts.look.dressLaserHead(head, kSuperTier);
    hero.laserHead = head;
    hero.laserAttack = parts.animator(head, headModel, "lens");
    // The offsets are multiplied by the model scale so that the points stay on the model when its
    // size changes. At a scale of 2 the first point would lie 1.24 ahead of the head and the
    // second 1.08 ahead and 0.28 to the side.
    const float scale = HeroLook::kModelScale;
    hero.shootingPoint1 = parts.point(head, "shootingPoint1", {0.0f, 0.0f, 0.62f * scale});
    hero.shootingPoint2 = parts.point(head, "shootingPoint2", {0.14f * scale, 0.0f, 0.54f * scale});
    const Color colors[2] = {HeroLook::classColor(WeaponClass::Laser), Color{0.75f, 0.4f, 1.0f}};
    engine::Ref<engine::Object>* beams[2] = {&hero._Laser1, &hero._Laser2};
    for (int i = 0; i < 2; ++i) {
        engine::Object& beam = parts.scene.createTemplate(name + "Laser" + std::to_string(i + 1));
        // These two references point into the template and are dropped after the call. The hero
        // looks up the line and the impact again in its own copies.
        engine::Ref<engine::LineRenderer> line;
        engine::Ref<engine::ParticleEffect> impact;
        parts.beam(beam, colors[i], 0.07f, line, impact);
        *beams[i] = beam;
    }
}

void electricParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitSuper& hero,
                   const HeroEntry& entry, const std::string& name) {
    hero.elecAttackAnim = parts.animator(root, model, "body");
    hero.elecStartPoint = parts.point(root, "elecStartPoint", HeroLook::kMuzzle);
    hero._lightningBolt =
        parts.bolt(name + "Bolt", HeroLook::classColor(WeaponClass::Electric), 0.12f);
    engine::Object& bullet = parts.scene.createTemplate(name + "InvisibleElectricBullet");
    // Zero because the electric damage is dealt frame by frame in UnitSuper::whileEngaged; a value
    // here would come on top of that.
    parts.projectile<BulletSuper>(bullet, entry, WeaponClass::Electric).damage = 0.0f;
    hero._invisibleElectricBullet = bullet;
}

// Prepares three swords and, as children of the hero, the three points where they rest. The outer
// points sit lower and lean by 25 degrees in opposite directions, the middle one stands upright.
void swordParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitSuper& hero,
                const HeroEntry& entry, const std::string& name) {
    hero.swordAttackAnim = parts.animator(root, model, "body");
    const Vec3 rests[3] = {{-0.55f, 1.05f, 0.0f}, {0.0f, 1.3f, 0.0f}, {0.55f, 1.05f, 0.0f}};
    const float tilts[3] = {25.0f, 0.0f, -25.0f};
    // Both pointer arrays share the index of rests and tilts, so i = 2 fills bulletPosition3 and
    // _swordBullet3 from the last entries.
    engine::Ref<engine::Object>* points[3] = {&hero.bulletPosition1, &hero.bulletPosition2,
                                              &hero.bulletPosition3};
    engine::Ref<engine::Object>* templates[3] = {&hero._swordBullet, &hero._swordBullet2,
                                                 &hero._swordBullet3};
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        engine::Object& rest = parts.point(root, "bulletPosition" + number, rests[i]);
        // The tilt belongs to the rest point, not to the sword: the hero copies a sword with its
        // point's rotation and records that rotation again at each throw.
        rest.setLocalRotation(engine::fromEulerDegrees({0.0f, 0.0f, tilts[i]}));
        *points[i] = rest;
        engine::Object& sword = parts.scene.createTemplate(name + "Sword" + number);
        // Copies inherit the disabled script and so hang at their rest points until
        // UnitSuper::throwSwords enables it.
        parts.projectile<BulletSuper>(sword, entry, WeaponClass::Sword).setEnabled(false);
        engine::Object& blade =
            parts.look.dressShape(sword, Shape::Blade, HeroLook::tierColor(kSuperTier), 1.2f);
        parts.animator(sword, blade, "blade");
        *templates[i] = sword;
    }
    hero.swordExplosion = parts.particles(name + "SwordExplosion", Color{0.85f, 0.6f, 1.0f}, 0.6f,
                                          false, false, 1.6f);
}

// The damage and the picture are separate objects here: an invisible bullet carries the hit and
// the explosion effect is what shows.
void fireParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitSuper& hero,
               const HeroEntry& entry, const std::string& name) {
    hero.fireAttackAnim = parts.animator(root, model, "body");
    engine::Object& bullet = parts.scene.createTemplate(name + "InvisibleFireBullet");
    parts.projectile<BulletSuper>(bullet, entry, WeaponClass::Fire);
    // UnitSuper writes the owning hero into this component on each copy. Without it that step is
    // silently skipped.
    bullet.addComponent<SelfDestroy>();
    hero._invisibleFireBullet = bullet;
    hero._fireExplosionEffect =
        parts.particles(name + "FireExplosion", Color{1.0f, 0.42f, 0.1f}, 0.8f, false, false, 2.2f);
}

void firearmParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitSuper& hero,
                  const HeroEntry& entry, const std::string& name) {
    engine::Object* cannon = model.findChild("Cannon");
    // A model without a separate cannon is animated as a whole, so the attack animation has
    // something to move either way.
    hero.firearmAttackAnim = parts.animator(root, cannon != nullptr ? *cannon : model, "cannon");
    hero.firearmMovementAnim = parts.animator(root, model, "stance");
    hero.missileFirePoint = parts.point(root, "missileFirePoint", HeroLook::kMuzzle);
    engine::Object& missile = parts.scene.createTemplate(name + "Missile");
    BulletSuper& bullet = parts.projectile<BulletSuper>(missile, entry, WeaponClass::Firearm);
    // Has to come before the explosion effect below, which takes its size argument from this
    // field. Without projectile data both use 2.
    bullet.explosionRadius = entry.projectile ? entry.projectile->explosionRadius : 2.0f;
    parts.look.dressShape(missile, Shape::Missile, HeroLook::tierColor(kSuperTier), 1.2f);
    auto& trail = missile.addComponent<engine::ParticleEffect>();
    trail.setColor(Color{1.0f, 0.7f, 0.3f, 0.7f});
    trail.setLoop(true);
    trail.setDuration(0.3f);
    // The missile is copied without a parent, so this component is where the copy keeps its link
    // to the hero.
    missile.addComponent<SelfDestroy>();
    hero._missile = missile;
    hero._missileExplosionEffect =
        parts.particles(name + "MissileExplosion", Color{1.0f, 0.55f, 0.2f}, 0.8f, false, false,
                        bullet.explosionRadius);
}

}  // namespace

// The root must already have a UnitSuper component, because the result of the lookup is used
// unchecked. One class's fields are filled and the rest stay unset, which UnitSuper respects by
// switching on its class before using them.
void buildSuperHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                    const HeroEntry& entry, const std::string& name) {
    UnitSuper& hero = *root.getComponent<UnitSuper>();
    switch (entry.classType) {
        // The laser gets no entry because it builds no projectile; its damage is computed in
        // UnitSuper::Laser.
        case WeaponClass::Laser:
            laserParts(parts, root, hero, name);
            break;
        case WeaponClass::Electric:
            electricParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Sword:
            swordParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Fire:
            fireParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Firearm:
            firearmParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Ice:
            break;  // its frost is the pulse of its data
    }
}

}  // namespace game
