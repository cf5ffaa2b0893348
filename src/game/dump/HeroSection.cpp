/*
 * Writes the heroes of a scene into the dump. writeHeroSection makes one entry for each hero it
 * finds and asks nodeOf for the hero's place on the board, which searches the build manager's
 * nodes afresh every time.
 */
#include "game/dump/HeroSection.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/combat/HeroBase.h"
#include "game/dump/BoardSections.h"
#include "game/dump/JsonValues.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

// The index in BuildManager's `children` of the node whose `unit` is `hero`, or null.
json nodeOf(const engine::Scene& scene, const engine::Object& hero) {
    const BuildManager* manager = liveBuildManager(scene);
    if (manager == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < manager->children.size(); ++i) {
        const Node* node = manager->children[i].get();
        // Compared by address, so heroes with equal names are still told apart. The index counts
        // empty children too, and so stays the position in the full list.
        if (node != nullptr && node->unit.get() == &hero) {
            return i;
        }
    }
    return nullptr;
}

}  // namespace

void writeHeroSection(const engine::Scene& scene, json& dump) {
    json heroes = json::array();
    for (HeroBase* hero : scene.findComponents<HeroBase>(true)) {
        json entry;
        entry["name"] = hero->object().name();
        entry["node"] = nodeOf(scene, hero->object());
        entry["classType"] = weaponClassName(hero->entry.classType);
        entry["finalDamage"] = jsonFloat(hero->finalDamage);
        // The target may be empty, so it is tested before its name is read.
        entry["target"] = hero->target ? json(hero->target->name()) : json(nullptr);
        heroes.push_back(std::move(entry));
    }
    dump["heroes"] = std::move(heroes);
}

}  // namespace game
