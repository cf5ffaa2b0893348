#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

/// A class whose class-wide state the headless dump always shows. While a live instance exists
/// the instance's own value fields follow it.
struct ClassWideSection {
    const char* className;
    /// Writes the class-wide state into the class's section; `scene` is the loaded scene, or
    /// nullptr before the first load.
    void (*write)(const engine::Scene* scene, nlohmann::ordered_json& section);
};

/// Every class-wide section, in the order the dump writes them.
const std::vector<ClassWideSection>& classWideSections();

/// Adds the sections that list many scene objects (board nodes, heroes, enemies) for `scene`.
void writeListSections(const engine::Scene& scene, nlohmann::ordered_json& dump);

}  // namespace game
