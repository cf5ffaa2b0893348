#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the builders of the title, battle and tutorial scenes with the engine, at their
/// indices (SceneIndices.h).
void registerScenes(engine::Engine& engine);

}  // namespace game
