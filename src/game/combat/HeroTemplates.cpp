/*
 * Builds one template object per catalogue entry for the scene's heroes to be made from.
 * heroTemplate goes through fixed steps: create the root, add the tier's class, fill in its entry,
 * dress the model, then let the tier's builder attach muzzle, projectiles and animators. The order
 * matters, because the builders need the class to be present and the model to exist. One HeroParts
 * and one set of explosion templates serve the whole run, so heroes share them instead of each
 * making their own.
 */
#include "game/combat/HeroTemplates.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/Bullet.h"
#include "game/combat/HeroData.h"
#include "game/combat/HeroParts.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitLegendary.h"
#include "game/combat/UnitRare.h"
#include "game/combat/UnitSuper.h"
#include "game/effects/SelfDestroy.h"
#include "game/state/GameData.h"
#include "game/state/HeroTier.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec3;

// The templates every exploding common projectile shows its blast with.
struct ExplosionTemplates {
    engine::Ref<engine::Object> burst;
    engine::Ref<engine::Object> smoke;
    engine::Ref<engine::Object> flash;
};

// Called once per build; the common projectiles that explode all refer to these same three
// objects.
ExplosionTemplates explosionTemplates(HeroParts& parts) {
    ExplosionTemplates result;
    result.burst = parts.particles("BombImpact", Color{1.0f, 0.55f, 0.15f}, 0.6f);
    result.smoke = parts.particles("BombImpactSmoke", Color{0.45f, 0.43f, 0.42f}, 1.2f);
    engine::Object& flash = parts.scene.createTemplate("BombImpactLight");
    auto& light = flash.addComponent<engine::Light>();
    light.setKind(engine::LightKind::Point);
    light.setColor(Color{1.0f, 0.7f, 0.35f});
    light.setIntensity(3.0f);
    light.setRange(4.0f);
    flash.addComponent<SelfDestroy>();
    result.flash = flash;
    return result;
}

engine::Ref<engine::Object> projectileTemplate(HeroParts& parts, const std::string& heroName,
                                               const HeroEntry& hero, size_t tier,
                                               const ExplosionTemplates& explosion) {
    // The template is named after its hero, so "unit5c" gives "unit5cBullet".
    engine::Object& root = parts.scene.createTemplate(heroName + "Bullet");
    auto& bullet = parts.projectile<Bullet>(root, hero, hero.classType);
    // The entry must have a projectile: it is dereferenced without a test, and buildCommonHero
    // calls this only after checking.
    bullet.explosionRadius = hero.projectile->explosionRadius;
    // With a radius of 0 the three effect references stay as the class made them, since a
    // single-target hit has no blast to show.
    if (bullet.explosionRadius > 0.0f) {
        bullet._bombImpact = explosion.burst;
        bullet._bombImpact2 = explosion.smoke;
        bullet._bombImpactLight = explosion.flash;
    }
    parts.look.dressProjectile(root, hero.classType, tier);
    return root;
}

HeroBase& addHeroClass(engine::Object& root, size_t tier, HeroScene heroScene) {
    // Only the common and rare tiers have a tutorial class of their own; super and legendary
    // heroes use the same class in both scenes.
    const bool tutorial = heroScene == HeroScene::Tutorial;
    switch (tier) {
        case 0:
            // The two branches yield sibling types, which the conditional operator cannot unite by
            // itself. Casting one to HeroBase& lets the other convert to it.
            return tutorial ? static_cast<HeroBase&>(root.addComponent<UnitTutorial>())
                            : root.addComponent<Unit>();
        case 1:
            return tutorial ? static_cast<HeroBase&>(root.addComponent<UnitRareTutorial>())
                            : root.addComponent<UnitRare>();
        case 2:
            return root.addComponent<UnitSuper>();
        default:
            return root.addComponent<UnitLegendary>();
    }
}

