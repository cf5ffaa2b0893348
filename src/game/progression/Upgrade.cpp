/*
 * Sells weapon levels for gold and exchanges diamonds for gold. The levels live in WeaponLevels,
 * while the prices belong to this component; both are indexed by weapon class. A purchase changes
 * level, gold and price, then redraws its row and the buttons, and a repeating refresh picks up
 * changes made elsewhere. The game is not paused, so the buttons are also updated every frame
 * while the screen is open.
 */
#include "game/progression/Upgrade.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/state/WeaponLevels.h"
#include "game/title/Localization.h"

namespace game {

namespace {

// The text keys of the six row labels.
std::string_view labelKey(WeaponClass weaponClass) {
    // This label's text key differs from the class's lower-case name, which serves for the other
    // five.
    if (weaponClass == WeaponClass::Electric) {
        return "elec";
    }
    return Upgrade::namesOf(weaponClass).prefix;
}

}  // namespace

const Upgrade::ClassNames& Upgrade::namesOf(WeaponClass weaponClass) {
    // Built once, on the first call, and kept until the program ends, so the c_str() pointers and
    // views taken from these names stay valid.
    static const PerWeaponClass<ClassNames> names = [] {
        PerWeaponClass<ClassNames> all;
        for (WeaponClass c : kWeaponClasses) {
            std::string prefix(weaponClassName(c));
            for (char& letter : prefix) {
                // tolower is undefined for negative char values, hence the cast to unsigned char.
                letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            }
            all[c] = {prefix,
                      prefix + "Level",
                      prefix + "Cost",
                      prefix + "LevelText",
                      prefix + "CostText",
                      prefix + "LevelButton"};
        }
        return all;
    }();
    return names[weaponClass];
}

std::string Upgrade::levelLabel(WeaponClass weaponClass) {
    return Localization::Translation(labelKey(weaponClass)) + " ( LV." +
           std::to_string(WeaponLevels::of(weaponClass)) + " )";
}

void Upgrade::describeClassWide(engine::FieldVisitor& v) {
    // The levels are listed by a static method because they belong to no single Upgrade object.
    for (WeaponClass c : kRowOrder) {
        v.value(namesOf(c).level.c_str(), WeaponLevels::of(c));
    }
}

void Upgrade::describe(engine::FieldVisitor& v) {
    // One loop for each kind of field keeps the listing grouped: the six costs, then the level
    // texts, the cost texts and the buttons.
    for (WeaponClass c : kRowOrder) {
        v.value(namesOf(c).cost.c_str(), cost[c]);
    }
    for (WeaponClass c : kRowOrder) {
        v.value(namesOf(c).levelText.c_str(), levelText[c]);
    }
    for (WeaponClass c : kRowOrder) {
        v.value(namesOf(c).costText.c_str(), costText[c]);
    }
    for (WeaponClass c : kRowOrder) {
        v.value(namesOf(c).levelButton.c_str(), levelButton[c]);
    }
    v.value("exchangeButton", exchangeButton);
    v.value("active", active);
    v.value("audioManager", audioManager);
    v.value("upgradeScreen", upgradeScreen);
    v.action("upgradeButton", [this] { upgradeButton(); });
    for (WeaponClass c : kRowOrder) {
        // The class is captured by value, as the loop variable is gone when the action runs.
        v.action(namesOf(c).levelButton.c_str(), [this, c] { buyLevel(c); });
    }
    v.action("diamondToGold", [this] { diamondToGold(); });
    v.action("upgradeInfo", [this] { upgradeInfo(); });
}

void Upgrade::onCreate() {
    // Not tied to the screen being open: level changes from outside, such as a damage buff, reach
    // the texts within half a second.
    repeat(0.0f, kRefreshPeriod, [this] { upgradeInfo(); });
    active = false;
    audioManager = AudioManager::instance;
}

void Upgrade::onFrame(float /*deltaTime*/) {
    if (active) {
        switchButtons();  // gold and diamonds come in while the screen is open
    }
}

void Upgrade::switchButtons() {
    for (WeaponClass c : kRowOrder) {
        if (levelButton[c]) {
            // Gold equal to the price is enough: with 5 gold a price of 5 is on and 6 is off.
            levelButton[c]->setInteractable(PlayerStats::Money >= cost[c]);
        }
    }
    if (exchangeButton) {
        exchangeButton->setInteractable(PlayerStats::Diamond > 0);
    }
}

void Upgrade::showRow(WeaponClass weaponClass) {
    if (levelText[weaponClass]) {
        levelText[weaponClass]->setText(levelLabel(weaponClass));
    }
    if (costText[weaponClass]) {
        costText[weaponClass]->setText(std::to_string(cost[weaponClass]));
    }
}

void Upgrade::buyLevel(WeaponClass weaponClass) {
    // A reference, so the increase below changes the stored cost.
    int& price = cost[weaponClass];
    if (PlayerStats::Money < price) {
        return;
    }
    WeaponLevels::of(weaponClass) += 1;
    // The old price is paid before it rises: with 10 gold and a price of 3, 7 gold remain and the
    // next level costs 4.
    PlayerStats::Money -= price;
    price += 1;
    showRow(weaponClass);
    switchButtons();
    playSound("Upgrade", audioManager);
}

void Upgrade::upgradeInfo() {
    for (WeaponClass c : kRowOrder) {
        showRow(c);
    }
    switchButtons();
}

void Upgrade::diamondToGold() {
    if (PlayerStats::Diamond <= 0) {
        return;
    }
    PlayerStats::Diamond -= 1;
    engine::Engine& engine = engine::Engine::current();
    // The draw is seeded from the clock's milliseconds, so the amount depends on the moment of the
    // exchange.
    engine.random().setSeed(engine.clock().millisecondOfLocalTime());
    PlayerStats::Money += engine.random().range(kMinExchangeGold, kMaxExchangeGold);
    switchButtons();
    playSound("DiamondToGold", audioManager);
}

void Upgrade::upgradeButton() {
    // Tested before boxIsOpen, which this screen sets itself; the other way round it could not be
    // closed.
    if (active) {
        upgradeScreen->setActive(false);
        active = false;
        BattleFlags::boxIsOpen = false;
        playSound("ButtonClose", audioManager);
        return;
    }
    if (BattleFlags::boxIsOpen) {
        return;
    }
    // Updated before the screen is shown, because onFrame leaves the buttons alone while it is
    // closed.
    switchButtons();
    upgradeScreen->setActive(true);
    active = true;
    BattleFlags::boxIsOpen = true;
    playSound("ButtonOpen", audioManager);
}

}  // namespace game
