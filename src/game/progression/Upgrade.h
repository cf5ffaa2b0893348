#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class SoundCatalogue;

/// The upgrade screen: six class-wide weapon levels bought with gold, each purchase of a class
/// one gold dearer than the last, and the exchange of a diamond for 60 to 239 gold.
class Upgrade final : public engine::ComponentOf<Upgrade> {
public:
    static constexpr const char* kClassName = "Upgrade";
    static constexpr float kRefreshPeriod = 0.5f;
    static constexpr int kMinExchangeGold = 60;
    static constexpr int kMaxExchangeGold = 240;  // exclusive

    static inline int swordLevel = 0;
    static inline int firearmLevel = 0;
    static inline int laserLevel = 0;
    static inline int fireLevel = 0;
    static inline int iceLevel = 0;
    static inline int electricLevel = 0;

    int swordCost = 1;
    int firearmCost = 1;
    int laserCost = 1;
    int fireCost = 1;
    int iceCost = 1;
    int electricCost = 1;
    engine::Ref<engine::Text> swordLevelText;
    engine::Ref<engine::Text> firearmLevelText;
    engine::Ref<engine::Text> laserLevelText;
    engine::Ref<engine::Text> fireLevelText;
    engine::Ref<engine::Text> iceLevelText;
    engine::Ref<engine::Text> electricLevelText;
    engine::Ref<engine::Text> swordCostText;
    engine::Ref<engine::Text> firearmCostText;
    engine::Ref<engine::Text> laserCostText;
    engine::Ref<engine::Text> fireCostText;
    engine::Ref<engine::Text> iceCostText;
    engine::Ref<engine::Text> electricCostText;
    bool active = false;  // the screen is open
    engine::Ref<SoundCatalogue> audioManager;
    engine::Ref<engine::Object> upgradeScreen;

    static void resetLevels() {
        swordLevel = firearmLevel = laserLevel = fireLevel = iceLevel = electricLevel = 0;
    }
    static void describeClassWide(engine::FieldVisitor& v);

    /// Opens the screen unless another box is open, or closes it.
    void upgradeButton();
    void swordLevelButton();
    void firearmLevelButton();
    void laserLevelButton();
    void fireLevelButton();
    void iceLevelButton();
    void electricLevelButton();
    /// One diamond for a random 60 to 239 gold.
    void diamondToGold();
    /// Sets the six level texts ("label ( LV.n )") and the six price texts.
    void upgradeInfo();

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    /// One weapon class as the screen shows and sells it.
    struct ClassRow {
        const char* labelKey;
        int& level;
        int& cost;
        engine::Ref<engine::Text>& levelText;
        engine::Ref<engine::Text>& costText;
    };
    ClassRow row(int index);
    static std::string levelLabel(const ClassRow& row);
    void buy(const ClassRow& row);
    void showRow(const ClassRow& row);
    void playSound(const char* name);
};

}  // namespace game
