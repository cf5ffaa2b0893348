// The weapon upgrade screen: buying levels, the diamond exchange, opening and closing, refresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/PlayerStats.h"
#include "game/progression/Upgrade.h"
#include "game/progression/UpgradeScreen.h"
#include "game/title/Localization.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

// The upgrade screen on a bare window like the battle interface's, in a scene that loads the
// battle's texts. English, so that the texts are easy to read here.
class UpgradeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UpgradeTest() {
        engine::Journal::clear();
        Upgrade::resetLevels();
        GameManager::boxIsOpen = false;
        engine.setStore(store.get());
        engine.setClock(clock);
        engine.registerScene(1, "battle", [this](engine::Scene& scene) {
            scene.createObject("Localization").addComponent<Localization>();
            scene.createObject("AudioManager").addComponent<AudioManager>();
            UiKit kit(scene);
            engine::Object& canvas = kit.canvas("WindowCanvas", 10);
            engine::Object& window =
                kit.panel("UpgradeWindow", canvas, {0, 0}, {680, 900}, palette::kPanel, false);
            kit.button("diamondToGoldButton", window, {0, -380}, {360, 90}, "",
                       "Upgrade.diamondToGold", [] {});
            openButton =
                &kit.button("damageUpgradeButton", canvas, {-180, -574}, {200, 96}, "", "", [] {});
            upgrade = &buildUpgradeScreen(scene, *openButton);
        });
        engine.loadSceneNow(1);
        Localization::SelectLanguage("enEN");
        PlayerStats::Money = 0;
        PlayerStats::Diamond = 0;
    }
    ~UpgradeTest() override {
        Upgrade::resetLevels();
        GameManager::boxIsOpen = false;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    engine::Button& button(const std::string& name) {
        for (const auto& object : engine.scene().objects()) {
            if (object->name() == name) {
                return *object->getComponent<engine::Button>();
            }
        }
        throw std::runtime_error("no button " + name);
    }
    void open() {
        ASSERT_TRUE(openButton->click());
        ASSERT_TRUE(upgrade->active);
        played();
    }
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const engine::Journal::Entry& entry : engine::Journal::drain("sounds")) {
            names.push_back(entry.at(1));
        }
        return names;
    }

    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(0);
    engine::Engine engine;
    engine::Button* openButton = nullptr;
    Upgrade* upgrade = nullptr;
};

// One class as the tests see it.
struct ClassCase {
    const char* button;
    int* level;
    int Upgrade::*cost;
    engine::Ref<engine::Text> Upgrade::*levelText;
    engine::Ref<engine::Text> Upgrade::*costText;
    const char* label;
};

const ClassCase kClasses[] = {
    {"swordLevelButton", &Upgrade::swordLevel, &Upgrade::swordCost, &Upgrade::swordLevelText,
     &Upgrade::swordCostText, "SWORD"},
    {"firearmLevelButton", &Upgrade::firearmLevel, &Upgrade::firearmCost,
     &Upgrade::firearmLevelText, &Upgrade::firearmCostText, "FIREARM"},
    {"laserLevelButton", &Upgrade::laserLevel, &Upgrade::laserCost, &Upgrade::laserLevelText,
     &Upgrade::laserCostText, "LASER"},
    {"fireLevelButton", &Upgrade::fireLevel, &Upgrade::fireCost, &Upgrade::fireLevelText,
     &Upgrade::fireCostText, "FIRE"},
    {"iceLevelButton", &Upgrade::iceLevel, &Upgrade::iceCost, &Upgrade::iceLevelText,
     &Upgrade::iceCostText, "ICE"},
    {"electricLevelButton", &Upgrade::electricLevel, &Upgrade::electricCost,
     &Upgrade::electricLevelText, &Upgrade::electricCostText, "ELECTRIC"},
};

