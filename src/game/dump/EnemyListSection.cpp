/*
 * Collects the scene's enemies into one JSON array and stores it under "enemies", an empty array
 * when there are none. Each entry joins values from three sources: the object, its Enemy component
 * and its EnemyMovement component.
 */
#include "game/dump/EnemyListSection.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "game/dump/JsonValues.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyMovement.h"

namespace game {

using json = nlohmann::ordered_json;

void writeEnemyList(const engine::Scene& scene, json& dump) {
    json list = json::array();
    for (Enemy* enemy : scene.findComponents<Enemy>()) {
        const engine::Object& object = enemy->object();
        // The movement component may be missing. Its two fields then fall back to speed 0 and
        // isBoss false, so every entry keeps the same keys.
        const EnemyMovement* movement = object.getComponent<EnemyMovement>();
        const engine::Vec3 position = object.position();
        json entry = json::object();
        entry["name"] = object.name();
        // Floats pass through jsonFloat, so a value that is not finite appears as null.
        entry["health"] = jsonFloat(enemy->health);
        entry["startHealth"] = jsonFloat(enemy->startHealth);
        entry["speed"] = jsonFloat(movement != nullptr ? movement->speed : 0.0f);
        entry["x"] = jsonFloat(position.x);
        entry["y"] = jsonFloat(position.y);
        entry["z"] = jsonFloat(position.z);
        entry["isBoss"] = movement != nullptr && movement->isBoss;
        entry["DPSUnit"] = enemy->DPSUnit;
        entry["frozen"] = enemy->frozen;
        entry["paralyzed"] = enemy->paralyzed;
        list.push_back(std::move(entry));
    }
    dump["enemies"] = std::move(list);
}

}  // namespace game
