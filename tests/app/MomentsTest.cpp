// The battle's moments as a player meets them, pressing the buttons a player presses: the summon's
// reel and its landing, a cleared wave's diamonds, a lost life, a boss wave, and a merge whose
// banner message is dropped while a "WAVE n" banner shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/board/BuildManager.h"
#include "game/effects/AlertText.h"
#include "game/effects/FloatingSigns.h"
#include "game/state/PlayerStats.h"
#include "game/waves/WaveContent.h"

namespace battle_test {
namespace {

// With the summon shares of the game's data, these clock milliseconds draw these tiers.
constexpr int kLegendaryClock = 114;
constexpr int kCommonClock = 250;

class Moments : public BattleSession {
protected:
    void begin() {
        run("set Language string enEN");
        startBattle("Easy");
        frames(150);
    }
    /// A summon as a player makes it: the tile, then the panel's summon button.
    void summonOn(int node, int clock) {
        run("clock " + std::to_string(clock));
        tapNode(node);
        tapOn("NodeActionButton");
    }
    /// The pause screen's summon-animation switch, pressed and the game resumed.
    void switchSummonAnimation() {
        tapOn("PauseButton");
        tapOn("SkipAnimationToggle");
        tapOn("resumeButton");
    }
    static bool logged(const json& state, const std::string& line) {
        for (const json& entry : state["log"]) {
            if (entry == "moment: " + line) {
                return true;
            }
        }
        return false;
    }
    /// Whether a sign showing `text` is up.
    static bool signShows(const json& state, const std::string& text) {
        for (const auto& [key, value] : state["texts"].items()) {
            if (key.rfind("FloatingSigns.signs[", 0) == 0 && value == text) {
                return true;
            }
        }
        return false;
    }
    engine::Vec4 colourOf(const std::string& name) {
        return scene().find(name)->getComponent<engine::Widget>()->color();
    }
};

TEST_F(Moments, ALegendarySummonLandsWithItsBurstAndFanfareClearOfItsTileAndSkippingSkipsThem) {
    begin();
    summonOn(9, kLegendaryClock);
    frames(1);
    // The reel's window leaves the tile being summoned to in view.
    const engine::Camera& camera = *engine::Camera::main(scene());
    const engine::Vec3 tile = camera.worldToScreenPoint(
        scene().find("BuildManager")->getComponent<game::BuildManager>()->selectedNode->position());
    const engine::UiRect window =
        scene().find("SlotMachineWindow")->getComponent<engine::Widget>()->worldRect();
    EXPECT_FALSE(window.contains(engine::pixelToCanvas({tile.x, tile.y})));

    // 3.7 s of spinning and revealing, landing on legendary at 2.7 s.
    frames(170);
    json state = dump();
    EXPECT_TRUE(logged(state, "summon lands legendary")) << state["log"];
    EXPECT_TRUE(logged(state, "fanfare"));
    EXPECT_TRUE(logged(state, "screen flash"));
    EXPECT_EQ(soundCount(state, "Play", "SummonFanfare"), 1);
    EXPECT_EQ(state["active"]["SlotMachine.glow"], true) << "the reel glows in gold";
    EXPECT_EQ(engine::Color(colourOf("SlotGlow")).withAlpha(1.0f),
              game::tierColor(game::HeroTier::Legendary));

    frames(70);  // placed 4 s after the press
    state = dump();
    EXPECT_EQ(state["nodes"][9]["unit"].get<std::string>().back(), 'l');
    EXPECT_TRUE(logged(state, "burst SummonBurst")) << state["log"];
    EXPECT_TRUE(signShows(state, translated("enEN", "legendary")));
    EXPECT_EQ(soundCount(state, "Play", "SummonBurst"), 1);
    frames(60);
    tapNode(9);

    switchSummonAnimation();
    dump();
    summonOn(10, kLegendaryClock);
    state = dump();
    EXPECT_EQ(state["nodes"][10]["unit"].get<std::string>().back(), 'l') << "placed at once";
    frames(300);
    state = dump();
    for (const char* shown :
         {"summon lands legendary", "fanfare", "screen flash", "burst SummonBurst"}) {
        EXPECT_FALSE(logged(state, shown)) << shown;
    }
    EXPECT_EQ(soundCount(state, "Play", "SummonFanfare"), 0);
}

// Wherever the tile, in either view, the reel's window opens clear of it.
TEST_F(Moments, TheReelNeverCoversTheTileBeingSummonedTo) {
    begin();
    game::PlayerStats::Diamond = 20;
    for (const bool wholeBoard : {false, true}) {
        if (wholeBoard) {
            tapOn("cameraTextButton");
            frames(60);
        }
        const std::vector<int> tiles =
            wholeBoard ? std::vector<int>{1, 4, 8, 12, 16, 19} : std::vector<int>{0, 2, 5, 9};
        for (const int node : tiles) {
            SCOPED_TRACE(testing::Message() << (wholeBoard ? "whole board, " : "close, ") << node);
            summonOn(node, kCommonClock);
            frames(1);
            const engine::Camera& camera = *engine::Camera::main(scene());
            const engine::Vec3 tile = camera.worldToScreenPoint(
                game::BuildManager::instance->children[static_cast<size_t>(node)]
                    ->object()
                    .position());
            engine::Object* slot = scene().find("SlotMachineWindow");
            ASSERT_TRUE(slot != nullptr && slot->activeSelf()) << "the summon spins its reel";
            const engine::UiRect window = slot->getComponent<engine::Widget>()->worldRect();
            const engine::Vec2 at = engine::pixelToCanvas({tile.x, tile.y});
            EXPECT_GE(std::abs(at.y - window.center.y), window.size.y * 0.5f + 40.0f)
                << "tile at " << at.y << ", window at " << window.center.y;
            frames(160);
            tapNode(node);
        }
    }
}

TEST_F(Moments, ALostLifeFlashesAndAClearedWaveShowsItsDiamondsFlyingToTheirCounter) {
    begin();
    // Lives for the whole first wave and two more: nothing stops it.
    const int enemies = game::WaveContent::standard().enemySpawnCount;
    game::PlayerStats::Lives = enemies + 2;
    const int diamonds = game::PlayerStats::Diamond;
    const engine::Vec4 livesColour = colourOf("Lives");
    dump();
    // No heroes: the first enemy of wave 1 walks the whole path.
    ASSERT_NE(framesUntil([&] { return game::PlayerStats::Lives < enemies + 2; }, 60 * 60), -1);
    json state = dump();
    EXPECT_TRUE(logged(state, "lives flash")) << state["log"];
    EXPECT_TRUE(logged(state, "burst PathEndFlash"));
    EXPECT_NE(colourOf("Lives"), livesColour) << "the counter lights up";
    // The wave's enemies take a life each, a second apart; the last flash ends.
    ASSERT_NE(framesUntil([] { return game::PlayerStats::Lives == 2; }, 20 * 60), -1);
    frames(45);
    EXPECT_EQ(colourOf("Lives"), livesColour) << "and then looks as before";

    ASSERT_NE(framesUntil([&] { return game::PlayerStats::Diamond > diamonds; }, 60 * 60), -1);
    frames(1);
    state = dump();
    EXPECT_EQ(game::PlayerStats::Diamond, diamonds + 3);
    EXPECT_TRUE(logged(state, "sign \"+3 \u25C6\" to Diamond")) << state["log"];
    EXPECT_TRUE(signShows(state, "+3 \u25C6"));
    const engine::Vec4 diamondColour = colourOf("Diamond");
    // It flies to the diamond counter, which lights up as it arrives.
    const int arrived = framesUntil([&] { return !signShows(dump(), "+3 \u25C6"); }, 2 * 60);
    ASSERT_NE(arrived, -1);
    frames(1);
    EXPECT_NE(colourOf("Diamond"), diamondColour);
}

TEST_F(Moments, ABossWaveHasItsOwnBannerAndSoundAWideBarAndAnArrowInTheCloseView) {
    begin();
    // Three legendary heroes hold the first four waves.
    switchSummonAnimation();
    for (const int node : {5, 6, 9}) {
        summonOn(node, kLegendaryClock);
        frames(10);
        tapNode(node);
    }
    dump();
    ASSERT_NE(framesUntil([] { return game::PlayerStats::Stage == 4; }, 200 * 60), -1);
    frames(1);
    const json ordinary = dump();
    EXPECT_FALSE(logged(ordinary, "boss banner")) << "wave 4 is an ordinary wave";
    const engine::Vec4 plainBanner = colourOf("AlertPanel");

    ASSERT_NE(framesUntil([] { return game::PlayerStats::Stage == 5; }, 200 * 60), -1);
    frames(1);
    json state = dump();
    ASSERT_EQ(state["alerts"], json::array({translated("enEN", "bossStage") + "1"}));
    EXPECT_TRUE(logged(state, "boss banner"));
    EXPECT_NE(colourOf("AlertPanel"), plainBanner);
    EXPECT_EQ(soundCount(state, "Play", "BossWave"), 1);

    // The spawner sees the boss at its next look; it walks in at the far end, out of view.
    frames(40);
    state = dump();
    EXPECT_EQ(state["active"]["BossWatch.bar"], true);
    EXPECT_FALSE(state["texts"]["BossWatch.barName"].get<std::string>().empty());
    EXPECT_EQ(state["active"]["BossWatch.arrow"], true);
    EXPECT_EQ(state["texts"]["BossWatch.arrowGlyph"], "\u25B2") << "it comes from above";

    // The whole board shows it: no arrow.
    tapOn("cameraTextButton");
    frames(2);
    state = dump();
    EXPECT_EQ(state["active"]["BossWatch.arrow"], false);
    EXPECT_EQ(state["active"]["BossWatch.bar"], true);
}

TEST_F(Moments, AMergeDuringAWaveBannerStillShowsItsSign) {
    begin();
    switchSummonAnimation();
    for (const int node : {5, 6}) {
        summonOn(node, kCommonClock);
        frames(10);
        tapNode(node);
    }
    dump();
    ASSERT_NE(framesUntil([] { return game::PlayerStats::Stage == 1; }, 20 * 60), -1);
    ASSERT_TRUE(game::AlertText::AlertTextBool) << "the \"WAVE 1\" banner shows";
    dump();
    tapNode(5);
    tapOn("classUpgradeButton");
    frames(1);
    const json state = dump();
    EXPECT_EQ(state["nodes"][5]["unit"].get<std::string>().back(), 'r');
    EXPECT_TRUE(state["alerts"].empty()) << "the banner keeps its rule";
    const std::string merged = translated("enEN", "heroUpgradeComplete");
    EXPECT_TRUE(logged(state, "sign \"" + merged + "\"")) << state["log"];
    EXPECT_TRUE(signShows(state, merged));
    EXPECT_TRUE(logged(state, "burst MergeBurst"));
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Gold won by the player's own buttons shows the same way: the exchange and a retired hero.
TEST_F(Moments, GoldFromTheExchangeAndARetiredHeroFliesToTheGoldCounter) {
    begin();
    tapOn("damageUpgradeButton");
    dump();
    const int before = game::PlayerStats::Money;
    tapOn("diamondToGoldButton");
    frames(1);
    json state = dump();
    const int won = game::PlayerStats::Money - before;
    ASSERT_GT(won, 0);
    EXPECT_TRUE(logged(state, "sign \"+" + std::to_string(won) + "G\" to Money")) << state["log"];
    EXPECT_TRUE(signShows(state, "+" + std::to_string(won) + "G"));
    run("key back");

    switchSummonAnimation();
    summonOn(5, kCommonClock);
    frames(10);
    tapOn("NodeActionButton");  // on a hero it asks whether to retire it
    tapOn("sellHeroYesButton");
    frames(1);
    state = dump();
    EXPECT_TRUE(logged(state, "sign \"+100G\" to Money")) << state["log"];
}

}  // namespace
}  // namespace battle_test
