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
#include "game/progression/Upgrade.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/UpgradeScreen.h"
#include "game/state/BattleFlags.h"
#include "game/state/EngineSetup.h"
#include "game/state/PlayerStats.h"
#include "game/state/WeaponLevels.h"
#include "game/title/Localization.h"

namespace game {
namespace {

// The upgrade screen on a bare window like the battle interface's, in a scene that loads the
// battle's texts. English, so that the texts are easy to read here.
class UpgradeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Levels, money, diamonds and the box flag are static and survive from test to test, so each
    // is put back to a known value. The store and the clock are set before loading, so the scene
    // is built with them in place.
    UpgradeTest() {
        engine::Journal::clear();
        WeaponLevels::reset();
        BattleFlags::boxIsOpen = false;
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
            // Created without an operation: buildUpgradeScreen takes the button by reference and
            // gives it Upgrade.upgradeButton, so the button has to exist first.
            openButton =
                &kit.button("damageUpgradeButton", canvas, {-180, -574}, {200, 96}, "", "", [] {});
            upgrade = &buildUpgradeScreen(scene, *openButton);
        });
        engine.loadSceneNow(1);
        Localization::SelectLanguage("enEN");
        PlayerStats::Money = 0;
        PlayerStats::Diamond = 0;
    }
    // Leaves no levels and no raised box flag behind for tests that run later in the same process.
    ~UpgradeTest() override {
        WeaponLevels::reset();
        BattleFlags::boxIsOpen = false;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    // Returns the first object with this name, which must carry a Button. An unknown name throws,
    // so the test fails with the missing name in the message.
    engine::Button& button(const std::string& name) {
        for (const auto& object : engine.scene().objects()) {
            if (object->name() == name) {
                return *object->getComponent<engine::Button>();
            }
        }
        throw std::runtime_error("no button " + name);
    }
    // Expects a closed screen, because the same click closes an open one. The opening sound is
    // dropped, so a later played() starts empty. A failed ASSERT here leaves only this helper, not
    // the calling test.
    void open() {
        ASSERT_TRUE(openButton->click());
        ASSERT_TRUE(upgrade->active);
        played();
    }
    // Draining empties the journal, so each call returns only the sounds since the one before.
    // Field 1 of an entry is the sound's name.
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const engine::Journal::Entry& entry : engine::Journal::drain("sounds")) {
            names.push_back(entry.at(1));
        }
        return names;
    }

    // Store and clock are declared before the engine, so they are still alive while it is
    // destroyed.
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(0);
    engine::Engine engine{game::engineDefinition()};
    // Both are filled in while the scene loads and point to objects the scene owns.
    engine::Button* openButton = nullptr;
    Upgrade* upgrade = nullptr;
};

// One class as the tests see it.
struct ClassCase {
    const char* button;
    WeaponClass weaponClass;
    // The English word shown in front of the level; it matches only while enEN is selected.
    const char* label;
};

const ClassCase kClasses[] = {
    {"swordLevelButton", WeaponClass::Sword, "SWORD"},
    {"firearmLevelButton", WeaponClass::Firearm, "FIREARM"},
    {"laserLevelButton", WeaponClass::Laser, "LASER"},
    {"fireLevelButton", WeaponClass::Fire, "FIRE"},
    {"iceLevelButton", WeaponClass::Ice, "ICE"},
    {"electricLevelButton", WeaponClass::Electric, "ELECTRIC"},
};

