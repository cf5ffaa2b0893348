#pragma once

namespace engine {
class Scene;
}

namespace game {

/// Builds the title scene: title screen, difficulty choice with its confirmation, language.
void buildTitleScene(engine::Scene& scene);

}  // namespace game
