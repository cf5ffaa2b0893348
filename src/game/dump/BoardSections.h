#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

class BuildManager;

/// The build manager of `scene`, or nullptr while the scene has no board.
const BuildManager* liveBuildManager(const engine::Scene& scene);

/// The head of the dump's "BuildManager" section, always there while a scene is loaded: the
/// selected node (its board index, or null), slotMachineOpen and the pending special hero (its
/// name, or null). The live manager's own values follow it.
void writeBoardSelection(const engine::Scene* scene, nlohmann::ordered_json& section);

/// While the scene has a board, the dump's "nodes": every node's hero name, or null, in board
/// order.
void writeNodeList(const engine::Scene& scene, nlohmann::ordered_json& dump);

}  // namespace game
