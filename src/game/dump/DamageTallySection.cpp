/*
 * Copies the class-wide damage tally into the section, one key per hero name, ignoring the scene.
 */
#include "game/dump/DamageTallySection.h"

#include <nlohmann/json.hpp>

#include "game/state/DamageTally.h"

namespace game {

void writeDamageTally(const engine::Scene* /*scene*/, nlohmann::ordered_json& section) {
    for (const auto& [hero, taken] : DamageTally::byHero()) {
        section[hero] = taken;
    }
}

}  // namespace game
