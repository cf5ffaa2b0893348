#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/state/WeaponClass.h"

namespace game {

/// How a hero's projectile flies and hits.
struct ProjectileEntry {
    float speed = 70.0f;
    float explosionRadius = 0.0f;  // 0: single target
};

/// The fight of a hero whose own attack deals nothing: an elemental area set off on its target
/// every `period` seconds with `damageShare` times the hero's damage.
struct PulseEntry {
    float period = 2.0f;
    float damageShare = 1.0f;
    float radius = 3.0f;
    WeaponClass areaClass = WeaponClass::Ice;  // ICE, FIRE or FIREARM
};

/// One hero as the designer writes it in data/heroes.json; every hero made from it holds a copy.
struct HeroEntry {
    std::string unitName;
    std::string unitNameKR;
    std::string classRarity;
    std::string classRarityKR;
    WeaponClass classType = WeaponClass::Fire;
    std::string classTypeKR;
    std::string description;
    std::string descriptionKR;
    float fireRate = 1.0f;       // attacks per second
    float range = 5.0f;          // world units
    float turnSpeed = 100.0f;    // degrees per second toward a target
    float returnSpeed = 100.0f;  // degrees per second back to the rest heading
    float normalDamage = 50.0f;
    int multiplier = 0;                         // damage per weapon level
    std::optional<ProjectileEntry> projectile;  // none for LASER heroes, which hold a beam
    std::optional<PulseEntry> pulse;            // the super ICE, legendary ELECTRIC and LASER
};

/// The 24 heroes: four tiers, common first, of six heroes in class order (kWeaponClasses).
struct HeroCatalogue {
    std::array<std::array<HeroEntry, 6>, 4> tiers;

    /// Reads and checks the catalogue; throws std::runtime_error naming the file and the entry at
    /// fault (a missing field, a wrong type, a value out of range, a tier or class out of order).
    static HeroCatalogue load(const std::filesystem::path& file);
};

}  // namespace game
