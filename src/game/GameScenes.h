#pragma once

namespace engine {
class Engine;
}

namespace game {

inline constexpr int kTitleScene = 0;
inline constexpr int kBattleScene = 1;
inline constexpr int kTutorialScene = 2;

/// Registers the builders of the title, battle and tutorial scenes with the engine.
void registerScenes(engine::Engine& engine);

}  // namespace game
