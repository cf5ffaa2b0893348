#include "game/dump/StateSections.h"

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/board/BuildManager.h"
#include "game/dump/BoardSections.h"
#include "game/dump/EnemyListSection.h"
#include "game/dump/HeroSection.h"
#include "game/effects/AlertText.h"
#include "game/progression/Upgrade.h"
#include "game/state/PlayerStats.h"
#include "game/waves/WaveSpawner.h"

namespace game {

const std::vector<ClassWideSection>& classWideSections() {
    static const std::vector<ClassWideSection> sections = {
        {"PlayerStats", &PlayerStats::describeClassWide},
        {"GameManager", &GameManager::describeClassWide},
        {"AudioManager", &AudioManager::describeClassWide},
        {"AlertText", &AlertText::describeClassWide},
        {"WaveSpawner", &WaveSpawner::describeClassWide},
        {"Upgrade", &Upgrade::describeClassWide},
        {"BuildManager", &BuildManager::describeClassWide},
    };
    return sections;
}

void writeListSections(const engine::Scene& scene, nlohmann::ordered_json& dump) {
    writeBoardSections(scene, dump);
    writeHeroSection(scene, dump);
    writeEnemyList(scene, dump);
}

}  // namespace game
