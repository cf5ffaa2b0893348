#pragma once

#include "engine/core/Object.h"
#include "game/state/HeroTier.h"

namespace game {

/// What a player sees of a summon's landing on its tile: `hero` bursts into view in `tier`'s
/// colour, bigger for each tier, and from rare up its tier's word rises over it. The battle's
/// and the tutorial's summons land alike.
void celebrateSummon(const engine::Object& hero, HeroTier tier);

/// What a player sees of a merge, beside the banner (which may be busy with another message):
/// the merged `hero`'s tile bursts in `tier`'s colour and says that the merge is complete.
void celebrateMerge(const engine::Object& hero, HeroTier tier);

}  // namespace game
