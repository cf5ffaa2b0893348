#include "game/state/HeroTier.h"

namespace game {

namespace {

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

}  // namespace game
