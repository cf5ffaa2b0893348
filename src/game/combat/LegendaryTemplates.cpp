// The legendary hero's fighting parts on its template.
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/BulletLegendary.h"
#include "game/combat/HeroParts.h"
#include "game/combat/UnitLegendary.h"
#include "game/effects/SelfDestroy.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec3;
using Shape = HeroLook::Shape;

// Tiers count from zero, so this is the fourth; it selects the legendary colours and projectile
// look.
constexpr size_t kLegendaryTier = 3;

// A projectile template that carries an elemental area, marked as left over for its hero.
engine::Object& areaCarrier(HeroParts& parts, const HeroEntry& entry, const std::string& name,
                            WeaponClass classType) {
    engine::Object& root = parts.scene.createTemplate(name);
    // The speed comes from the hero's entry, but the class is the caller's argument and also
    // decides below which field receives the area.
    auto& bullet = parts.projectile<BulletLegendary>(root, entry, classType);
    const engine::Ref<engine::Object> area = parts.area(name + "Area");
    // Just one of the three area fields is filled and the others stay as they were. The default
    // branch serves FIREARM, the only other class this is called with.
    switch (classType) {
        case WeaponClass::Ice:
            bullet._iceParticleEffect = area;
            break;
        case WeaponClass::Fire:
            bullet._fireParticleEffect = area;
            break;
        default:
            bullet._firearmParticleEffect = area;
            break;
    }
    root.addComponent<SelfDestroy>();
    return root;
}

// Adds the effect to the projectile object itself, so it moves along with the flight. It loops
// because the length of a flight is not known beforehand.
void trail(engine::Object& object, Color color) {
    auto& particles = object.addComponent<engine::ParticleEffect>();
    particles.setColor(color);
    particles.setLoop(true);
    particles.setDuration(0.3f);
}

void iceParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitLegendary& hero,
              const HeroEntry& entry, const std::string& name) {
    hero.iceAttackAnim = parts.animator(root, model, "body");
    hero.iceFirePoint = parts.point(root, "iceFirePoint", HeroLook::kMuzzle);
    engine::Object& bullet = areaCarrier(parts, entry, name + "IceBullet", WeaponClass::Ice);
    // Ice uses the general projectile look for its class and tier, while fire and firearm choose
    // their shape and colour by hand.
    parts.look.dressProjectile(bullet, WeaponClass::Ice, kLegendaryTier);
    trail(bullet, Color{0.7f, 0.9f, 1.0f, 0.8f});
    hero.iceBullet = bullet;
}

// Unlike the ice and firearm heroes, this one gets no fire point of its own here.
void fireParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitLegendary& hero,
               const HeroEntry& entry, const std::string& name) {
    hero.fireAttack = parts.animator(root, model, "body");
    engine::Object& bullet = areaCarrier(parts, entry, name + "FireBullet", WeaponClass::Fire);
    parts.look.dressShape(bullet, Shape::Ball, HeroLook::classColor(WeaponClass::Fire), 2.2f);
    trail(bullet, Color{1.0f, 0.7f, 0.2f, 0.9f});
    hero.fireBullet = bullet;
}

// Takes no entry because the storm is not a projectile: it gets no BulletLegendary, and so no
// speed or class.
void electricParts(HeroParts& parts, engine::Object& root, engine::Object& model,
                   UnitLegendary& hero, const std::string& name) {
    hero.elecAttackAnim = parts.animator(root, model, "body");
    engine::Object& storm = parts.scene.createTemplate(name + "Storm");
    Color cloud = HeroLook::classColor(WeaponClass::Electric);
    // Only the local copy of the class colour is made more transparent; the shared colour is
    // unchanged.
    cloud.a = 0.8f;
    engine::Object& orb = parts.look.dressShape(storm, Shape::Orb, cloud, 1.4f);
    // The animator component sits on the storm's root but moves the orb, so the root's own
    // placement is left to whoever places the storm.
    parts.animator(storm, orb, "storm");
    hero.electricBullet = storm;
}

