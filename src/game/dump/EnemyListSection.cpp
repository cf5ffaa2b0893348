/*
 * Lists the scene's enemies in the dump, each with a share of the path walked. writeEnemyList
 * builds the entries, pathWalked turns an enemy's position into that share, and pathAhead measures
 * the way left for it, once from the spawn point and once from the enemy. Nothing is kept between
 * calls, so the share follows the checkpoints as they stand at that moment.
 */
#include "game/dump/EnemyListSection.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "game/dump/JsonValues.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyCheckpoint.h"
#include "game/waves/EnemyMovement.h"

namespace game {

using json = nlohmann::ordered_json;

namespace {

// The way still ahead of an enemy at `position` walking to checkpoint `index`.
float pathAhead(engine::Vec3 position, int index) {
    const auto& checkpoints = EnemyCheckpoint::checkpoints;
    // An index past the last checkpoint leaves nothing ahead, which pathWalked turns into a share
    // of 1.
    if (index < 0 || static_cast<size_t>(index) >= checkpoints.size() ||
        !checkpoints[static_cast<size_t>(index)]) {
        return 0.0f;
    }
    float ahead = glm::distance(position, checkpoints[static_cast<size_t>(index)]->position());
    for (size_t i = static_cast<size_t>(index) + 1; i < checkpoints.size(); ++i) {
        // A leg counts only when both its ends exist, so an empty checkpoint drops the legs on
        // either side of it.
        if (checkpoints[i] && checkpoints[i - 1]) {
            ahead += glm::distance(checkpoints[i - 1]->position(), checkpoints[i]->position());
        }
    }
    return ahead;
}

// The share of the path an enemy has walked, from the spawn point (0) to the end (1).
float pathWalked(const engine::Scene& scene, const EnemyMovement* movement, engine::Vec3 position) {
    const engine::Object* spawn = scene.find("SpawnPoint");
    if (movement == nullptr || spawn == nullptr) {
        return 0.0f;
    }
    const float whole = pathAhead(spawn->position(), 0);
    // The negated test catches NaN as well as zero before the division below.
    if (!(whole > 0.0f)) {
        return 0.0f;
    }
    // With 40 units in all and 10 still ahead this gives 0.75; the clamp keeps an enemy with
    // farther to go than the spawn point at 0.
    return glm::clamp(1.0f - pathAhead(position, movement->index) / whole, 0.0f, 1.0f);
}

}  // namespace

void writeEnemyList(const engine::Scene& scene, json& dump) {
    json list = json::array();
    for (Enemy* enemy : scene.findComponents<Enemy>()) {
        const engine::Object& object = enemy->object();
        const EnemyMovement* movement = object.getComponent<EnemyMovement>();
        const engine::Vec3 position = object.position();
        json entry = json::object();
        entry["name"] = object.name();
        entry["health"] = jsonFloat(enemy->health);
        entry["startHealth"] = jsonFloat(enemy->startHealth);
        // An enemy without a movement component stays in the list, with speed 0, pathWalked 0 and
        // isBoss false.
        entry["speed"] = jsonFloat(movement != nullptr ? movement->speed : 0.0f);
        entry["x"] = jsonFloat(position.x);
        entry["y"] = jsonFloat(position.y);
        entry["z"] = jsonFloat(position.z);
        entry["pathWalked"] = jsonFloat(pathWalked(scene, movement, position));
        entry["isBoss"] = movement != nullptr && movement->isBoss;
        entry["DPSUnit"] = enemy->DPSUnit;
        entry["frozen"] = enemy->frozen;
        entry["paralyzed"] = enemy->paralyzed;
        list.push_back(std::move(entry));
    }
    dump["enemies"] = std::move(list);
}

}  // namespace game
