#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "game/state/WeaponClass.h"

namespace game {

/// The four rarity tiers of heroes, lowest first.
enum class HeroTier { Common, Rare, Super, Legendary };

/// What a tier is known by: the summon's tier text, the slot machine's word (also its text key),
/// the letter that ends hero names, and how long after the summon press its hero appears.
struct TierInfo {
    HeroTier tier;
    const char* classText;  // "COMMON" ...
    const char* slotWord;   // "common" ...
    char letter;            // 'c' ...
    float placementDelay;   // seconds of game time
};

const TierInfo& tierInfo(HeroTier tier);
/// The colour a tier is known by wherever it shows (the hero's base, glow and trim, the slot
/// machine's word): common grey, rare blue, super purple, legendary gold.
engine::Color tierColor(HeroTier tier);
/// The tier whose text is `classText` ("COMMON" ...), or nullptr.
const TierInfo* tierByClassText(std::string_view classText);
/// The tier whose name letter is `letter`, or nullptr.
const TierInfo* tierByLetter(char letter);

/// The scene-object name of a hero: "unit" + index + tier letter, for example "unit3c".
std::string heroName(int index, HeroTier tier);

/// What a hero's name tells: its weapon class (the class of its index) and its tier.
struct HeroIdentity {
    WeaponClass classType;
    HeroTier tier;
};
/// The class and tier of the hero called `name` ("unit5c": SWORD, common), or none when `name`
/// is not a hero's name.
std::optional<HeroIdentity> parseHeroName(std::string_view name);

}  // namespace game
