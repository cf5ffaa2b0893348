#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

/// Adds the "enemies" list of the dump: every live enemy in scene order with its object name,
/// health, start health, current walking speed, position and marks.
void writeEnemyList(const engine::Scene& scene, nlohmann::ordered_json& dump);

}  // namespace game
