// The end of a battle: the loss and win sequences, the records they store, and that a battle
// ends only once.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "game/battle/GameManager.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/waves/WaveSpawner.h"

namespace battle_test {
namespace {

// Ends battles by writing the game's static state directly and running frames, with no enemies or
// waves played. The two helpers set up a loss (no lives) or a win (last round and the damage-test
// enemy gone) and run the one frame in which GameManager acts on it. The tests then read sounds,
// time scale, screens and stored records from a dump. Since a dump drains the sounds, each ending
// is judged from a single dump kept in `state`. The store and the static flags outlive a battle,
// so tests that loop over several battles set up or count what the previous pass left behind.
class BattleEnd : public BattleSession {
protected:
    // The lives run out during wave `stage`; the next frame notices.
    void loseInWave(int stage) {
        game::PlayerStats::Stage = stage;
        game::PlayerStats::Lives = 0;
        frames(1);
    }
    // The damage-test enemy of the last wave left the board after taking `damage`.
    void winInWave(int stage, float damage) {
        game::PlayerStats::Stage = stage;
        game::BattleFlags::DPS = damage;
        game::WaveSpawner::lastRound = true;
        game::BattleFlags::dpsDead = true;
        frames(1);
    }
};

TEST_F(BattleEnd, LossStopsTheMusicPlaysGameOverAndShowsTheGameOverScreen) {
    for (const char* difficulty : {"Easy", "Inf", "Hell"}) {
        SCOPED_TRACE(difficulty);
        // The stored speed becomes the time scale at battle start, so it is pinned to 1 before
        // each pass, whatever the previous pass left in the store.
        run("set Speed float 1");
        startBattle(difficulty);
        run("call GameManager.Speed2");  // double speed: the end puts it back to 1
        // This dump also drains the sounds, so the one after the loss lists what the ending itself
        // played.
        ASSERT_EQ(dump()["timeScale"], 2.0);
        loseInWave(3);
        const json state = dump();
        EXPECT_EQ(state["timeScale"], 1.0);
        const std::string music = std::string(difficulty) + "BGM";
        EXPECT_EQ(soundCount(state, "Stop", music), 1);
        EXPECT_EQ(soundCount(state, "Play", "GameOver"), 1);
        // soundIndex gives -1 for a missing sound, which would pass as "earlier"; the two counts
        // of 1 above rule that out.
        EXPECT_LT(soundIndex(state, "Stop", music), soundIndex(state, "Play", "GameOver"));
        EXPECT_EQ(soundCount(state, "PlayBGM", "GameWin"), 0);
        EXPECT_EQ(state["GameManager"]["GameIsOver"], true);
        EXPECT_EQ(state["active"]["GameManager.gameOverUI"], true);
        EXPECT_EQ(state["active"]["GameManager.gameWinUI"], false);
    }
}

TEST_F(BattleEnd, LossAddsARoundAndKeepsTheHighestWave) {
    struct Case {
        // A value below 0 leaves the store untouched. That works as "no key yet" in the first case
        // alone, since the store lives as long as the test.
        int storedBest;  // -1: the key is created at battle start
        int stage;       // the wave in which the last life went
        // The larger of the stored best and stage - 1, as the wave in which the battle was lost
        // does not count: a best of 2 and a loss in wave 6 give max(2, 5) = 5.
        int expectedBest;
    };
    const Case cases[] = {
        {-1, 1, 0},   // lost in wave 1: nothing survived
        {4, 1, 4},    // ... and the best stays
        {10, 4, 10},  // a best of 10 outlives a loss in wave 4
        {2, 6, 5},    // five waves survived beat two
        {5, 6, 5},    // equal: stays
        {0, 31, 30},
    };
    // Never reset between cases: each loss adds one to the same HardRoundsPlayed entry, so the
    // sixth case expects 6.
    int rounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.storedBest) + ", lost in wave " +
                     std::to_string(c.stage));
        if (c.storedBest >= 0) {
            run("set HardMaxWave int " + std::to_string(c.storedBest));
        }
        startBattle("Hard");
        loseInWave(c.stage);
        ++rounds;
        const json state = dump();
        EXPECT_EQ(stored(state, "HardMaxWave"), intEntry(c.expectedBest));
        EXPECT_EQ(stored(state, "HardRoundsPlayed"), intEntry(rounds));
        EXPECT_EQ(state["PlayerStats"]["rounds"], rounds);
        EXPECT_EQ(stored(state, "HardMaxDamageToBoss"), intEntry(0))
            << "a loss never writes the boss record";
    }
}

TEST_F(BattleEnd, LivesBelowZeroAlsoLose) {
    startBattle("Easy");
    // Written directly because loseInWave would set the lives to exactly 0, and the point here is
    // that the check covers negative values too.
    game::PlayerStats::Lives = -4;  // a boss took five of the last lives
    frames(1);
    EXPECT_EQ(dump()["GameManager"]["GameIsOver"], true);
}

TEST_F(BattleEnd, WinStopsTheMusicPlaysGameWinAndShowsTheWinScreen) {
    startBattle("Hell");
    run("call GameManager.Speed2");
    winInWave(31, 5000.0f);
    const json state = dump();
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(soundCount(state, "Stop", "HellBGM"), 1);
    // The win tune goes through "PlayBGM" while the loss sound uses "Play". soundCount compares
    // the operation as well as the name, so the two are not interchangeable.
    EXPECT_EQ(soundCount(state, "PlayBGM", "GameWin"), 1);
    EXPECT_LT(soundIndex(state, "Stop", "HellBGM"), soundIndex(state, "PlayBGM", "GameWin"));
    EXPECT_EQ(soundCount(state, "Play", "GameOver"), 0);
    EXPECT_EQ(state["GameManager"]["GameIsOver"], true);
    EXPECT_EQ(state["active"]["GameManager.gameWinUI"], true);
    EXPECT_EQ(state["active"]["GameManager.gameOverUI"], false);
}

