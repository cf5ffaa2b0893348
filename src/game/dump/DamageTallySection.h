#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

/// The dump's "DamageTally" section: for every hero name that took its place in this battle, the
/// health its hits took from enemies, as {"unit0c": 1520.5, "unit5r": 0.0}.
void writeDamageTally(const engine::Scene* scene, nlohmann::ordered_json& section);

}  // namespace game
