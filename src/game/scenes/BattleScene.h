#pragma once

namespace engine {
class Scene;
}

namespace game {

/// Builds the battle scene: the board with its four difficulty dressings, the battle controller
/// and counters, the sound catalogue, the texts, and every screen of the battle.
void buildBattleScene(engine::Scene& scene);

}  // namespace game
