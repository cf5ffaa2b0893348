/*
 * Supplies a fixed table pairing section names with the class-wide describe functions of four
 * classes, and a list-section writer that leaves the JSON unchanged.
 */
#include "game/StateSections.h"

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/PlayerStats.h"
#include "game/effects/AlertText.h"

namespace game {

const std::vector<ClassWideSection>& classWideSections() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<ClassWideSection> sections = {
        {"PlayerStats", &PlayerStats::describeClassWide},
        {"GameManager", &GameManager::describeClassWide},
        {"AudioManager", &AudioManager::describeClassWide},
        {"AlertText", &AlertText::describeClassWide},
    };
    return sections;
}

void writeListSections(const engine::Scene&, nlohmann::ordered_json&) {}

}  // namespace game
