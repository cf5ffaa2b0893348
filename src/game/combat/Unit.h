#pragma once

#include "engine/core/Handle.h"
#include "game/audio/AudioManager.h"
#include "game/combat/CommonHero.h"

namespace game {

/// The common hero of the battle.
class Unit final : public engine::ComponentOf<Unit, CommonHero> {
public:
    static constexpr const char* kClassName = "Unit";
};

/// The common hero of the tutorial: the battle's common hero, playing its sounds through the
/// tutorial scene's catalogue.
class UnitTutorial final : public engine::ComponentOf<UnitTutorial, CommonHero> {
public:
    static constexpr const char* kClassName = "UnitTutorial";

protected:
    engine::Ref<SoundCatalogue> sceneCatalogue() const override {
        return engine::Ref<SoundCatalogue>(AudioManagerTutorialScene::instance.get());
    }
};

}  // namespace game
