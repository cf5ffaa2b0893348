#pragma once

#include "game/state/HeroTier.h"

namespace game {

/// The shares of the common, rare and super tiers on a scale of 1000; legendary gets the rest.
struct TierShares {
    int common = 75;
    int rare = 20;
    int super = 3;
};

/// The tier of the summon draw `c` (1 to 1000). Common takes the top `common` values, rare the
/// next `rare`, super the next `super`, and legendary whatever is left at the low end.
HeroTier chooseTier(int c, TierShares shares);

/// Seeds the engine's generator with the millisecond part of the current local time. Every
/// summon and merge draw reseeds first, so two draws in the same millisecond agree.
void reseedFromClock();

}  // namespace game
