#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/state/HeroTier.h"

namespace game {

/// What a player sees of a summon's landing on its tile: `hero` bursts into view in `tier`'s
/// colour, bigger for each tier, and from rare up `word` (the tier's name) rises over it. The
/// battle's and the tutorial's summons land alike.
void celebrateSummon(const engine::Object& hero, HeroTier tier, const std::string& word = {});

/// What a player sees of a merge, beside the banner (which may be busy with another message):
/// the merged `hero`'s tile bursts in `tier`'s colour and `message` rises over it.
void celebrateMerge(const engine::Object& hero, HeroTier tier, const std::string& message);

}  // namespace game
