/*
 * Turns the hero JSON file into a HeroCatalogue, or throws at the first entry that breaks a rule,
 * so a half-read catalogue is never returned. `load` walks the tiers and their heroes and hands
 * down a path such as tiers[1].heroes[3]; the small readers fetch a field through `member`, check
 * it and put that path and the key into the message of a DataFault. `load` catches the fault and
 * puts the file name in front. Order matters in the data: a tier's position fixes its rarity and a
 * hero's position fixes its class.
 */
#include "game/combat/HeroData.h"
#include "game/state/HeroTier.h"
#include "game/state/JsonFile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

namespace {

using nlohmann::json;

// A fault in one entry; the loader adds the file name in front.
struct DataFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result refers into the parsed document, so it must not outlive the `data` held by `load`. A
// key whose value is null counts as found here and is left to the caller's type check.
const json& member(const json& object, const std::string& where, const char* key) {
    if (!object.is_object()) {
        throw DataFault(where + " must be an object");
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        throw DataFault(where + "." + key + " is missing");
    }
    return *found;
}

std::string readText(const json& object, const std::string& where, const char* key) {
    const json& value = member(object, where, key);
    // The type test has to come first: get_ref throws the library's own exception for a value that
    // is not a text, and the message would lose the path of the field.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw DataFault(where + "." + key + " must be a non-empty text");
    }
    return value.get<std::string>();
}

enum class Zero { Allowed, NotAllowed };

float readNumber(const json& object, const std::string& where, const char* key, Zero zero) {
    const json& value = member(object, where, key);
    const std::optional<float> finite = asFiniteFloat(value);
    if (!finite) {
        throw DataFault(where + "." + key + " must be a number, at most 3.4e38");
    }
    const float number = *finite;
    // Tests the converted float, so with Zero::NotAllowed a value so small that it became 0 on the
    // way is refused as well.
    if (number < 0.0f || (zero == Zero::NotAllowed && number == 0.0f)) {
        throw DataFault(where + "." + key +
                        (zero == Zero::Allowed ? " must be 0 or more" : " must be above 0"));
    }
    return number;
}

int readWholeNumber(const json& object, const std::string& where, const char* key) {
    const json& value = member(object, where, key);
    // A number written as 3.0 is a float to the library and is refused. An unsigned value too
    // large for long long turns negative in the conversion and fails the first range test; the
    // upper limit keeps the int conversion below in range.
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > 1000000) {
        throw DataFault(where + "." + key + " must be a whole number from 0 to 1000000");
    }
    return value.get<int>();
}

ProjectileEntry readProjectile(const json& object, const std::string& where) {
    ProjectileEntry projectile;
    projectile.speed = readNumber(object, where, "speed", Zero::NotAllowed);
    projectile.explosionRadius = readNumber(object, where, "explosionRadius", Zero::Allowed);
    return projectile;
}

PulseEntry readPulse(const json& object, const std::string& where) {
    PulseEntry pulse;
    pulse.period = readNumber(object, where, "period", Zero::NotAllowed);
    pulse.damageShare = readNumber(object, where, "damageShare", Zero::NotAllowed);
    pulse.radius = readNumber(object, where, "radius", Zero::NotAllowed);
    const std::string className = readText(object, where, "areaClass");
    const std::optional<WeaponClass> areaClass = parseWeaponClass(className);
    // An empty optional compares unequal to any value, so an unknown name satisfies all three
    // comparisons and is refused here too; past this test `areaClass` holds a value.
    if (areaClass != WeaponClass::Ice && areaClass != WeaponClass::Fire &&
        areaClass != WeaponClass::Firearm) {
        throw DataFault(where + ".areaClass must be ICE, FIRE or FIREARM, not " + className);
    }
    pulse.areaClass = *areaClass;
    return pulse;
}

