#include "game/dump/EnemyListSection.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyMovement.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same 32-bit float.
json number(float value) {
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

}  // namespace

void writeEnemyList(const engine::Scene& scene, json& dump) {
    json list = json::array();
    for (Enemy* enemy : scene.findComponents<Enemy>()) {
        const engine::Object& object = enemy->object();
        const EnemyMovement* movement = object.getComponent<EnemyMovement>();
        const engine::Vec3 position = object.position();
        json entry = json::object();
        entry["name"] = object.name();
        entry["health"] = number(enemy->health);
        entry["startHealth"] = number(enemy->startHealth);
        entry["speed"] = number(movement != nullptr ? movement->speed : 0.0f);
        entry["x"] = number(position.x);
        entry["y"] = number(position.y);
        entry["z"] = number(position.z);
        entry["isBoss"] = movement != nullptr && movement->isBoss;
        entry["DPSUnit"] = enemy->DPSUnit;
        entry["frozen"] = enemy->frozen;
        entry["paralyzed"] = enemy->paralyzed;
        list.push_back(std::move(entry));
    }
    dump["enemies"] = std::move(list);
}

}  // namespace game
