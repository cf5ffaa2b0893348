#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace game {

/// Where board node `index` (its place among the build manager's nodes) appears on the screen,
/// in canvas pixels from the top-left; none when the scene has no such node.
std::optional<engine::Vec2> boardNodeScreenPosition(const engine::Scene& scene, int index);

}  // namespace game