TEST_F(UpgradeTest, FivePurchasesOfAClassCostOneToFiveGoldAndLeaveTheOthersAlone) {
    for (const ClassCase& bought : kClasses) {
        SCOPED_TRACE(bought.label);
        WeaponLevels::reset();
        // Prices are kept in the Upgrade component and not with the levels, so the reset above
        // does not touch them. Without this, classes bought in earlier rounds would still cost 6.
        for (const ClassCase& c : kClasses) {
            upgrade->cost[c.weaponClass] = 1;
        }
        PlayerStats::Money = 100;
        open();
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(button(bought.button).click());
        }
        // The price rises by one with each level: 1 + 2 + 3 + 4 + 5 = 15, which leaves 85 of the
        // 100 gold.
        EXPECT_EQ(PlayerStats::Money, 100 - (1 + 2 + 3 + 4 + 5));
        EXPECT_EQ(played(), std::vector<std::string>(5, "Upgrade"));
        for (const ClassCase& c : kClasses) {
            // Comparing addresses works because both references point into kClasses.
            const bool isBought = &c == &bought;
            EXPECT_EQ(WeaponLevels::of(c.weaponClass), isBought ? 5 : 0) << c.label;
            EXPECT_EQ(upgrade->cost[c.weaponClass], isBought ? 6 : 1) << c.label;
        }
        EXPECT_EQ(upgrade->levelText[bought.weaponClass]->text(),
                  std::string(bought.label) + " ( LV.5 )");
        EXPECT_EQ(upgrade->costText[bought.weaponClass]->text(), "6");
        // The same call opens and closes the screen. It has to be closed here, or the next round's
        // open() would shut it instead.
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
        SCOPED_TRACE(::testing::Message()
                     << c.levelsBefore << " bought, short by " << c.moneyShort);
        // These are references, so they show the new level and price after the purchase. The old
        // price is copied into a plain int below for comparison.
        int& fireLevel = WeaponLevels::of(WeaponClass::Fire);
        int& fireCost = upgrade->cost[WeaponClass::Fire];
        fireLevel = c.levelsBefore;
        fireCost = c.levelsBefore + 1;
        // Level and price were written directly, so the texts are refreshed by hand; the price
        // text is checked further down.
        upgrade->upgradeInfo();
        const int price = fireCost;
        // With 9 levels bought the price is 10: the case short by 0 gets 10 gold, the one short by
        // 1 gets 9.
        PlayerStats::Money = price - c.moneyShort;
        // Drops earlier sounds, so that an empty list below means this purchase attempt made none.
        played();
        upgrade->buyLevel(WeaponClass::Fire);
        if (c.moneyShort == 0) {
            EXPECT_EQ(PlayerStats::Money, 0);
            EXPECT_EQ(fireLevel, c.levelsBefore + 1);
            EXPECT_EQ(fireCost, price + 1);
            EXPECT_EQ(played(), std::vector<std::string>{"Upgrade"});
        } else {
            // The shortfall is 1 in every case that gets here, so price - 1 is the untouched
            // starting money.
            EXPECT_EQ(PlayerStats::Money, price - 1);
            EXPECT_EQ(fireLevel, c.levelsBefore);
            EXPECT_EQ(fireCost, price);
            EXPECT_EQ(upgrade->costText[WeaponClass::Fire]->text(), std::to_string(price));
            EXPECT_TRUE(played().empty());
        }
    }
}

TEST_F(UpgradeTest, TheExchangeTakesOneDiamondForSixtyToTwoHundredThirtyNineGold) {
    // Both start outside the possible range, so the first draw replaces them.
    int lowest = 1000;
    int highest = 0;
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
        // The exchange draws its gold from a generator seeded with the clock's milliseconds.
        // Fixing the clock makes the draw repeatable, and the loop goes through all thousand
        // values from 0 to 999.
        clock->set(millisecond);
        PlayerStats::Diamond = 1;
        PlayerStats::Money = 0;
        upgrade->diamondToGold();
        ASSERT_EQ(PlayerStats::Diamond, 0);
        engine::Random expected;
        expected.setSeed(millisecond);
        // The upper bound is excluded, so 240 here means at most 239 gold. The same seed and the
        // same range have to give the same amount.
        ASSERT_EQ(PlayerStats::Money, expected.range(60, 240)) << millisecond;
        lowest = std::min(lowest, PlayerStats::Money);
        highest = std::max(highest, PlayerStats::Money);
    }
    EXPECT_GE(lowest, 60);
    EXPECT_LE(highest, 239);
    // Nothing was drained inside the loop, so this also shows that each exchange played its sound
    // exactly once.
    EXPECT_EQ(played(), std::vector<std::string>(1000, "DiamondToGold"));
}

TEST_F(UpgradeTest, WithoutADiamondTheExchangeDoesNothing) {
    // The -1 shows that a negative count is refused like zero, and that it is left as it was.
    for (const int diamonds : {0, -1}) {
        PlayerStats::Diamond = diamonds;
        PlayerStats::Money = 7;
        open();
        EXPECT_FALSE(button("diamondToGoldButton").click()) << "switched off without a diamond";
        upgrade->diamondToGold();  // reached another way, it still does nothing
        EXPECT_EQ(PlayerStats::Diamond, diamonds);
        EXPECT_EQ(PlayerStats::Money, 7);
        EXPECT_TRUE(played().empty());
        upgrade->upgradeButton();
    }
}