TEST_F(UpgradeTest, FivePurchasesOfAClassCostOneToFiveGoldAndLeaveTheOthersAlone) {
    for (const ClassCase& bought : kClasses) {
        SCOPED_TRACE(bought.label);
        Upgrade::resetLevels();
        for (const ClassCase& c : kClasses) {
            (*upgrade).*c.cost = 1;
        }
        open();
        PlayerStats::Money = 100;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(button(bought.button).click());
        }
        EXPECT_EQ(PlayerStats::Money, 100 - (1 + 2 + 3 + 4 + 5));
        EXPECT_EQ(played(), std::vector<std::string>(5, "Upgrade"));
        for (const ClassCase& c : kClasses) {
            const bool isBought = &c == &bought;
            EXPECT_EQ(*c.level, isBought ? 5 : 0) << c.label;
            EXPECT_EQ((*upgrade).*c.cost, isBought ? 6 : 1) << c.label;
        }
        EXPECT_EQ(((*upgrade).*bought.levelText)->text(), std::string(bought.label) + " ( LV.5 )");
        EXPECT_EQ(((*upgrade).*bought.costText)->text(), "6");
        upgrade->upgradeButton();
    }
}

TEST_F(UpgradeTest, ExactlyThePriceBuysOneGoldLessDoesNothing) {
    open();
    struct Case {
        int levelsBefore;  // FIRE levels bought first, so the price is one more
        int moneyShort;    // 0: exactly the price
    };
    const Case cases[] = {{0, 0}, {0, 1}, {3, 0}, {3, 1}, {9, 0}, {9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelsBefore << " bought, short by " << c.moneyShort);
        Upgrade::fireLevel = c.levelsBefore;
        upgrade->fireCost = c.levelsBefore + 1;
        upgrade->upgradeInfo();
        const int price = upgrade->fireCost;
        PlayerStats::Money = price - c.moneyShort;
        played();
        upgrade->fireLevelButton();
        if (c.moneyShort == 0) {
            EXPECT_EQ(PlayerStats::Money, 0);
            EXPECT_EQ(Upgrade::fireLevel, c.levelsBefore + 1);
            EXPECT_EQ(upgrade->fireCost, price + 1);
            EXPECT_EQ(played(), std::vector<std::string>{"Upgrade"});
        } else {
            EXPECT_EQ(PlayerStats::Money, price - 1);
            EXPECT_EQ(Upgrade::fireLevel, c.levelsBefore);
            EXPECT_EQ(upgrade->fireCost, price);
            EXPECT_EQ(upgrade->fireCostText->text(), std::to_string(price));
            EXPECT_TRUE(played().empty());
        }
    }
}

TEST_F(UpgradeTest, TheExchangeTakesOneDiamondForSixtyToTwoHundredThirtyNineGold) {
    int lowest = 1000;
    int highest = 0;
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
        clock->set(millisecond);
        PlayerStats::Diamond = 1;
        PlayerStats::Money = 0;
        upgrade->diamondToGold();
        ASSERT_EQ(PlayerStats::Diamond, 0);
        engine::Random expected;
        expected.setSeed(millisecond);
        ASSERT_EQ(PlayerStats::Money, expected.range(60, 240)) << millisecond;
        lowest = std::min(lowest, PlayerStats::Money);
        highest = std::max(highest, PlayerStats::Money);
    }
    EXPECT_GE(lowest, 60);
    EXPECT_LE(highest, 239);
    EXPECT_EQ(played(), std::vector<std::string>(1000, "DiamondToGold"));
}

TEST_F(UpgradeTest, WithoutADiamondTheExchangeDoesNothing) {
    for (const int diamonds : {0, -1}) {
        PlayerStats::Diamond = diamonds;
        PlayerStats::Money = 7;
        open();
        EXPECT_TRUE(button("diamondToGoldButton").click());
        EXPECT_EQ(PlayerStats::Diamond, diamonds);
        EXPECT_EQ(PlayerStats::Money, 7);
        EXPECT_TRUE(played().empty());
        upgrade->upgradeButton();
    }
}

