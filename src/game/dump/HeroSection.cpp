#include "game/dump/HeroSection.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/combat/HeroBase.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same 32-bit float, as the rest of the dump writes.
json exactFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) {
        return static_cast<double>(value);
    }
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

// The index in BuildManager's `children` of the node whose `unit` is `hero`, or null.
json nodeOf(const engine::Scene& scene, const engine::Object& hero) {
    const BuildManager* manager = BuildManager::instance.get();
    if (manager == nullptr || &manager->scene() != &scene) {
        return nullptr;
    }
    for (size_t i = 0; i < manager->children.size(); ++i) {
        const Node* node = manager->children[i].get();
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
        entry["classType"] = weaponClassName(hero->classType);
        entry["finalDamage"] = exactFloat(hero->finalDamage);
        entry["target"] = hero->target ? json(hero->target->name()) : json(nullptr);
        heroes.push_back(std::move(entry));
    }
    dump["heroes"] = std::move(heroes);
}

}  // namespace game