HeroEntry readHero(const json& object, const std::string& where, const json& tier,
                   const std::string& tierWhere, size_t index) {
    HeroEntry hero;
    hero.classRarity = readText(tier, tierWhere, "classRarity");
    hero.classRarityKR = readText(tier, tierWhere, "classRarityKR");
    hero.unitName = readText(object, where, "unitName");
    hero.unitNameKR = readText(object, where, "unitNameKR");
    const std::string className = readText(object, where, "classType");
    const std::optional<WeaponClass> weaponClass = parseWeaponClass(className);
    if (!weaponClass) {
        throw DataFault(where + ".classType " + className + " is not a weapon class (" +
                        std::string(weaponClassNames()) + ")");
    }
    const WeaponClass expected = kWeaponClasses[index];
    if (*weaponClass != expected) {
        throw DataFault(where + ".classType must be " + std::string(weaponClassName(expected)) +
                        " (index " + std::to_string(index) +
                        " is the same kind in every tier), not " + className);
    }
    hero.classType = *weaponClass;
    hero.classTypeKR = readText(object, where, "classTypeKR");
    hero.description = readText(object, where, "description");
    hero.descriptionKR = readText(object, where, "descriptionKR");
    hero.fireRate = readNumber(object, where, "fireRate", Zero::NotAllowed);
    hero.range = readNumber(object, where, "range", Zero::NotAllowed);
    hero.turnSpeed = readNumber(object, where, "turnSpeed", Zero::NotAllowed);
    hero.returnSpeed = readNumber(object, where, "returnSpeed", Zero::NotAllowed);
    hero.normalDamage = readNumber(object, where, "normalDamage", Zero::Allowed);
    hero.multiplier = readWholeNumber(object, where, "multiplier");
    const bool holdsBeam = hero.classType == WeaponClass::Laser;
    const auto projectile = object.find("projectile");
    // A null counts as left out. LASER may do without a projectile, but one that is given is still
    // read and checked; the pulse further down is optional for any class.
    if (projectile != object.end() && !projectile->is_null()) {
        hero.projectile = readProjectile(*projectile, where + ".projectile");
    } else if (!holdsBeam) {
        throw DataFault(where + ".projectile is missing (every class but LASER fires one)");
    }
    const auto pulse = object.find("pulse");
    if (pulse != object.end() && !pulse->is_null()) {
        hero.pulse = readPulse(*pulse, where + ".pulse");
    }
    return hero;
}

}  // namespace

HeroCatalogue HeroCatalogue::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    // Stays outside the try block, so what this call throws leaves as it is, without the name
    // added below.
    const json data = readJsonFile(file);
    HeroCatalogue catalogue;
    try {
        const json& tiers = member(data, "the file", "tiers");
        // The lengths are compared with the catalogue's fixed arrays, which is what keeps the
        // indices `t` and `i` within them further down. The list test comes first because a JSON
        // object has a size too.
        if (!tiers.is_array() || tiers.size() != catalogue.tiers.size()) {
            throw DataFault("tiers must be a list of 4 tiers (common, rare, super, legendary)");
        }
        for (size_t t = 0; t < tiers.size(); ++t) {
            const std::string tierWhere = "tiers[" + std::to_string(t) + "]";
            const std::string rarity = readText(tiers[t], tierWhere, "classRarity");
            const char* expected = tierInfo(static_cast<HeroTier>(t)).classText;
            if (rarity != expected) {
                throw DataFault(tierWhere + ".classRarity must be " + expected + ", not " + rarity);
            }
            const json& heroes = member(tiers[t], tierWhere, "heroes");
            if (!heroes.is_array() || heroes.size() != catalogue.tiers[t].size()) {
                throw DataFault(tierWhere + ".heroes must be a list of 6 heroes, one per class");
            }
            for (size_t i = 0; i < heroes.size(); ++i) {
                const std::string where = tierWhere + ".heroes[" + std::to_string(i) + "]";
                catalogue.tiers[t][i] = readHero(heroes[i], where, tiers[t], tierWhere, i);
            }
        }
    } catch (const DataFault& fault) {
        throw std::runtime_error(name + ": " + fault.what());
    } catch (const json::exception& error) {
        throw std::runtime_error(name + ": " + error.what());
    }
    return catalogue;
}

}  // namespace game
