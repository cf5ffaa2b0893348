// Heroes and weapon upgrades in a real battle, through the driver: the upgrade screen and its
// HUD button, levels and prices in the dump, and summoned heroes that fight.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasSpace.h"
#include "game/battle/GameManager.h"
#include "game/combat/HeroBase.h"
#include "game/progression/Upgrade.h"
#include "game/state/BattleFlags.h"
#include "game/state/DamageTally.h"
#include "game/state/PlayerStats.h"

namespace battle_test {
namespace {

class CombatPlay : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        frames(150);  // the black screen over everything lifts after 2.1 s
        dump();
    }
    // A finger press on the canvas point `at` (origin at the centre, y up).
    void press(engine::Vec2 at) {
        const engine::Vec2 pixel = engine::canvasToPixel(at);
        const std::string where = std::to_string(pixel.x) + " " + std::to_string(pixel.y);
        run("touch down " + where);
        run("touch up " + where);
    }
    static std::string levelText(const char* key, int level) {
        return translated("krKR", key) + " ( LV." + std::to_string(level) + " )";
    }
};

TEST_F(CombatPlay, TheDumpShowsLevelsPricesAndTheTwelveTexts) {
    const json state = dump();
    const char* classes[] = {"sword", "firearm", "laser", "fire", "ice", "electric"};
    const char* keys[] = {"sword", "firearm", "laser", "fire", "ice", "elec"};
    for (int i = 0; i < 6; ++i) {
        const std::string name = classes[i];
        EXPECT_EQ(state["Upgrade"][name + "Level"], 0) << name;
        EXPECT_EQ(state["Upgrade"][name + "Cost"], 1) << name;
        EXPECT_EQ(state["texts"]["Upgrade." + name + "LevelText"], levelText(keys[i], 0)) << name;
        EXPECT_EQ(state["texts"]["Upgrade." + name + "CostText"], "1") << name;
    }
    EXPECT_EQ(state["active"]["Upgrade.upgradeScreen"], false);
    EXPECT_EQ(state["heroes"], json::array());
}

TEST_F(CombatPlay, TheHudButtonOpensTheScreenWhereFireIsBoughtFiveTimes) {
    press({-180.0f, -574.0f});  // the upgrade button of the action bar
    json state = dump();
    ASSERT_EQ(state["active"]["Upgrade.upgradeScreen"], true);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], true);
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1);

    for (int i = 0; i < 5; ++i) {
        run("call Upgrade.fireLevelButton");
    }
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Money"], 200 - 15);
    EXPECT_EQ(state["Upgrade"]["fireLevel"], 5);
    EXPECT_EQ(state["Upgrade"]["fireCost"], 6);
    EXPECT_EQ(state["Upgrade"]["iceCost"], 1);
    EXPECT_EQ(state["texts"]["Upgrade.fireLevelText"], levelText("fire", 5));
    EXPECT_EQ(state["texts"]["Upgrade.fireCostText"], "6");
    EXPECT_EQ(soundCount(state, "Play", "Upgrade"), 5);

    press({290.0f, 240.0f});  // the close button of the screen
    state = dump();
    EXPECT_EQ(state["active"]["Upgrade.upgradeScreen"], false);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], false);
    EXPECT_EQ(soundCount(state, "Play", "ButtonClose"), 1);
}

TEST_F(CombatPlay, TheScreenStaysShutWhileAnotherBoxIsOpen) {
    game::BattleFlags::boxIsOpen = true;  // as the quest screen leaves it
    run("call Upgrade.upgradeButton");
    const json state = dump();
    EXPECT_EQ(state["active"]["Upgrade.upgradeScreen"], false);
    EXPECT_EQ(state["Upgrade"]["active"], false);
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 0);
    game::BattleFlags::boxIsOpen = false;
}

