#pragma once

namespace engine {
class Scene;
}

namespace game {

/// Builds the tutorial scene.
void buildTutorialScene(engine::Scene& scene);

}  // namespace game
