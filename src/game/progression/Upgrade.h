#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/WeaponClass.h"

namespace game {

class SoundCatalogue;

/// The upgrade screen: six class-wide weapon levels (kept in WeaponLevels) bought with gold, each
/// purchase of a class one gold dearer than the last, and the exchange of a diamond for 60 to 239
/// gold.
class Upgrade final : public engine::ComponentOf<Upgrade> {
public:
    static constexpr const char* kClassName = "Upgrade";
    static constexpr float kRefreshPeriod = 0.5f;
    static constexpr int kMinExchangeGold = 60;
    static constexpr int kMaxExchangeGold = 240;  // exclusive
    /// The screen's rows top to bottom; the dump lists the classes in this order too.
    static constexpr std::array<WeaponClass, kWeaponClassCount> kRowOrder = {
        WeaponClass::Sword, WeaponClass::Firearm, WeaponClass::Laser,
        WeaponClass::Fire,  WeaponClass::Ice,     WeaponClass::Electric};

    /// What the dump, `call` and the screen's objects call one class's parts: "sword" for the
    /// class, "swordLevel", "swordCost", "swordLevelText", "swordCostText", "swordLevelButton".
    struct ClassNames {
        std::string prefix;
        std::string level;
        std::string cost;
        std::string levelText;
        std::string costText;
        std::string levelButton;
    };
    static const ClassNames& namesOf(WeaponClass weaponClass);

    PerWeaponClass<int> cost{{1, 1, 1, 1, 1, 1}};
    PerWeaponClass<engine::Ref<engine::Text>> levelText;  // "label ( LV.n )"
    PerWeaponClass<engine::Ref<engine::Text>> costText;
    /// The rows' "+" buttons and the exchange: each is switched off while it would do nothing
    /// (too little gold for the level, no diamond to exchange).
    PerWeaponClass<engine::Ref<engine::Button>> levelButton;
    engine::Ref<engine::Button> exchangeButton;
    bool active = false;  // the screen is open
    engine::Ref<SoundCatalogue> audioManager;
    engine::Ref<engine::Object> upgradeScreen;

    static void describeClassWide(engine::FieldVisitor& v);

    /// Opens the screen unless another box is open, or closes it.
    void upgradeButton();
    /// Buys one level of a class if the gold suffices (the six "...LevelButton" operations).
    void buyLevel(WeaponClass weaponClass);
    /// One diamond for a random 60 to 239 gold.
    void diamondToGold();
    /// Sets the six level texts and the six price texts.
    void upgradeInfo();

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFrame(float deltaTime) override;

private:
    static std::string levelLabel(WeaponClass weaponClass);
    void showRow(WeaponClass weaponClass);
    void switchButtons();
};

}  // namespace game
