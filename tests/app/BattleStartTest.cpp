// The start of a battle: counters, record keys, stored settings, the black cover and the detour
// to the tutorial.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "BattleSession.h"
#include "game/battle/DataManager.h"
#include "game/battle/GameManager.h"
#include "game/state/BattleFlags.h"
#include "game/title/Localization.h"

namespace battle_test {
namespace {

// Checks what loading the battle scene and running its first frame leave in the store, the static
// game state, the labels and the log. Most tests put values in the store, call startBattle and
// compare a dump. Tests that need the moment between load and first frame, a missing TutorialDone
// or the start's own log issue the driver lines themselves, because startBattle sets that key and
// clears the journal. The parameterised fixtures below cover the record keys and the stored
// settings in the same way. One session serves a whole test, so later battles in it see what
// earlier ones stored.
class BattleStart : public BattleSession {};

TEST_F(BattleStart, FirstBattleStoresFirstTimeOneAndEveryLaterBattleZero) {
    startBattle("Easy");
    EXPECT_EQ(stored(dump(), "firstTime"), intEntry(1));
    for (int battle = 2; battle <= 3; ++battle) {
        // A bare load is enough here: TutorialDone and Difficulty are still in the store from the
        // first battle.
        run("load 1");
        frames(1);
        EXPECT_EQ(stored(dump(), "firstTime"), intEntry(0)) << "battle " << battle;
    }
}

TEST_F(BattleStart, CountersByDifficulty) {
    struct Case {
        const char* difficulty;
        int lives;
        int diamonds;
    };
    // One battle after the other in one session: nothing of the previous battle may stick.
    const Case cases[] = {
        {"Inf", 20, 2}, {"Easy", 10, 3}, {"Hard", 10, 2},
        {"Inf", 20, 2}, {"Hell", 10, 2}, {"Xyz", 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        startBattle(c.difficulty);
        const json stats = dump()["PlayerStats"];
        EXPECT_EQ(stats["Lives"], c.lives);
        EXPECT_EQ(stats["Diamond"], c.diamonds);
        EXPECT_EQ(stats["Money"], 200);
        EXPECT_EQ(stats["Stage"], 0);
        EXPECT_EQ(stats["difficulty"], c.difficulty);
        // Played out for a few frames, the counters display shows the same.
        frames(2);
        // A second dump, taken after more frames, because the labels are compared with the
        // counters as displayed and not with the values behind them.
        const json texts = dump()["texts"];
        EXPECT_EQ(texts["InGameUI.Lives"], std::to_string(c.lives));
        EXPECT_EQ(texts["InGameUI.Diamond"], std::to_string(c.diamonds));
        EXPECT_EQ(texts["InGameUI.Money"], "200G");
        EXPECT_EQ(texts["InGameUI.Waves"], "0");
    }
}

struct RecordKeyCase {
    // Without a value startBattle leaves "Difficulty" unset, which differs from storing an unknown
    // name such as "Xyz".
    std::optional<std::string> difficulty;
    std::string prefix;
    std::string name;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Failure output then shows the case name instead of raw bytes.
void PrintTo(const RecordKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordKeysAtStart : public BattleSession,
                          public ::testing::WithParamInterface<RecordKeyCase> {};

TEST_P(RecordKeysAtStart, AreComposedFromTheStoredDifficultyAndCreatedAsZero) {
    const RecordKeyCase& c = GetParam();
    startBattle(c.difficulty);
    const json state = dump();
    const std::string rounds = c.prefix + "RoundsPlayed";
    const std::string wave = c.prefix + "MaxWave";
    const std::string damage = c.prefix + "MaxDamageToBoss";
    EXPECT_EQ(state["GameManager"]["RoundsPlayed"], rounds);
    EXPECT_EQ(state["GameManager"]["MaxWave"], wave);
    EXPECT_EQ(state["GameManager"]["MaxDamageToBoss"], damage);
    // Read from the live component, which composes the same three keys as GameManager; both have
    // to agree or they would use different records.
    const game::DataManager& data = component<game::DataManager>();
    EXPECT_EQ(data.RoundsPlayed, rounds);
    EXPECT_EQ(data.MaxWave, wave);
    EXPECT_EQ(data.MaxDamageToBoss, damage);
    EXPECT_EQ(game::BattleFlags::Difficulty, c.difficulty.value_or(""));
    EXPECT_EQ(state["PlayerStats"]["rounds"], 0);
    // All three are created as the integer 0, and no other record key appears.
    EXPECT_EQ(stored(state, rounds), intEntry(0));
    EXPECT_EQ(stored(state, wave), intEntry(0));
    EXPECT_EQ(stored(state, damage), intEntry(0));
    // Counts each stored key that ends in a record suffix, whatever stands before it, so a record
    // created under a second prefix is noticed.
    int recordKeys = 0;
    for (const auto& [key, value] : state["store"].items()) {
        for (const char* suffix : {"RoundsPlayed", "MaxWave", "MaxDamageToBoss"}) {
            const std::string tail(suffix);
            // The length test comes first because the sizes are unsigned and a shorter key would
            // wrap around. For "EasyMaxWave", 11 - 7 = 4: the tail matches from position 4 and the
            // first four characters are the prefix.
            if (key.size() >= tail.size() &&
                key.compare(key.size() - tail.size(), tail.size(), tail) == 0) {
                ++recordKeys;
                EXPECT_EQ(key.substr(0, key.size() - tail.size()), c.prefix) << key;
            }
        }
    }
    EXPECT_EQ(recordKeys, 3);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RecordKeysAtStart,
                         ::testing::Values(RecordKeyCase{"Easy", "Easy", "Easy"},
                                           RecordKeyCase{"Inf", "Inf", "Inf"},
                                           RecordKeyCase{"Xyz", "Xyz", "UnknownXyz"},
                                           RecordKeyCase{std::nullopt, "", "NoDifficulty"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattleStart, KeepsStoredRecordsAndLoadsTheRoundsPlayed) {
    run("set HardRoundsPlayed int 5");
    run("set HardMaxWave int 17");
    run("set HardMaxDamageToBoss float 1250.5");
    startBattle("Hard");
    const json state = dump();
    // Starting a battle loads the count without adding to it; the round is counted when the battle
    // ends.
    EXPECT_EQ(state["PlayerStats"]["rounds"], 5);
    EXPECT_EQ(stored(state, "HardRoundsPlayed"), intEntry(5));
    EXPECT_EQ(stored(state, "HardMaxWave"), intEntry(17));
    EXPECT_EQ(stored(state, "HardMaxDamageToBoss"), floatEntry(1250.5));
}

TEST_F(BattleStart, NeverWonBossRecordIsTheIntegerZeroAndReadsAsFloatZero) {
    startBattle("Easy");
    EXPECT_EQ(stored(dump(), "EasyMaxDamageToBoss"), intEntry(0));
    // A float read of the integer entry has to work, because the entry changes type from int to
    // float with the first win that did damage.
    EXPECT_EQ(store().getFloat("EasyMaxDamageToBoss"), 0.0f);
}

TEST_F(BattleStart, WithoutTutorialDoneTheTutorialSceneFollowsTheFirstFrame) {
    // startBattle cannot be used here, as it would store TutorialDone and so prevent the detour.
    run("set Difficulty string Easy");
    run("load 1");
    EXPECT_EQ(dump()["scene"], 1) << "the battle scene is built first";
    frames(1);
    const json state = dump();
    EXPECT_EQ(state["scene"], 2);
    // The rest of the battle's first frame still ran.
    EXPECT_EQ(stored(state, "firstTime"), intEntry(1));
    EXPECT_EQ(stored(state, "Speed"), floatEntry(1.0));
    EXPECT_EQ(stored(state, "skipAnimation"), intEntry(0));
    // The detour itself does not mark the tutorial as done.
    EXPECT_FALSE(state["store"].contains("TutorialDone"));
}

struct SettingsCase {
    const char* storedSpeed;  // null: not stored
    const char* storedSkip;   // null: not stored
    // Expected both as the engine's time scale and as GameManager's speed, which have to match
    // after the start.
    double timeScale;
    const char* speedLabel;
    bool skip;
    const char* name;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class SpeedAndSkipAtStart : public BattleSession,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SpeedAndSkipAtStart, ComeFromTheStoreOrAreStoredAsDefaults) {
    const SettingsCase& c = GetParam();
    if (c.storedSpeed != nullptr) {
        run(std::string("set Speed float ") + c.storedSpeed);
    }
    if (c.storedSkip != nullptr) {
        run(std::string("set skipAnimation int ") + c.storedSkip);
    }
    startBattle("Easy");
    const json state = dump();
    EXPECT_EQ(state["timeScale"], c.timeScale);
    EXPECT_EQ(state["GameManager"]["speed"], c.timeScale);
    EXPECT_EQ(state["texts"]["GameManager.speedText2"], c.speedLabel);
    EXPECT_EQ(state["GameManager"]["skipSlotMachine"], c.skip);
    // The speed is written back as a float even when nothing was stored, in which case it is 1.0.
    EXPECT_EQ(stored(state, "Speed"), floatEntry(c.storedSpeed ? std::stod(c.storedSpeed) : 1.0));
    // 0 and 1 are kept; anything else is put back to 0.
    EXPECT_EQ(stored(state, "skipAnimation"), intEntry(c.skip ? 1 : 0));
    if (c.storedSpeed == nullptr) {
        // No language is stored in this test, so the label comes out in Korean, the default.
        EXPECT_EQ(state["texts"]["GameManager.speedText"], translated("krKR", "gameSpeed1"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, SpeedAndSkipAtStart,
    ::testing::Values(SettingsCase{nullptr, nullptr, 1.0, "1.0X", false, "NothingStored"},
                      SettingsCase{"2", "1", 2.0, "2.0X", true, "DoubleSpeedSkip"},
                      SettingsCase{"1", "0", 1.0, "1.0X", false, "NormalSpeedNoSkip"},
                      // Only exactly 1 means skip; 7 is replaced by 0.
                      SettingsCase{"2", "7", 2.0, "2.0X", false, "SkipSevenIsNoSkip"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleStart, BlackCoverLiftsAfterTwoPointOneSecondsOfGameTime) {
    for (const char* speed : {"1", "2"}) {
        SCOPED_TRACE(speed);
        run(std::string("set Speed float ") + speed);
        startBattle("Easy");  // the fade-in starts in the first frame
        // Fetched again in each pass, since loading the battle builds its scene, and with it the
        // GameManager, anew.
        const auto& manager = component<game::GameManager>();
        // 2.1 s at 60 frames per second are 126 frames. At double speed each frame counts for
        // twice the game time, so 63 are enough. The count begins after the frame that startBattle
        // runs.
        const int expected = std::string(speed) == "1" ? 126 : 63;
        EXPECT_EQ(framesUntil([&] { return !manager.blackScreen->activeSelf(); }, 400), expected);
    }
}

TEST_F(BattleStart, StartsWithoutAnErrorInAnyDifficulty) {
    for (const char* difficulty : {"Easy", "Hard", "Hell", "Inf", "Xyz"}) {
        // The lines of startBattle are spelled out because it ends by clearing the journal, which
        // would drop the very log entries this test looks for.
        run("set TutorialDone int 1");
        run(std::string("set Difficulty string ") + difficulty);
        run("load 1");
        frames(2);
        EXPECT_EQ(dump()["log"], json::array()) << difficulty;
    }
}

TEST_F(BattleStart, ClassWideFlagsAreClearedAtEveryStart) {
    // These flags are static and survive a scene load, so they are raised before the start to
    // prove that the start lowers them.
    game::BattleFlags::GameIsOver = true;
    game::BattleFlags::boxIsOpen = true;
    game::BattleFlags::dpsDead = true;
    startBattle("Easy");
    const json state = dump()["GameManager"];
    EXPECT_EQ(state["GameIsOver"], false);
    EXPECT_EQ(state["boxIsOpen"], false);
    EXPECT_EQ(state["dpsDead"], false);
    EXPECT_EQ(state["paused"], false);
}

}  // namespace
}  // namespace battle_test