TEST_F(UpgradeTest, TheScreenOpensAndClosesAndHoldsTheBox) {
    engine::Object& window = *upgrade->upgradeScreen;
    ASSERT_FALSE(window.activeSelf());
    EXPECT_TRUE(openButton->click());
    EXPECT_TRUE(window.activeSelf());
    EXPECT_TRUE(upgrade->active);
    EXPECT_TRUE(GameManager::boxIsOpen);
    EXPECT_EQ(played(), std::vector<std::string>{"ButtonOpen"});

    EXPECT_TRUE(button("CloseUpgradeButton").click());
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(upgrade->active);
    EXPECT_FALSE(GameManager::boxIsOpen);
    EXPECT_EQ(played(), std::vector<std::string>{"ButtonClose"});
    EXPECT_EQ(engine.time().timeScale, 1.0f);  // opening it never paused the game
}

TEST_F(UpgradeTest, ItRefusesToOpenWhileAnotherBoxIsOpen) {
    GameManager::boxIsOpen = true;
    EXPECT_TRUE(openButton->click());
    EXPECT_FALSE(upgrade->upgradeScreen->activeSelf());
    EXPECT_FALSE(upgrade->active);
    EXPECT_TRUE(GameManager::boxIsOpen);
    EXPECT_TRUE(played().empty());
}

TEST_F(UpgradeTest, TheBuyButtonsWorkOnlyWhileTheScreenIsOpen) {
    PlayerStats::Money = 10;
    EXPECT_FALSE(button("iceLevelButton").click());
    EXPECT_EQ(Upgrade::iceLevel, 0);
    open();
    EXPECT_TRUE(button("iceLevelButton").click());
    EXPECT_EQ(Upgrade::iceLevel, 1);
}

TEST_F(UpgradeTest, TheTextsFollowTheLevelsEveryHalfSecond) {
    frames(1);  // the first refresh; the next ones come 0.5 s, 1 s, ... after the scene started
    for (const ClassCase& c : kClasses) {
        EXPECT_EQ(((*upgrade).*c.levelText)->text(), std::string(c.label) + " ( LV.0 )");
        EXPECT_EQ(((*upgrade).*c.costText)->text(), "1");
    }
    Upgrade::iceLevel += 20;  // as the quest damage buff does
    frames(28);
    EXPECT_EQ(upgrade->iceLevelText->text(), "ICE ( LV.0 )");
    frames(1);
    EXPECT_EQ(upgrade->iceLevelText->text(), "ICE ( LV.20 )");

    engine.setTimeScale(0.0f);
    Upgrade::iceLevel = 3;
    frames(120);
    EXPECT_EQ(upgrade->iceLevelText->text(), "ICE ( LV.20 )");
    engine.setTimeScale(1.0f);
    Localization::SelectLanguage("krKR");
    frames(30);
    EXPECT_EQ(upgrade->iceLevelText->text(), Localization::Translation("ice") + " ( LV.3 )");
}

TEST_F(UpgradeTest, TheScreenShowsAllTwelveTexts) {
    int rows = 0;
    for (const ClassCase& c : kClasses) {
        ASSERT_TRUE((*upgrade).*c.levelText) << c.label;
        ASSERT_TRUE((*upgrade).*c.costText) << c.label;
        EXPECT_EQ(((*upgrade).*c.levelText)->object().parent(),
                  ((*upgrade).*c.costText)->object().parent());
        EXPECT_EQ(button(c.button).object().parent(), ((*upgrade).*c.levelText)->object().parent());
        ++rows;
    }
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(openButton->onClick().operationNames(), "Upgrade.upgradeButton");
    EXPECT_EQ(button("diamondToGoldButton").onClick().operationNames(), "Upgrade.diamondToGold");
}

}  // namespace
}  // namespace game