void firearmParts(HeroParts& parts, engine::Object& root, engine::Object& model,
                  UnitLegendary& hero, const HeroEntry& entry, const std::string& name) {
    hero.firearmAnim = parts.animator(root, model, "gunner");
    hero.firearmFirePoint = parts.point(root, "firearmFirePoint", HeroLook::kMuzzle);
    // The aiming line, the marker and the shell share one warning red, bright enough to read
    // across the whole board.
    const Color warning{1.0f, 0.16f, 0.1f, 0.95f};
    engine::Object& aim = parts.point(root, "AimLine", {});
    auto& line = aim.addComponent<engine::LineRenderer>();
    // Two points make one straight segment. Their positions are not set here, and the line stays
    // disabled on the template so that nothing is drawn before the hero aims.
    line.setPointCount(2);
    line.setWidth(0.08f);
    line.setColor(warning);
    line.setEnabled(false);
    hero.lineRenderer = line;

    engine::Object& shell = areaCarrier(parts, entry, name + "Shell", WeaponClass::Firearm);
    parts.look.dressShape(shell, Shape::Shell, HeroLook::tierColor(kLegendaryTier), 2.4f);
    trail(shell, Color{1.0f, 0.55f, 0.15f, 1.0f});
    hero.firearmBullet = shell;

    // The marker is a separate template and not a child of the hero, so a copy can stand elsewhere
    // on the board. It carries the left-over marker for the same reason as the shell.
    engine::Object& marker = parts.scene.createTemplate(name + "TargetMarker");
    engine::Object& sight = parts.look.dressShape(marker, Shape::Marker, warning);
    parts.animator(marker, sight, "marker");
    marker.addComponent<SelfDestroy>();
    hero.enemyLocationPoint = marker;
}

// The four wings are children of the hero, not templates to be copied per shot. Each is a
// projectile in its own right that remembers where it rests.
void swordParts(HeroParts& parts, engine::Object& root, engine::Object& model, UnitLegendary& hero,
                const HeroEntry& entry, const std::string& name) {
    hero.swordAnim = parts.animator(root, model, "body");
    engine::Object& swords = parts.point(root, "swords", {0.0f, 0.95f, -0.15f});
    hero.swords = swords;
    struct Rest {
        Vec3 position;
        float tilt;
    };
    // Two mirrored pairs: wings 1 and 2 sit at x -0.55 and 0.55 with tilts of 20 and -20 degrees,
    // wings 3 and 4 lower and closer in at twice the tilt.
    const Rest rests[4] = {{{-0.55f, 0.1f, 0.0f}, 20.0f},
                           {{0.55f, 0.1f, 0.0f}, -20.0f},
                           {{-0.4f, -0.2f, -0.1f}, 40.0f},
                           {{0.4f, -0.2f, -0.1f}, -40.0f}};
    // One burst template serves all four wings. It neither loops nor plays on enable, so a copy
    // stays still until it is started.
    const engine::Ref<engine::Object> burst = parts.particles(
        name + "WingExplosion", HeroLook::tierColor(kLegendaryTier), 0.5f, false, false, 1.2f);
    for (int i = 0; i < 4; ++i) {
        // Names count from 1 while the table counts from 0, so rests[0] belongs to Wing1.
        engine::Object& wing =
            parts.point(swords, "Wing" + std::to_string(i + 1), rests[i].position);
        const Vec3 euler{0.0f, 0.0f, rests[i].tilt};
        wing.setLocalRotation(engine::fromEulerDegrees(euler));
        auto& bullet = parts.projectile<BulletLegendary>(wing, entry, WeaponClass::Sword);
        // The stored pose is the same local position and the same Euler degrees just applied to
        // the wing, relative to the swords point. Change both together, or a wing's remembered
        // rest would differ from its starting one.
        bullet.originalPosition = rests[i].position;
        bullet.originalRotation = euler;
        bullet._swordExplosion = burst;
        // The projectile component starts disabled, so a resting wing does not fly until it is
        // enabled.
        bullet.setEnabled(false);
        engine::Object& blade =
            parts.look.dressShape(wing, Shape::Wing, HeroLook::tierColor(kLegendaryTier));
        parts.animator(wing, blade, "wing");
    }
}

}  // namespace

// Expects a UnitLegendary on the root already. Exactly one branch runs, so a hero gets the parts
// of its own class and the fields of the other classes stay unset.
void buildLegendaryHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                        const HeroEntry& entry, const std::string& name) {
    UnitLegendary& hero = *root.getComponent<UnitLegendary>();
    switch (entry.classType) {
        case WeaponClass::Ice:
            iceParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Fire:
            fireParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Electric:
            electricParts(parts, root, model, hero, name);
            break;
        case WeaponClass::Firearm:
            firearmParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Sword:
            swordParts(parts, root, model, hero, entry, name);
            break;
        case WeaponClass::Laser:
            break;  // its light is the pulse of its data
    }
}

}  // namespace game
