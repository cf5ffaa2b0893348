/*
 * Holds the table that pairs each class name with the function writing its class-wide state, and
 * the fixed sequence of the list sections. Most entries use one template that lets the class
 * describe itself to a JSON writer; BuildManager and DamageTally have writers of their own.
 */
#include "game/dump/StateSections.h"

#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/dump/BoardSections.h"
#include "game/dump/DamageTallySection.h"
#include "game/dump/EnemyListSection.h"
#include "game/dump/HeroSection.h"
#include "game/dump/JsonValues.h"
#include "game/effects/AlertText.h"
#include "game/effects/TextTyping.h"
#include "game/progression/Upgrade.h"
#include "game/state/PlayerStats.h"
#include "game/title/TitleSceneManager.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

// A section whose class-wide state is what the class describes of itself.
template <void (*Describe)(engine::FieldVisitor&)>
void described(const engine::Scene* /*scene*/, nlohmann::ordered_json& section) {
    // The writer keeps a reference to the section, so the describe call fills it directly and
    // nothing has to be copied back.
    JsonValueWriter writer(section);
    Describe(writer);
}

}  // namespace

const std::vector<ClassWideSection>& classWideSections() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Entries can run with a null scene: writeBoardSelection then returns at once, and the other
    // writers never look at it.
    static const std::vector<ClassWideSection> sections = {
        {"PlayerStats", &described<&PlayerStats::describeClassWide>},
        {"GameManager", &described<&GameManager::describeClassWide>},
        {"AudioManager", &described<&AudioManager::describeClassWide>},
        {"AlertText", &described<&AlertText::describeClassWide>},
        {"WaveSpawner", &described<&WaveSpawner::describeClassWide>},
        {"Upgrade", &described<&Upgrade::describeClassWide>},
        {"BuildManager", &writeBoardSelection},
        {"TitleSceneManager", &described<&TitleSceneManager::describeClassWide>},
        {"TextTypingEffectTutorial", &described<&TextTypingEffectTutorial::describeClassWide>},
        {"DamageTally", &writeDamageTally},
    };
    return sections;
}

void writeListSections(const engine::Scene& scene, nlohmann::ordered_json& dump) {
    // The dump is an ordered JSON object, so the sequence of these calls sets the order of new
    // keys: nodes, heroes, enemies.
    writeNodeList(scene, dump);
    writeHeroSection(scene, dump);
    writeEnemyList(scene, dump);
}

}  // namespace game
