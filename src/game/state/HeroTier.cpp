/*
 * Ties each hero tier to its texts, letter, delay and colour, and converts between hero names and
 * their class and tier. One table serves the lookups, by index for a tier and by search for a text
 * or letter.
 */
#include "game/state/HeroTier.h"

namespace game {

namespace {

// The rows have to follow the order of HeroTier, because tierInfo uses the enum value as the
// index: Super is 2 and picks the third row.
constexpr TierInfo kTiers[] = {
    {HeroTier::Common, "COMMON", "common", 'c', 2.5f},
    {HeroTier::Rare, "RARE", "rare", 'r', 3.0f},
    {HeroTier::Super, "SUPER", "super", 's', 3.5f},
    {HeroTier::Legendary, "LEGENDARY", "legendary", 'l', 4.0f},
};

}  // namespace

const TierInfo& tierInfo(HeroTier tier) {
    return kTiers[static_cast<int>(tier)];
}

engine::Color tierColor(HeroTier tier) {
    switch (tier) {
        case HeroTier::Common:
            return {0.62f, 0.64f, 0.68f};
        case HeroTier::Rare:
            return {0.24f, 0.52f, 1.0f};
        case HeroTier::Super:
            return {0.66f, 0.3f, 0.95f};
        case HeroTier::Legendary:
            break;
    }
    return {1.0f, 0.78f, 0.18f};
}

const TierInfo* tierByClassText(std::string_view classText) {
    for (const TierInfo& info : kTiers) {
        if (classText == info.classText) {
            return &info;
        }
    }
    return nullptr;
}

const TierInfo* tierByLetter(char letter) {
    for (const TierInfo& info : kTiers) {
        if (letter == info.letter) {
            return &info;
        }
    }
    return nullptr;
}

std::string heroName(int index, HeroTier tier) {
    return "unit" + std::to_string(index) + tierInfo(tier).letter;
}

std::optional<HeroIdentity> parseHeroName(std::string_view name) {
    // The length is checked first, so the indexing that follows stays inside the name. "unit5c"
    // gives index 5 and the letter c. Only one digit fits: "unit12c" has seven characters and is
    // no hero's name here.
    if (name.size() != 6 || name.substr(0, 4) != "unit" || name[4] < '0' ||
        name[4] >= '0' + kWeaponClassCount) {
        return std::nullopt;
    }
    const TierInfo* tier = tierByLetter(name[5]);
    if (tier == nullptr) {
        return std::nullopt;
    }
    return HeroIdentity{kWeaponClasses[static_cast<size_t>(name[4] - '0')], tier->tier};
}

}  // namespace game
