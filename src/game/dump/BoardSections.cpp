#include "game/dump/BoardSections.h"

#include <nlohmann/json.hpp>

#include "game/board/BuildManager.h"
#include "game/board/Node.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

// The live build manager of `scene`, or nullptr.
const BuildManager* managerOf(const engine::Scene& scene) {
    const BuildManager* manager = BuildManager::instance.get();
    return manager != nullptr && &manager->scene() == &scene ? manager : nullptr;
}

json nameOrNull(const engine::Ref<engine::Object>& object) {
    return object ? json(object->name()) : json(nullptr);
}

}  // namespace

void writeBoardSections(const engine::Scene& scene, json& dump) {
    const BuildManager* manager = managerOf(scene);
    json section = json::object();
    if (manager != nullptr && manager->selectedNode) {
        const int index = manager->nodeIndex(manager->selectedNode.get());
        section["selectedNode"] = index >= 0 ? json(index) : json(manager->selectedNode->name());
    } else {
        section["selectedNode"] = nullptr;
    }
    section["slotMachineOpen"] = manager != nullptr && manager->slotMachineOpen;
    section["SpecialUnit"] = manager != nullptr ? nameOrNull(manager->SpecialUnit) : json(nullptr);
    if (dump.contains("BuildManager")) {
        for (const auto& [key, value] : dump["BuildManager"].items()) {
            if (!section.contains(key)) {
                section[key] = value;
            }
        }
    }
    dump["BuildManager"] = section;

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
