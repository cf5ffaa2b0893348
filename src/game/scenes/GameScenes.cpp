/*
 * Passes the engine three builder functions, each with its index and name; no builder is called
 * here, so registering creates no scene objects.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/state/SceneIndices.h"

namespace game {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kTitleScene, "Title", buildTitleScene);
    engine.registerScene(kBattleScene, "Battle", buildBattleScene);
    engine.registerScene(kTutorialScene, "Tutorial", buildTutorialScene);
}

}  // namespace game
