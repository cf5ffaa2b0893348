#pragma once

#include "engine/core/Scene.h"
#include "game/battle/GameManager.h"

namespace game {

/// The 3-D part of the battle scene: camera, light, the board's node tiles under `nodeTiles`,
/// and one dressing per difficulty (tile mesh, bright and dark materials, path and environment
/// templates), plus the decorations the battle controller shows.
struct BattleWorld {
    engine::Object* cameraRig = nullptr;
    engine::Object* sun = nullptr;
    engine::Object* nodeTiles = nullptr;
    engine::Object* burningGround = nullptr;
    engine::Object* easyGlowingGround = nullptr;
    engine::Object* hardGlowingGround = nullptr;
    engine::Object* hellGlowingGround = nullptr;
    GameManager::Dressing easy;
    GameManager::Dressing hard;
    GameManager::Dressing hell;
    GameManager::Dressing inf;

    static BattleWorld build(engine::Scene& scene);
};

}  // namespace game
