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

/// Which scene the heroes fight in: the tutorial's common and rare heroes play their sounds
/// through the tutorial's catalogue (UnitTutorial, UnitRareTutorial).
enum class HeroScene { Battle, Tutorial };

/// Builds the 24 hero templates from data/heroes.json and data/animations.json, with every
/// object their attacks use (projectiles, swords, beams, bolts, areas, effects). Each template is
/// named "unit" + index + tier letter, carries the hero class of its tier (Unit, UnitRare,
/// UnitSuper, UnitLegendary, or the tutorial's two) and faces the rest heading. Throws
/// std::runtime_error naming the data file when one is missing or broken.
HeroTemplates buildHeroTemplates(engine::Scene& scene, HeroScene heroScene = HeroScene::Battle);
/// The same from a catalogue already read.
HeroTemplates buildHeroTemplates(engine::Scene& scene, const HeroCatalogue& catalogue,
                                 HeroScene heroScene = HeroScene::Battle);

}  // namespace game