TEST_F(UpgradeTest, TheScreenOpensAndClosesAndHoldsTheBox) {
    engine::Object& window = *upgrade->upgradeScreen;
    ASSERT_FALSE(window.activeSelf());
    // Clicked directly and not through open(), which would throw away the sound checked below.
    EXPECT_TRUE(openButton->click());
    EXPECT_TRUE(window.activeSelf());
    EXPECT_TRUE(upgrade->active);
    EXPECT_TRUE(BattleFlags::boxIsOpen);
    EXPECT_EQ(played(), std::vector<std::string>{"ButtonOpen"});

    EXPECT_TRUE(button("CloseUpgradeButton").click());
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(upgrade->active);
    EXPECT_FALSE(BattleFlags::boxIsOpen);
    EXPECT_EQ(played(), std::vector<std::string>{"ButtonClose"});
    EXPECT_EQ(engine.time().timeScale, 1.0f);  // opening it never paused the game
}

TEST_F(UpgradeTest, ItRefusesToOpenWhileAnotherBoxIsOpen) {
    BattleFlags::boxIsOpen = true;
    // The click itself goes through; the refusal happens in the operation behind the button.
    EXPECT_TRUE(openButton->click());
    EXPECT_FALSE(upgrade->upgradeScreen->activeSelf());
    EXPECT_FALSE(upgrade->active);
    // The flag belongs to the other box, so a refused opening must not clear it.
    EXPECT_TRUE(BattleFlags::boxIsOpen);
    EXPECT_TRUE(played().empty());
}

TEST_F(UpgradeTest, TheBuyButtonsWorkOnlyWhileTheScreenIsOpen) {
    // Ten gold is more than the first level costs, so the refused click is down to the closed
    // screen and not to the price.
    PlayerStats::Money = 10;
    EXPECT_FALSE(button("iceLevelButton").click());
    EXPECT_EQ(WeaponLevels::of(WeaponClass::Ice), 0);
    open();
    EXPECT_TRUE(button("iceLevelButton").click());
    EXPECT_EQ(WeaponLevels::of(WeaponClass::Ice), 1);
}

TEST_F(UpgradeTest, TheTextsFollowTheLevelsEveryHalfSecond) {
    frames(1);  // the first refresh; the next ones come 0.5 s, 1 s, ... after the scene started
    for (const ClassCase& c : kClasses) {
        EXPECT_EQ(upgrade->levelText[c.weaponClass]->text(), std::string(c.label) + " ( LV.0 )");
        EXPECT_EQ(upgrade->costText[c.weaponClass]->text(), "1");
    }
    const engine::Text& iceLevelText = *upgrade->levelText[WeaponClass::Ice];
    WeaponLevels::of(WeaponClass::Ice) += 20;  // as the quest damage buff does
    // 1 + 28 = 29 frames, just short of half a second. The next frame is the 30th, where 30 / 60 =
    // 0.5 s brings the refresh.
    frames(28);
    EXPECT_EQ(iceLevelText.text(), "ICE ( LV.0 )");
    frames(1);
    EXPECT_EQ(iceLevelText.text(), "ICE ( LV.20 )");

    // At time scale 0 the refresh stands still: 120 frames are two real seconds, yet the new level
    // 3 does not appear.
    engine.setTimeScale(0.0f);
    WeaponLevels::of(WeaponClass::Ice) = 3;
    frames(120);
    EXPECT_EQ(iceLevelText.text(), "ICE ( LV.20 )");
    engine.setTimeScale(1.0f);
    Localization::SelectLanguage("krKR");
    // Thirty frames are half a second, so one refresh falls within them and brings both the
    // waiting level and the new language.
    frames(30);
    EXPECT_EQ(iceLevelText.text(), Localization::Translation("ice") + " ( LV.3 )");
}

TEST_F(UpgradeTest, TheScreenShowsAllTwelveTexts) {
    int rows = 0;
    for (const ClassCase& c : kClasses) {
        const engine::Ref<engine::Text>& levelText = upgrade->levelText[c.weaponClass];
        const engine::Ref<engine::Text>& costText = upgrade->costText[c.weaponClass];
        ASSERT_TRUE(levelText) << c.label;
        ASSERT_TRUE(costText) << c.label;
        // Both texts and the buy button share one parent, which makes them a row. Six such rows of
        // two texts give the twelve.
        EXPECT_EQ(levelText->object().parent(), costText->object().parent());
        EXPECT_EQ(button(c.button).object().parent(), levelText->object().parent());
        ++rows;
    }
    EXPECT_EQ(rows, 6);
    // The button was created with an empty operation name, so this name shows that building the
    // screen wired it up.
    EXPECT_EQ(openButton->onClick().operationNames(), "Upgrade.upgradeButton");
    EXPECT_EQ(button("diamondToGoldButton").onClick().operationNames(), "Upgrade.diamondToGold");
}

}  // namespace
}  // namespace game
