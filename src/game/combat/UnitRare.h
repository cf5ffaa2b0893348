#pragma once

#include "engine/core/Handle.h"
#include "game/audio/AudioManager.h"
#include "game/combat/RareHero.h"

namespace game {

/// The rare hero of the battle.
class UnitRare final : public engine::ComponentOf<UnitRare, RareHero> {
public:
    static constexpr const char* kClassName = "UnitRare";
};

/// The rare hero of the tutorial: the battle's rare hero, playing its own sounds through the
/// tutorial scene's catalogue (its projectiles keep the battle's).
class UnitRareTutorial final : public engine::ComponentOf<UnitRareTutorial, RareHero> {
public:
    static constexpr const char* kClassName = "UnitRareTutorial";

protected:
    engine::Ref<SoundCatalogue> sceneCatalogue() const override {
        return engine::Ref<SoundCatalogue>(AudioManagerTutorialScene::instance.get());
    }
};

}  // namespace game
