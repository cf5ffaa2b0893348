#pragma once

#include <array>
#include <vector>

#include "engine/core/Scene.h"

namespace game {

struct HeroCatalogue;

/// The hero templates of a scene: four tiers, common first, of six heroes each in hero index
/// order (0 FIRE, 1 ICE, 2 ELECTRIC, 3 FIREARM, 4 LASER, 5 SWORD). A summon or a merge places a
/// copy of tiers[tier][index] on a node.
struct HeroTemplates {
    std::array<std::vector<engine::Ref<engine::Object>>, 4> tiers;
};

/// Builds the 24 hero templates from data/heroes.json, with their projectile and explosion
/// templates. Each template is named "unit" + index + tier letter, carries the hero class of its
/// tier (Unit, UnitRare, UnitSuper, UnitLegendary), faces the rest heading and has a `firePoint`
/// child (and for LASER a `laserFirePoint`, the beam and its impact effect). Throws
/// std::runtime_error naming the data file when it is missing or broken.
HeroTemplates buildHeroTemplates(engine::Scene& scene);
/// The same from a catalogue already read.
HeroTemplates buildHeroTemplates(engine::Scene& scene, const HeroCatalogue& catalogue);

}  // namespace game
