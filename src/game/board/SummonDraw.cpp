/*
 * Turns a draw number into a hero tier by comparing it with falling cut-offs, and reseeds the
 * engine's generator from the clock.
 */
#include "game/board/SummonDraw.h"

#include "engine/core/Engine.h"

namespace game {

HeroTier chooseTier(int c, TierShares shares) {
    // With shares of 700, 200 and 80 the floors are 300, 100 and 20; the tests are strict, so 300
    // is rare and 20 legendary.
    const int commonFloor = 1000 - shares.common;
    const int rareFloor = commonFloor - shares.rare;
    const int superFloor = rareFloor - shares.super;
    if (c > commonFloor) {
        return HeroTier::Common;
    }
    if (c > rareFloor) {
        return HeroTier::Rare;
    }
    if (c > superFloor) {
        return HeroTier::Super;
    }
    return HeroTier::Legendary;
}

void reseedFromClock() {
    engine::Engine& engine = engine::Engine::current();
    engine.random().setSeed(engine.clock().millisecondOfLocalTime());
}

}  // namespace game
