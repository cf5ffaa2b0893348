#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The six weapon classes in hero index order: the hero at index i of every tier has class
/// kHeroClassOrder[i] (quests and texts count on index 3 being FIREARM).
inline constexpr std::array<std::string_view, 6> kHeroClassOrder = {"FIRE",    "ICE",   "ELECTRIC",
                                                                    "FIREARM", "LASER", "SWORD"};
/// Tier texts and name letters, common first.
inline constexpr std::array<std::string_view, 4> kTierTexts = {"COMMON", "RARE", "SUPER",
                                                               "LEGENDARY"};
inline constexpr std::array<char, 4> kTierLetters = {'c', 'r', 's', 'l'};

/// How a hero's projectile flies and hits.
struct ProjectileEntry {
    float speed = 70.0f;
    float explosionRadius = 0.0f;  // 0: single target
};

/// One hero as the designer writes it in data/heroes.json.
struct HeroEntry {
    std::string unitName;
    std::string unitNameKR;
    std::string classRarity;
    std::string classRarityKR;
    std::string classType;
    std::string classTypeKR;
    std::string description;
    std::string descriptionKR;
    float fireRate = 1.0f;
    float range = 5.0f;
    float turnSpeed = 100.0f;
    float returnSpeed = 100.0f;
    float normalDamage = 50.0f;
    int multiplier = 0;
    std::optional<ProjectileEntry> projectile;  // none for LASER heroes, which hold a beam
};

/// The 24 heroes: four tiers, common first, of six heroes in kHeroClassOrder.
struct HeroCatalogue {
    std::array<std::array<HeroEntry, 6>, 4> tiers;

    /// Reads and checks the catalogue; throws std::runtime_error naming the file and the entry at
    /// fault (a missing field, a wrong type, a value out of range, a tier or class out of order).
    static HeroCatalogue load(const std::filesystem::path& file);
};

}  // namespace game