// The common hero: one projectile per shot from its muzzle, or the beam of a LASER hero.
void buildCommonHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                     CommonHero& hero, const HeroEntry& entry, const std::string& name,
                     const ExplosionTemplates& explosion) {
    // The animator starts with the "gunner" controller, and every class but FIREARM is switched to
    // "body" right after.
    hero.attackAnimator = parts.animator(root, model, "gunner");
    if (entry.classType != WeaponClass::Firearm) {
        hero.attackAnimator->setController(parts.animations.get("body"));
    }
    hero.firePoint = parts.point(root, "firePoint", HeroLook::kMuzzle);
    // A LASER hero without a projectile entry leaves `bulletPrefab` unset. The 0 passed on is the
    // common tier, which picks the projectile's look.
    if (entry.projectile) {
        hero.bulletPrefab = projectileTemplate(parts, name, entry, 0, explosion);
    }
    if (entry.classType == WeaponClass::Laser) {
        hero.laserFirePoint = parts.point(root, "laserFirePoint", HeroLook::kMuzzle);
        // The beam comes back through the last two arguments, which fill the hero's line and
        // impact references.
        parts.beam(root, HeroLook::classColor(entry.classType), 0.08f, hero.lineRenderer,
                   hero.laserImpact);
    }
}

engine::Ref<engine::Object> heroTemplate(HeroParts& parts, const HeroEntry& entry, size_t tier,
                                         size_t index, HeroScene heroScene,
                                         const ExplosionTemplates& explosion) {
    const std::string name = heroName(static_cast<int>(index), static_cast<HeroTier>(tier));
    engine::Object& root = parts.scene.createTemplate(name);
    // Starting at the rest heading means a new hero without a target has no turn to make.
    root.setRotation(engine::yawRotation(HeroBase::kRestYaw));
    HeroBase& hero = addHeroClass(root, tier, heroScene);
    // The hero gets its own copy of the entry, so changing one hero's values later leaves the
    // catalogue as it was.
    hero.entry = entry;
    hero.unitImage = name;
    // Rare and super LASER heroes hold their barrel in a head that turns on its own.
    const bool ownHead = entry.classType == WeaponClass::Laser && (tier == 1 || tier == 2);
    engine::Object& model = parts.look.dressHero(root, entry.classType, tier, !ownHead);
    switch (tier) {
        case 0:
            // The cast holds because addHeroClass gives tier 0 either Unit or UnitTutorial, both
            // CommonHero classes. Another class for that tier must derive from CommonHero too.
            buildCommonHero(parts, root, model, static_cast<CommonHero&>(hero), entry, name,
                            explosion);
            break;
        case 1:
            buildRareHero(parts, root, model, entry, name);
            break;
        case 2:
            buildSuperHero(parts, root, model, entry, name);
            break;
        default:
            buildLegendaryHero(parts, root, model, entry, name);
            break;
    }
    // The pulse depends on the entry alone, not on the tier, so a pulse added in the data takes
    // effect without a change here. Only ELECTRIC heroes get the bolt with it.
    if (entry.pulse) {
        addPulse(parts, root, *entry.pulse, name, entry.classType == WeaponClass::Electric);
    }
    return root;
}

}  // namespace

HeroTemplates buildHeroTemplates(engine::Scene& scene, const HeroCatalogue& catalogue,
                                 HeroScene heroScene) {
    // HeroParts keeps a reference to this library, so it has to be declared first and outlive
    // `parts`.
    const AnimationLibrary animations = AnimationLibrary::load(dataPath("animations.json"));
    HeroParts parts(scene, animations);
    const ExplosionTemplates explosion = explosionTemplates(parts);
    HeroTemplates templates;
    for (size_t tier = 0; tier < catalogue.tiers.size(); ++tier) {
        for (size_t index = 0; index < catalogue.tiers[tier].size(); ++index) {
            // Templates are appended in catalogue order, so templates.tiers[t][i] belongs to
            // catalogue.tiers[t][i].
            templates.tiers[tier].push_back(heroTemplate(parts, catalogue.tiers[tier][index], tier,
                                                         index, heroScene, explosion));
        }
    }
    return templates;
}

HeroTemplates buildHeroTemplates(engine::Scene& scene, HeroScene heroScene) {
    // The catalogue is read again on every call, and before any template is created, so a faulty
    // file throws with the scene still untouched.
    return buildHeroTemplates(scene, HeroCatalogue::load(dataPath("heroes.json")), heroScene);
}

}  // namespace game
