// Waves through the driver: the countdown display, announcements, enemies walking the path and
// costing lives, the per-wave diamonds, and the dump's wave spawner and enemy sections.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/waves/WaveContent.h"

namespace battle_test {
namespace {

// The class adds no members: it only names the suite, and GoogleTest builds a new one for each
// test. The tests drive the game with script lines through run and check the JSON that dump
// returns.
class WavesPlay : public BattleSession {};

TEST_F(WavesPlay, FirstCountdownShowsInTheDumpAndTheFirstWaveWalksIn) {
    const game::WaveContent& content = game::WaveContent::standard();
    const game::EnemyDesign& first = content.easy.front();
    // Must come before the battle starts, because the alert further down is compared with the
    // English text. The test of leaked enemies leaves the language alone and expects the krKR
    // word.
    run("set Language string enEN");
    startBattle("Easy");
    json state = dump();
    // This refers into state, so it may be read only until state takes the next dump.
    const json& spawner = state["WaveSpawner"];
    EXPECT_EQ(spawner["lastRound"], false);
    EXPECT_EQ(spawner["EnemiesAlive"], 0);
    EXPECT_EQ(spawner["nextWaveReady"], true);
    EXPECT_EQ(spawner["enemyOnField"], false);
    EXPECT_EQ(spawner["finalEnemySpawned"], false);
    EXPECT_EQ(spawner["bossStage"], 1);
    // Starting the battle has already used up a little of the countdown, so the number is below
    // its start value while the text still shows that value.
    EXPECT_LT(spawner["countdown"].get<double>(), content.firstCountdown);
    EXPECT_EQ(state["texts"]["WaveSpawner.timerText"],
              game::formatCountdown(content.firstCountdown));
    EXPECT_EQ(state["active"]["WaveSpawner.timer"], true);
    EXPECT_EQ(state["enemies"], json::array());

    run("seconds 2");
    EXPECT_EQ(dump()["texts"]["WaveSpawner.timerText"],
              game::formatCountdown(content.firstCountdown - 2.0f));

    // Together with the 2 seconds above this makes up the whole first countdown. The moments
    // already spent in starting the battle push it past zero, so wave 1 has begun and only its
    // first enemy is out.
    run("seconds " + std::to_string(content.firstCountdown - 2.0f));
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Stage"], 1);
    EXPECT_EQ(state["alerts"], json::array({"WAVE 1"}));
    EXPECT_EQ(state["active"]["WaveSpawner.timer"], false);
    ASSERT_EQ(state["enemies"].size(), 1u);
    const json& slime = state["enemies"][0];
    EXPECT_EQ(slime["name"], first.name);
    EXPECT_EQ(slime["health"].get<float>(), first.startHealth);
    EXPECT_EQ(slime["startHealth"].get<float>(), first.startHealth);
    EXPECT_EQ(slime["speed"].get<float>(), first.speed);
    EXPECT_EQ(slime["isBoss"], false);
    EXPECT_EQ(slime["DPSUnit"], false);
    EXPECT_EQ(slime["frozen"], false);
    EXPECT_EQ(slime["paralyzed"], false);
    EXPECT_LT(slime["x"].get<double>(), 33.0)
        << "it walks from the spawn point towards the first checkpoint";
    // Only x has changed since the spawn, as the first stretch of the path runs along x.
    EXPECT_EQ(slime["z"], -3.2);

    run("seconds 2.1");
    EXPECT_EQ(dump()["enemies"].size(), 3u);
}

TEST_F(WavesPlay, LeakedEnemiesCostLivesUntilTheBattleIsLost) {
    startBattle("Easy");
    // Waves of three, so that the lives last into a fourth wave.
    component<game::WaveSpawner>().enemySpawnCount = 3;
    // Nobody defends: each enemy of waves 1 to 3 takes a life at the end of the path.
    ASSERT_GT(framesUntil([] { return game::PlayerStats::Stage == 2; }, 60 * 60), 0);
    json state = dump();
    // The battle starts with 10 lives and the three enemies of wave 1 took one each: 10 - 3 = 7.
    EXPECT_EQ(state["PlayerStats"]["Lives"], 7);
    EXPECT_EQ(state["PlayerStats"]["Diamond"], 6) << "the countdown after wave 1 paid 3";
    EXPECT_EQ(soundCount(state, "Play", "LostLife"), 3);
    EXPECT_EQ(soundCount(state, "Play", "WinWave"), 1);
    const std::string wave = translated("krKR", "waveNoSpace");
    EXPECT_EQ(state["alerts"], json::array({wave + " 1", wave + " 2"}));

    // Waves 1 to 3 take 9 of the 10 lives, so the first enemy of wave 4 to reach the end loses the
    // battle. The limit is 60 * 200 = 12000 frames.
    ASSERT_GT(framesUntil([] { return game::BattleFlags::GameIsOver; }, 60 * 200), 0);
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Stage"], 4);
    EXPECT_EQ(state["PlayerStats"]["Lives"], 0);
    EXPECT_EQ(state["active"]["GameManager.gameOverUI"], true);
    // Wave 4 was reached but not survived, so the record counts 3 waves although Stage is 4.
    EXPECT_EQ(stored(state, "EasyMaxWave"), intEntry(3));
    // The battle is over: the enemies left walk on, but no countdown or wave follows.
    run("seconds 40");
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Stage"], 4);
    // The countdown still holds its full value after 40 seconds, which shows that it is not
    // running.
    EXPECT_EQ(state["WaveSpawner"]["countdown"].get<float>(),
              game::WaveContent::standard().timeBetweenWaves);
    EXPECT_EQ(state["alerts"], json::array());
    EXPECT_EQ(soundCount(state, "PlayBGM", "waitingBGM"), 0);
    EXPECT_EQ(state["enemies"], json::array());
}

TEST_F(WavesPlay, QuestButtonWorksDuringWavesOnly) {
    startBattle("Easy");
    auto press = [this] {
        // The quest button of the action bar, at (60, -574) from the canvas centre.
        run("touch down 420 1214");
        run("touch up 420 1214");
    };
    run("seconds 3");
    press();
    json state = dump();
    EXPECT_EQ(state["active"]["Quest.questScreen"], false) << "locked during the countdown";

    // This makes 10 seconds in all, which is past the first countdown. The assertion on Stage
    // stops the test here if the wave has not begun, since the press would then prove nothing.
    run("seconds 7");
    ASSERT_EQ(dump()["PlayerStats"]["Stage"], 1);
    press();
    state = dump();
    EXPECT_EQ(state["active"]["Quest.questScreen"], true);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], true);
    EXPECT_EQ(state["timeScale"], 0.0);
    // Calling the button's method while the screen is open closes it, which also clears boxIsOpen
    // and lets time run again.
    run("call Quest.questButton");
    state = dump();
    EXPECT_EQ(state["active"]["Quest.questScreen"], false);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], false);
    EXPECT_EQ(state["timeScale"], 1.0);
}

TEST_F(WavesPlay, EndlessWavesLogTheirPositionAndBlock) {
    startBattle("Inf");
    run("seconds 10");
    const json state = dump();
    json stageLines = json::array();  // the offer's ad also logs when its video has loaded
    for (const json& line : state["log"]) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix without scanning the rest of the line.
        if (line.get<std::string>().rfind("stage is: ", 0) == 0) {
            stageLines.push_back(line);
        }
    }
    EXPECT_EQ(stageLines, json::array({"stage is: 0 , 0"}));
    ASSERT_EQ(state["enemies"].size(), 1u);
    EXPECT_EQ(state["enemies"][0]["startHealth"], 50.0);
    EXPECT_EQ(state["PlayerStats"]["Lives"], 20);
}

}  // namespace
}  // namespace battle_test
