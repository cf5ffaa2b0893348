/*
 * Registers three scenes with the engine, each pairing an index constant with a name and the
 * function that builds it.
 */
#include "game/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/battle/BattleScene.h"
#include "game/title/TitleScene.h"
#include "game/tutorial/TutorialScene.h"

namespace game {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kTitleScene, "Title", buildTitleScene);
    engine.registerScene(kBattleScene, "Battle", buildBattleScene);
    engine.registerScene(kTutorialScene, "Tutorial", buildTutorialScene);
}

}  // namespace game
