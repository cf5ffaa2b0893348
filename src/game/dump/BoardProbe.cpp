/*
 * Resolves a board index to a node of the scene's live build manager and projects that node's
 * position through the main camera. Each stage can end the lookup with no result: no board, no
 * such node, no camera, or a node that is not in front of the camera.
 */
#include "game/dump/BoardProbe.h"

#include "engine/render/Camera.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/dump/BoardSections.h"

namespace game {

std::optional<engine::Vec2> boardNodeScreenPosition(const engine::Scene& scene, int index) {
    const BuildManager* manager = liveBuildManager(scene);
    if (manager == nullptr || index < 0) {
        return std::nullopt;
    }
    // Before the first frame the manager has not collected its nodes yet.
    std::vector<const Node*> nodes;
    if (!manager->children.empty()) {
        for (const engine::Ref<Node>& node : manager->children) {
            nodes.push_back(node.get());
        }
    } else if (manager->Nodes) {
        for (const Node* node : manager->Nodes->getComponentsInChildren<Node>()) {
            nodes.push_back(node);
        }
    }
    // Negative indexes were turned away above, so the cast cannot wrap. The bound is tested before
    // the element is read: with 3 nodes, index 3 stops here.
    if (static_cast<size_t>(index) >= nodes.size() ||
        nodes[static_cast<size_t>(index)] == nullptr) {
        return std::nullopt;
    }
    const engine::Camera* camera = engine::Camera::main(scene);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vec3 screen =
        camera->worldToScreenPoint(nodes[static_cast<size_t>(index)]->object().position());
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return engine::Vec2(screen.x, screen.y);
}

}  // namespace game
