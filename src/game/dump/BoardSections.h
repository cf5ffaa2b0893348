#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

/// Writes the board into a state dump: the "BuildManager" section leads with the selected node
/// (its board index or null), slotMachineOpen and the pending special hero (its name or null),
/// and, while the scene has a board, "nodes" lists every node's hero name or null in board order.
void writeBoardSections(const engine::Scene& scene, nlohmann::ordered_json& dump);

}  // namespace game
