#include "game/combat/HeroTemplates.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/Bullet.h"
#include "game/combat/HeroData.h"
#include "game/combat/HeroLook.h"
#include "game/combat/HeroTiers.h"
#include "game/effects/SelfDestroy.h"
#include "game/state/GameData.h"
#include "game/state/HeroTier.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec3;

// The templates every exploding projectile shows its blast with.
struct ExplosionTemplates {
    engine::Ref<engine::Object> burst;
    engine::Ref<engine::Object> smoke;
    engine::Ref<engine::Object> flash;
};

engine::Object& particleTemplate(engine::Scene& scene, const std::string& name, Color color,
                                 float duration) {
    engine::Object& effect = scene.createTemplate(name);
    auto& particles = effect.addComponent<engine::ParticleEffect>();
    particles.setColor(color);
    particles.setDuration(duration);
    effect.addComponent<SelfDestroy>();
    return effect;
}

ExplosionTemplates explosionTemplates(engine::Scene& scene) {
    ExplosionTemplates result;
    result.burst = particleTemplate(scene, "BombImpact", Color{1.0f, 0.55f, 0.15f}, 0.6f);
    result.smoke = particleTemplate(scene, "BombImpactSmoke", Color{0.45f, 0.43f, 0.42f}, 1.2f);
    engine::Object& flash = scene.createTemplate("BombImpactLight");
    auto& light = flash.addComponent<engine::Light>();
    light.setKind(engine::LightKind::Point);
    light.setColor(Color{1.0f, 0.7f, 0.35f});
    light.setIntensity(3.0f);
    light.setRange(4.0f);
    flash.addComponent<SelfDestroy>();
    result.flash = flash;
    return result;
}

engine::Ref<engine::Object> projectileTemplate(engine::Scene& scene, HeroLook& look,
                                               const std::string& heroName, const HeroEntry& hero,
                                               size_t tier, const ExplosionTemplates& explosion) {
    engine::Object& root = scene.createTemplate(heroName + "Bullet");
    auto& bullet = root.addComponent<Bullet>();
    bullet.speed = hero.projectile->speed;
    bullet.explosionRadius = hero.projectile->explosionRadius;
    bullet.classType = hero.classType;
    if (bullet.explosionRadius > 0.0f) {
        bullet._bombImpact = explosion.burst;
        bullet._bombImpact2 = explosion.smoke;
        bullet._bombImpactLight = explosion.flash;
    }
    look.dressProjectile(root, hero.classType, tier);
    return root;
}

CommonHero& addHeroClass(engine::Object& root, size_t tier) {
    switch (tier) {
        case 0:
            return root.addComponent<Unit>();
        case 1:
            return root.addComponent<UnitRare>();
        case 2:
            return root.addComponent<UnitSuper>();
        default:
            return root.addComponent<UnitLegendary>();
    }
}

void copyEntry(const HeroEntry& entry, HeroBase& hero) {
    hero.unitName = entry.unitName;
    hero.unitNameKR = entry.unitNameKR;
    hero.classRarity = entry.classRarity;
    hero.classRarityKR = entry.classRarityKR;
    hero.classType = entry.classType;
    hero.classTypeKR = entry.classTypeKR;
    hero.description = entry.description;
    hero.descriptionKR = entry.descriptionKR;
    hero.fireRate = entry.fireRate;
    hero.range = entry.range;
    hero.turnSpeed = entry.turnSpeed;
    hero.returnSpeed = entry.returnSpeed;
    hero.normalDamage = entry.normalDamage;
    hero.multiplier = entry.multiplier;
}

// The beam of a LASER hero: a line from the lens to the target and a glow where it lands, both
// hidden until the hero has a target.
void addBeam(engine::Scene& scene, engine::Object& root, CommonHero& hero, Color color) {
    engine::Object& start = scene.createObject("laserFirePoint", &root);
    start.setLocalPosition(HeroLook::kMuzzle);
    hero.laserFirePoint = start;

    engine::Object& beam = scene.createObject("LaserBeam", &root);
    auto& line = beam.addComponent<engine::LineRenderer>();
    line.setPointCount(2);
    line.setWidth(0.08f);
    line.setColor(color);
    line.setEnabled(false);
    hero.lineRenderer = line;

    engine::Object& impact = scene.createObject("LaserImpact", &root);
    auto& glow = impact.addComponent<engine::ParticleEffect>();
    glow.setColor(color);
    glow.setLoop(true);
    glow.setDuration(0.4f);
    glow.setPlayOnEnable(false);
    hero.laserImpact = glow;
}

engine::Ref<engine::Object> heroTemplate(engine::Scene& scene, HeroLook& look,
                                         const HeroEntry& entry, size_t tier, size_t index,
                                         const ExplosionTemplates& explosion) {
    const std::string name = heroName(static_cast<int>(index), static_cast<HeroTier>(tier));
    engine::Object& root = scene.createTemplate(name);
    root.setRotation(engine::yawRotation(HeroBase::kRestYaw));
    CommonHero& hero = addHeroClass(root, tier);
    copyEntry(entry, hero);
    hero.unitImage = name;
    hero.attackAnimator = root.addComponent<engine::Animator>();

    engine::Object& muzzle = scene.createObject("firePoint", &root);
    muzzle.setLocalPosition(HeroLook::kMuzzle);
    hero.firePoint = muzzle;
    if (entry.projectile) {
        hero.bulletPrefab = projectileTemplate(scene, look, name, entry, tier, explosion);
    }
    if (entry.classType == WeaponClass::Laser) {
        addBeam(scene, root, hero, HeroLook::classColor(entry.classType));
    }
    look.dressHero(root, entry.classType, tier);
    return root;
}

}  // namespace

HeroTemplates buildHeroTemplates(engine::Scene& scene, const HeroCatalogue& catalogue) {
    HeroLook look(scene);
    const ExplosionTemplates explosion = explosionTemplates(scene);
    HeroTemplates templates;
    for (size_t tier = 0; tier < catalogue.tiers.size(); ++tier) {
        for (size_t index = 0; index < catalogue.tiers[tier].size(); ++index) {
            templates.tiers[tier].push_back(
                heroTemplate(scene, look, catalogue.tiers[tier][index], tier, index, explosion));
        }
    }
    return templates;
}

HeroTemplates buildHeroTemplates(engine::Scene& scene) {
    return buildHeroTemplates(scene, HeroCatalogue::load(dataPath("heroes.json")));
}

}  // namespace game
