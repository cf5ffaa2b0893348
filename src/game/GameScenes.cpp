#include "game/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/battle/BattleScene.h"

namespace game {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kTitleScene, "Title", [](engine::Scene&) {});
    engine.registerScene(kBattleScene, "Battle", buildBattleScene);
    engine.registerScene(kTutorialScene, "Tutorial", [](engine::Scene&) {});
}

}  // namespace game
