#include "game/GameScenes.h"

#include "engine/core/Engine.h"

namespace game {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kTitleScene, "Title", [](engine::Scene&) {});
    engine.registerScene(kBattleScene, "Battle", [](engine::Scene&) {});
    engine.registerScene(kTutorialScene, "Tutorial", [](engine::Scene&) {});
}

}  // namespace game
