/*
 * Marks a hero's summon or merge with a burst at its position and a floating sign in the same tier
 * colour.
 */
#include "game/effects/Celebrations.h"

#include "game/effects/Bursts.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/MomentSettings.h"

namespace game {

void celebrateSummon(const engine::Object& hero, HeroTier tier, const std::string& word) {
    const MomentSettings& settings = MomentSettings::standard();
    const engine::Color color = tierColor(tier);
    // The tier's numeric value picks the burst size, so the table needs an entry for each tier
    // passed here.
    spawnBurst(hero.scene(), "SummonBurst", hero.position(), color,
               settings.summonBurstSizes[static_cast<size_t>(tier)], settings.burstSeconds);
    // A Common hero, or an empty word, gets the burst alone.
    if (tier != HeroTier::Common && !word.empty()) {
        FloatingSigns::overWorld(hero.position(), word, color);
    }
}

void celebrateMerge(const engine::Object& hero, HeroTier tier, const std::string& message) {
    const MomentSettings& settings = MomentSettings::standard();
    spawnBurst(hero.scene(), "MergeBurst", hero.position(), tierColor(tier),
               settings.mergeBurstSize, settings.burstSeconds);
    FloatingSigns::overWorld(hero.position(), message, tierColor(tier));
}

}  // namespace game
