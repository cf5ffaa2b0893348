/*
 * Turns the hero catalogue's JSON into a fixed table, checking each value as it is read. Position
 * carries meaning: the place in `tiers` fixes the rarity and the place in `heroes` the weapon
 * class, and the texts in the file must agree with both. load walks the tiers and hands each hero
 * to readHero, which reads the optional projectile and pulse blocks through their own readers. A
 * DataPlace travels along so that a failure can name its entry, and since failures leave by
 * exception, no half-filled catalogue is returned.
 */
#include "game/combat/HeroData.h"
#include "game/state/DataFields.h"
#include "game/state/HeroTier.h"
#include "game/state/JsonFile.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

namespace {

using nlohmann::json;

ProjectileEntry readProjectile(const json& object, const DataPlace& place) {
    ProjectileEntry projectile;
    projectile.speed = readNumber(object, "speed", place, NumberRange::above(0));
    // Zero is allowed here because it means a single target, while the speed has to be above zero
    // for the projectile to move at all.
    projectile.explosionRadius = readNumber(object, "explosionRadius", place, NumberRange::from(0));
    return projectile;
}

PulseEntry readPulse(const json& object, const DataPlace& place) {
    PulseEntry pulse;
    pulse.period = readNumber(object, "period", place, NumberRange::above(0));
    pulse.damageShare = readNumber(object, "damageShare", place, NumberRange::above(0));
    pulse.radius = readNumber(object, "radius", place, NumberRange::above(0));
    const std::string className = readText(object, "areaClass", place);
    const std::optional<WeaponClass> areaClass = parseWeaponClass(className);
    // An empty optional differs from each of the three classes, so an unknown name fails here
    // together with a known but unsuitable one. The dereference below relies on that.
    if (areaClass != WeaponClass::Ice && areaClass != WeaponClass::Fire &&
        areaClass != WeaponClass::Firearm) {
        place.fail("areaClass", "must be ICE, FIRE or FIREARM, not " + className);
    }
    pulse.areaClass = *areaClass;
    return pulse;
}

HeroEntry readHero(const json& object, const DataPlace& place, const json& tier,
                   const DataPlace& tierPlace, size_t index) {
    HeroEntry hero;
    // The rarity texts stand once per tier in the file and are copied into each of its heroes, so
    // an entry can be used without its tier.
    hero.classRarity = readText(tier, "classRarity", tierPlace);
    hero.classRarityKR = readText(tier, "classRarityKR", tierPlace);
    hero.unitName = readText(object, "unitName", place);
    hero.unitNameKR = readText(object, "unitNameKR", place);
    const std::string className = readText(object, "classType", place);
    const std::optional<WeaponClass> weaponClass = parseWeaponClass(className);
    if (!weaponClass) {
        place.fail("classType",
                   className + " is not a weapon class (" + std::string(weaponClassNames()) + ")");
    }
    // `index` is the hero's place in its tier's list, which load has already limited to six. An
    // unknown class name is reported before this comparison, so the message here concerns order
    // only.
    const WeaponClass expected = kWeaponClasses[index];
    if (*weaponClass != expected) {
        place.fail("classType", "must be " + std::string(weaponClassName(expected)) + " (index " +
                                    std::to_string(index) +
                                    " is the same kind in every tier), not " + className);
    }
    hero.classType = *weaponClass;
    hero.classTypeKR = readText(object, "classTypeKR", place);
    hero.description = readText(object, "description", place);
    hero.descriptionKR = readText(object, "descriptionKR", place);
    hero.fireRate = readNumber(object, "fireRate", place, NumberRange::above(0));
    hero.range = readNumber(object, "range", place, NumberRange::above(0));
    hero.turnSpeed = readNumber(object, "turnSpeed", place, NumberRange::above(0));
    hero.returnSpeed = readNumber(object, "returnSpeed", place, NumberRange::above(0));
    hero.normalDamage = readNumber(object, "normalDamage", place, NumberRange::from(0));
    // The upper bound keeps the damage product of HeroBase::damageFor within 32 bits up to level
    // 2147: 1,000,000 × 2147 = 2,147,000,000, just under the limit of 2,147,483,647.
    hero.multiplier = readWholeNumber(object, "multiplier", place, 0, 1000000);
    const bool holdsBeam = hero.classType == WeaponClass::Laser;
    // An explicit null counts the same as a missing field. A LASER hero may leave the projectile
    // out, but one that is given is still checked and kept.
    const auto projectile = object.find("projectile");
    if (projectile != object.end() && !projectile->is_null()) {
        const DataPlace projectilePlace = place.member("projectile");
        requireObject(*projectile, projectilePlace);
        hero.projectile = readProjectile(*projectile, projectilePlace);
    } else if (!holdsBeam) {
        place.fail("projectile", "is missing (every class but LASER fires one)");
    }
    // The pulse is optional for every class; nothing here ties it to a class or tier.
    const auto pulse = object.find("pulse");
    if (pulse != object.end() && !pulse->is_null()) {
        const DataPlace pulsePlace = place.member("pulse");
        requireObject(*pulse, pulsePlace);
        hero.pulse = readPulse(*pulse, pulsePlace);
    }
    return hero;
}

}  // namespace

HeroCatalogue HeroCatalogue::load(const std::filesystem::path& file) {
    const json data = readJsonFile(file);
    const DataPlace top(file);
    HeroCatalogue catalogue;
    // Passing the array's size as both minimum and maximum demands an exact count, so `t` below
    // cannot run past the fixed array. The hero list of each tier is read the same way.
    const json& tiers = readList(data, "tiers", top, "4 tiers (common, rare, super, legendary)",
                                 catalogue.tiers.size(), catalogue.tiers.size());
    for (size_t t = 0; t < tiers.size(); ++t) {
        const DataPlace tierPlace = top.item("tiers", t);
        const std::string rarity = readText(tiers[t], "classRarity", tierPlace);
        // The cast relies on HeroTier's values following the file's order, starting at 0 for
        // common. Checking the rarity before the heroes reports swapped tiers as such, not as
        // errors in their entries.
        const char* expected = tierInfo(static_cast<HeroTier>(t)).classText;
        if (rarity != expected) {
            tierPlace.fail("classRarity", "must be " + std::string(expected) + ", not " + rarity);
        }
        const json& heroes = readList(tiers[t], "heroes", tierPlace, "6 heroes, one per class",
                                      catalogue.tiers[t].size(), catalogue.tiers[t].size());
        for (size_t i = 0; i < heroes.size(); ++i) {
            const DataPlace place = tierPlace.item("heroes", i);
            requireObject(heroes[i], place);
            catalogue.tiers[t][i] = readHero(heroes[i], place, tiers[t], tierPlace, i);
        }
    }
    return catalogue;
}

}  // namespace game