TEST_F(CombatPlay, TheExchangeUsesTheSeededDraw) {
    run("clock 421");
    run("call Upgrade.diamondToGold");
    engine::Random expected;
    expected.setSeed(421);
    const json state = dump();
    EXPECT_EQ(state["PlayerStats"]["Diamond"], 2);
    EXPECT_EQ(state["PlayerStats"]["Money"], 200 + expected.range(60, 240));
    EXPECT_EQ(soundCount(state, "Play", "DiamondToGold"), 1);
}

TEST_F(CombatPlay, ARetryStartsWithLevelsZeroAndPricesOne) {
    run("call Upgrade.laserLevelButton");
    run("call Upgrade.laserLevelButton");
    ASSERT_EQ(dump()["Upgrade"]["laserCost"], 3);
    run("call GameManager.Retry");
    frames(2);
    const json state = dump();
    EXPECT_EQ(state["Upgrade"]["laserLevel"], 0);
    EXPECT_EQ(state["Upgrade"]["laserCost"], 1);
}

TEST_F(CombatPlay, ASummonedHeroFightsTheFirstWaveAndFollowsABoughtLevel) {
    run("call GameManager.skipSlot");
    run("clock 5");
    run("call CameraControl.SettingsCameraButton");  // the whole board in view
    run("tap 13");
    run("call Node.BuildUnit");
    frames(6);
    run("tap 13");
    json state = dump();
    ASSERT_EQ(state["heroes"].size(), 1u);
    const json hero = state["heroes"][0];
    EXPECT_EQ(hero["node"], 13);
    EXPECT_EQ(hero["name"], state["nodes"][13]["unit"]);
    auto& unit = *scene().findComponents<game::HeroBase>().front();
    EXPECT_EQ(hero["classType"], game::weaponClassName(unit.entry.classType));
    EXPECT_EQ(hero["finalDamage"], unit.entry.normalDamage);

    // Every class one level up, so whatever was drawn gains its multiplier.
    for (const char* buy : {"sword", "firearm", "laser", "fire", "ice", "electric"}) {
        run(std::string("call Upgrade.") + buy + "LevelButton");
    }
    frames(30);
    EXPECT_EQ(dump()["heroes"][0]["finalDamage"],
              unit.entry.normalDamage + static_cast<float>(unit.entry.multiplier));

    // The first wave comes after the countdown; the hero takes an enemy within its range.
    const int found = framesUntil([&] { return static_cast<bool>(unit.target); }, 60 * 40);
    ASSERT_GT(found, 0) << "no enemy came within reach";
    state = dump();
    EXPECT_EQ(state["heroes"][0]["target"], unit.target->name());
}

TEST_F(CombatPlay, TheDumpTalliesTheHeroesDamageAndANewBattleStartsTheTallyAfresh) {
    EXPECT_EQ(dump()["DamageTally"], json::object());
    run("call GameManager.skipSlot");
    run("clock 5");
    run("call CameraControl.SettingsCameraButton");
    run("tap 13");
    run("call Node.BuildUnit");
    frames(6);
    run("tap 13");
    json state = dump();
    ASSERT_EQ(state["heroes"].size(), 1u);
    const std::string hero = state["heroes"][0]["name"];
    EXPECT_EQ(state["DamageTally"], json({{hero, 0.0}}));  // on the board, nothing dealt yet

    // Until the first wave's enemies have lost some health to it.
    const int hit = framesUntil([&] { return game::DamageTally::total() > 0.0; }, 60 * 60);
    ASSERT_GT(hit, 0) << "the hero never hit";
    frames(60);
    state = dump();
    ASSERT_EQ(state["DamageTally"].size(), 1u);
    EXPECT_GT(state["DamageTally"][hero].get<double>(), 0.0);
    EXPECT_EQ(state["DamageTally"][hero].get<double>(), game::DamageTally::total());

    run("call GameManager.Retry");
    frames(2);
    EXPECT_EQ(dump()["DamageTally"], json::object());
}

}  // namespace
}  // namespace battle_test
