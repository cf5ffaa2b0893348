/*
 * Finds the build manager that belongs to a given scene and writes two parts of the dump from it.
 * Both writers go through liveBuildManager, so a scene without a board gives null or false values
 * in the selection and no "nodes" key at all.
 */
#include "game/dump/BoardSections.h"

#include <nlohmann/json.hpp>

#include "game/board/BuildManager.h"
#include "game/board/Node.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

json nameOrNull(const engine::Ref<engine::Object>& object) {
    return object ? json(object->name()) : json(nullptr);
}

}  // namespace

const BuildManager* liveBuildManager(const engine::Scene& scene) {
    const BuildManager* manager = BuildManager::instance.get();
    // The instance is shared by the whole class, so it counts only when its scene is the very
    // object asked about, compared by address.
    return manager != nullptr && &manager->scene() == &scene ? manager : nullptr;
}

void writeBoardSelection(const engine::Scene* scene, json& section) {
    if (scene == nullptr) {
        return;
    }
    const BuildManager* manager = liveBuildManager(*scene);
    if (manager != nullptr && manager->selectedNode) {
        const int index = manager->nodeIndex(manager->selectedNode.get());
        // A selected node that nodeIndex cannot place, shown by a negative result, is written by
        // name instead, so the value is a number, a text or null.
        section["selectedNode"] = index >= 0 ? json(index) : json(manager->selectedNode->name());
    } else {
        section["selectedNode"] = nullptr;
    }
    section["slotMachineOpen"] = manager != nullptr && manager->slotMachineOpen;
    section["SpecialUnit"] = manager != nullptr ? nameOrNull(manager->SpecialUnit) : json(nullptr);
}

void writeNodeList(const engine::Scene& scene, json& dump) {
    const BuildManager* manager = liveBuildManager(scene);
    if (manager == nullptr) {
        return;
    }
    json nodes = json::array();
    for (const engine::Ref<Node>& node : manager->children) {
        nodes.push_back(json{{"unit", node ? nameOrNull(node->unit) : json(nullptr)}});
    }
    dump["nodes"] = nodes;
}

}  // namespace game