TEST_F(BattleEnd, WinNeedsBothTheLastRoundAndTheDamageTestEnemyGone) {
    startBattle("Easy");
    game::WaveSpawner::lastRound = true;
    // A win takes a single frame once both flags are up, so three quiet frames show that one flag
    // alone is not enough.
    frames(3);
    EXPECT_EQ(dump()["GameManager"]["GameIsOver"], false);
    // Lowered before the other flag goes up, so that no frame sees both set.
    game::WaveSpawner::lastRound = false;
    game::BattleFlags::dpsDead = true;
    frames(3);
    EXPECT_EQ(dump()["GameManager"]["GameIsOver"], false);
}

TEST_F(BattleEnd, WinWritesTheWaveCountUnconditionallyAndKeepsTheBetterBossDamage) {
    struct Case {
        const char* storedDamage;  // null: the integer 0 created at battle start
        float dps;
        json expectedDamage;
    };
    // The entry's type is compared along with its value: a record above 0 is stored as a float,
    // while a run with zero or negative damage leaves the integer 0 in place.
    const Case cases[] = {
        {nullptr, 1500.0f, floatEntry(1500.0)},
        {"2000", 1500.0f, floatEntry(2000.0)},    // a worse run keeps the record
        {"1000", 1500.25f, floatEntry(1500.25)},  // a better one replaces it
        {nullptr, 0.0f, intEntry(0)},             // no damage: still never won
        {nullptr, -3.0f, intEntry(0)},
        {"1500", 1500.0f, floatEntry(1500.0)},
    };
    int rounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored ") + (c.storedDamage ? c.storedDamage : "int 0") +
                     ", dps " + std::to_string(c.dps));
        if (c.storedDamage != nullptr) {
            run(std::string("set EasyMaxDamageToBoss float ") + c.storedDamage);
        } else {
            // Earlier cases leave a float under this key, so the integer has to be put back by
            // hand.
            run("set EasyMaxDamageToBoss int 0");
        }
        run("set EasyMaxWave int 40");  // higher than this win: overwritten all the same
        // lastRound is still true from the previous pass. The start clears dpsDead, which keeps
        // the new battle from being won in its first frame.
        startBattle("Easy");
        winInWave(11, c.dps);
        ++rounds;
        const json state = dump();
        EXPECT_EQ(stored(state, "EasyMaxDamageToBoss"), c.expectedDamage);
        // Stage 11 means ten waves survived, and 10 replaces the stored 40.
        EXPECT_EQ(stored(state, "EasyMaxWave"), intEntry(10));
        EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(rounds));
    }
}

TEST_F(BattleEnd, LossAndWinInTheSameFrameOnlyLose) {
    startBattle("Easy");
    game::PlayerStats::Stage = 11;
    game::PlayerStats::Lives = 0;
    game::BattleFlags::DPS = 900.0f;
    game::WaveSpawner::lastRound = true;
    game::BattleFlags::dpsDead = true;
    run("set EasyMaxWave int 40");
    // Both end conditions hold when this frame runs, so its order of checks decides: the loss is
    // handled and the win is passed over.
    frames(1);
    const json state = dump();
    EXPECT_EQ(state["active"]["GameManager.gameOverUI"], true);
    EXPECT_EQ(state["active"]["GameManager.gameWinUI"], false);
    EXPECT_EQ(soundCount(state, "PlayBGM", "GameWin"), 0);
    EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(1));
    EXPECT_EQ(stored(state, "EasyMaxWave"), intEntry(40))
        << "the loss rule, not the win's overwrite";
    EXPECT_EQ(stored(state, "EasyMaxDamageToBoss"), intEntry(0));
}

TEST_F(BattleEnd, ABattleEndsOnlyOnce) {
    struct Case {
        bool winFirst;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.winFirst ? "won, then lives run out" : "lost, then the last enemy leaves");
        // The round count is loaded from the store at battle start, so without this the second
        // pass would end at 2.
        run("set EasyRoundsPlayed int 0");
        startBattle("Easy");
        if (c.winFirst) {
            winInWave(11, 100.0f);
            game::PlayerStats::Lives = 0;
        } else {
            loseInWave(5);
            game::WaveSpawner::lastRound = true;
            game::BattleFlags::dpsDead = true;
        }
        // The opposite end condition now holds through thirty frames. A second ending would show
        // up as another round, another sound or the other screen.
        frames(30);
        const json state = dump();
        EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(1));
        EXPECT_EQ(soundCount(state, "Play", "GameOver"), c.winFirst ? 0 : 1);
        EXPECT_EQ(soundCount(state, "PlayBGM", "GameWin"), c.winFirst ? 1 : 0);
        EXPECT_EQ(state["active"]["GameManager.gameOverUI"], !c.winFirst);
        EXPECT_EQ(state["active"]["GameManager.gameWinUI"], c.winFirst);
        // startBattle does not reset this flag, so it is lowered by hand before the next pass.
        game::WaveSpawner::lastRound = false;
    }
}

TEST_F(BattleEnd, ResultScreenButtonsChangeTheScene) {
    struct Case {
        const char* operation;
        int scene;
    };
    const Case cases[] = {
        {"GameManager.Retry", 1}, {"GameManager.MainMenu", 0}, {"GameManager.WinMainMenu", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        startBattle("Easy");
        loseInWave(2);
        // The dump follows the call with no frames command in between, so the new scene number has
        // to show at once.
        run(std::string("call ") + c.operation);
        EXPECT_EQ(dump()["scene"], c.scene);
    }
}

}  // namespace
}  // namespace battle_test
