#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

/// Adds the dump's "heroes" list: every hero in scene order with its name, the index of the node
/// it stands on in BuildManager's `children` (null when there is no such node), its weapon
/// class, its damage and the name of its target (or null).
void writeHeroSection(const engine::Scene& scene, nlohmann::ordered_json& dump);

}  // namespace game
