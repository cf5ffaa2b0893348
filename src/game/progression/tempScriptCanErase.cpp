/*
 * Binds numbered test operations to the board: the first component passes one of its nodes to
 * BuildManager::SelectNode, the second creates a hero at a fixed spot or speeds up the game.
 * Without a BuildManager the node operations do nothing.
 */
#include "game/progression/tempScriptCanErase.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/board/BuildManager.h"

namespace game {

namespace {

// Where the four test heroes stand: the fixed board points, raised as a placed hero is.
constexpr engine::Vec3 kTestHeroSpots[] = {
    {5.0f, 0.09f, 5.0f}, {5.0f, 0.09f, 6.0f}, {6.0f, 0.09f, 5.0f}, {6.0f, 0.09f, 6.0f}};
constexpr float kRaise = 0.45f;
constexpr size_t kTestHeroTemplate = 2;

}  // namespace

void tempScriptCanErase::describe(engine::FieldVisitor& v) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The first field has no number: index 0 is "temp", index 1 is "temp2" and index 15 is
        // "temp16".
        const std::string field = i == 0 ? "temp" : "temp" + std::to_string(i + 1);
        v.value(field.c_str(), nodes[i]);
    }
    for (int number = 1; number <= 16; ++number) {
        v.action(("node" + std::to_string(number)).c_str(), [this, number] { node(number); });
    }
}

void tempScriptCanErase::node(int number) {
    // Numbers start at 1 and at() checks the range, so 0 or 17 throws std::out_of_range.
    const engine::Ref<engine::Object>& target = nodes.at(static_cast<size_t>(number - 1));
    if (BuildManager::instance && target) {
        BuildManager::instance->SelectNode(*target);
    }
}

void tempScriptCanErase2::describe(engine::FieldVisitor& v) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        v.value(("b" + std::to_string(i + 1)).c_str(), buttons[i]);
    }
    for (int number = 1; number <= 4; ++number) {
        v.action(("node" + std::to_string(number)).c_str(), [this, number] { node(number); });
    }
    v.action("timeFast", [this] { timeFast(); });
}

void tempScriptCanErase2::node(int number) {
    if (!BuildManager::instance) {
        return;
    }
    const auto& legendary = BuildManager::instance->spawnPrefabsLegendary;
    // A legendary list with fewer than three entries, or an empty third one, creates nothing.
    if (kTestHeroTemplate >= legendary.size() || !legendary[kTestHeroTemplate]) {
        return;
    }
    // number must be 1 to 4, the range bound in describe(). Number 1 gives (5, 0.54, 5), as 0.09 +
    // 0.45 = 0.54.
    const engine::Vec3 at = kTestHeroSpots[number - 1] + engine::Vec3(0.0f, kRaise, 0.0f);
    scene().instantiate(*legendary[kTestHeroTemplate], at, engine::identityRotation());
}

void tempScriptCanErase2::timeFast() {
    engine::Engine::current().setTimeScale(5.0f);
}

}  // namespace game
