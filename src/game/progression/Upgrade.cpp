#include "game/progression/Upgrade.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/PlayerStats.h"
#include "game/title/Localization.h"

namespace game {

namespace {
constexpr int kClassCount = 6;
}  // namespace

std::string Upgrade::levelLabel(const ClassRow& row) {
    return Localization::Translation(row.labelKey) + " ( LV." + std::to_string(row.level) + " )";
}

void Upgrade::describeClassWide(engine::FieldVisitor& v) {
    v.value("swordLevel", swordLevel);
    v.value("firearmLevel", firearmLevel);
    v.value("laserLevel", laserLevel);
    v.value("fireLevel", fireLevel);
    v.value("iceLevel", iceLevel);
    v.value("electricLevel", electricLevel);
}

void Upgrade::describe(engine::FieldVisitor& v) {
    v.value("swordCost", swordCost);
    v.value("firearmCost", firearmCost);
    v.value("laserCost", laserCost);
    v.value("fireCost", fireCost);
    v.value("iceCost", iceCost);
    v.value("electricCost", electricCost);
    v.value("swordLevelText", swordLevelText);
    v.value("firearmLevelText", firearmLevelText);
    v.value("laserLevelText", laserLevelText);
    v.value("fireLevelText", fireLevelText);
    v.value("iceLevelText", iceLevelText);
    v.value("electricLevelText", electricLevelText);
    v.value("swordCostText", swordCostText);
    v.value("firearmCostText", firearmCostText);
    v.value("laserCostText", laserCostText);
    v.value("fireCostText", fireCostText);
    v.value("iceCostText", iceCostText);
    v.value("electricCostText", electricCostText);
    v.value("active", active);
    v.value("audioManager", audioManager);
    v.value("upgradeScreen", upgradeScreen);
    v.action("upgradeButton", [this] { upgradeButton(); });
    v.action("swordLevelButton", [this] { swordLevelButton(); });
    v.action("firearmLevelButton", [this] { firearmLevelButton(); });
    v.action("laserLevelButton", [this] { laserLevelButton(); });
    v.action("fireLevelButton", [this] { fireLevelButton(); });
    v.action("iceLevelButton", [this] { iceLevelButton(); });
    v.action("electricLevelButton", [this] { electricLevelButton(); });
    v.action("diamondToGold", [this] { diamondToGold(); });
    v.action("upgradeInfo", [this] { upgradeInfo(); });
}

void Upgrade::onCreate() {
    repeat(0.0f, kRefreshPeriod, [this] { upgradeInfo(); });
    active = false;
    audioManager = AudioManager::instance;
}

Upgrade::ClassRow Upgrade::row(int index) {
    switch (index) {
        case 0:
            return {"sword", swordLevel, swordCost, swordLevelText, swordCostText};
        case 1:
            return {"firearm", firearmLevel, firearmCost, firearmLevelText, firearmCostText};
        case 2:
            return {"laser", laserLevel, laserCost, laserLevelText, laserCostText};
        case 3:
            return {"fire", fireLevel, fireCost, fireLevelText, fireCostText};
        case 4:
            return {"ice", iceLevel, iceCost, iceLevelText, iceCostText};
        default:
            return {"elec", electricLevel, electricCost, electricLevelText, electricCostText};
    }
}

void Upgrade::showRow(const ClassRow& row) {
    if (row.levelText) {
        row.levelText->setText(levelLabel(row));
    }
    if (row.costText) {
        row.costText->setText(std::to_string(row.cost));
    }
}

void Upgrade::buy(const ClassRow& row) {
    if (PlayerStats::Money < row.cost) {
        return;
    }
    row.level += 1;
    if (row.levelText) {
        row.levelText->setText(levelLabel(row));
    }
    PlayerStats::Money -= row.cost;
    row.cost += 1;
    if (row.costText) {
        row.costText->setText(std::to_string(row.cost));
    }
    playSound("Upgrade");
}

void Upgrade::swordLevelButton() {
    buy(row(0));
}
void Upgrade::firearmLevelButton() {
    buy(row(1));
}
void Upgrade::laserLevelButton() {
    buy(row(2));
}
void Upgrade::fireLevelButton() {
    buy(row(3));
}
void Upgrade::iceLevelButton() {
    buy(row(4));
}
void Upgrade::electricLevelButton() {
    buy(row(5));
}

void Upgrade::upgradeInfo() {
    for (int i = 0; i < kClassCount; ++i) {
        showRow(row(i));
    }
}

void Upgrade::diamondToGold() {
    if (PlayerStats::Diamond <= 0) {
        return;
    }
    PlayerStats::Diamond -= 1;
    engine::Engine& engine = engine::Engine::current();
    engine.random().setSeed(engine.clock().millisecondOfLocalTime());
    PlayerStats::Money += engine.random().range(kMinExchangeGold, kMaxExchangeGold);
    playSound("DiamondToGold");
}

void Upgrade::upgradeButton() {
    if (active) {
        upgradeScreen->setActive(false);
        active = false;
        GameManager::boxIsOpen = false;
        playSound("ButtonClose");
        return;
    }
    if (GameManager::boxIsOpen) {
        return;
    }
    upgradeScreen->setActive(true);
    active = true;
    GameManager::boxIsOpen = true;
    playSound("ButtonOpen");
}

void Upgrade::playSound(const char* name) {
    if (!audioManager) {
        audioManager = AudioManager::instance;
    }
    if (audioManager) {
        audioManager->Play(name);
    }
}

}  // namespace game
