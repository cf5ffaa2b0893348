/*
 * Wraps each scene's builder in a second step and registers the result under the scene's fixed
 * index.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/ScreenEdges.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/state/SceneIndices.h"

namespace game {

namespace {

// Every scene's interface takes the screen's height, whatever its builder made.
engine::SceneBuilder onEveryScreen(void (*build)(engine::Scene&)) {
    // The anchoring comes second because it works on the interface the builder has just made. The
    // function pointer is captured by value, since the returned builder outlives this call.
    return [build](engine::Scene& scene) {
        build(scene);
        anchorToScreenEdges(scene);
    };
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kTitleScene, "Title", onEveryScreen(buildTitleScene));
    engine.registerScene(kBattleScene, "Battle", onEveryScreen(buildBattleScene));
    engine.registerScene(kTutorialScene, "Tutorial", onEveryScreen(buildTutorialScene));
}

}  // namespace game
