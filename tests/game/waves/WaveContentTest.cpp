// The enemy and wave content the game ships, and how a broken content file is reported.

#include "game/waves/WaveContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "game/board/BoardLayout.h"
#include "game/combat/HeroData.h"
#include "game/state/GameData.h"
#include "game/waves/WaveRules.h"

namespace game {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// Adds up the straight legs from the spawn point through the checkpoints in order. A spawn at
// (0,0,0) with checkpoints (3,0,0) and (3,0,4) would give 3 + 4 = 7.
float pathLength() {
    const BoardLayout& board = BoardLayout::standard();
    float length = 0.0f;
    engine::Vec3 from = board.spawn;
    for (const engine::Vec3& to : board.checkpoints) {
        length += glm::distance(from, to);
        // The end of this leg is the start of the next; without this step, each distance would be
        // measured from the spawn point.
        from = to;
    }
    return length;
}

TEST(ShippedWaves, ListsHaveTheLengthsOfTheirSchedules) {
    const WaveContent& content = WaveContent::standard();
    // Stricter than the loader, which accepts more than 19 Easy waves; adding one to the shipped
    // file means changing this number too.
    EXPECT_EQ(content.easy.size(), 19u);
    EXPECT_GE(content.hard.size(), 19u);
    EXPECT_EQ(content.hell.size(), 25u);
    EXPECT_EQ(content.inf.size(), 24u);
}

TEST(ShippedWaves, TheScheduleIsReadAsTheFileWritesIt) {
    // Parses the file a second time, independently of WaveContent, so the expected values follow
    // the file when it is rebalanced. Reading them as float applies the same rounding that the
    // content's fields have, which lets the checks compare exactly.
    std::ifstream in(dataPath("waves.json"));
    const json file = json::parse(in);
    const WaveContent& content = WaveContent::standard();
    EXPECT_EQ(content.timeBetweenWaves, file["timeBetweenWaves"].get<float>());
    EXPECT_EQ(content.firstCountdown, file["firstCountdown"].get<float>());
    EXPECT_EQ(content.enemySpawnCount, file["enemySpawnCount"].get<int>());
    EXPECT_EQ(content.easy.front().startHealth, file["Easy"][0]["startHealth"].get<float>());
}

TEST(ShippedWaves, EveryEnemyCrossesThePathInTwentyFiveToFortySeconds) {
    const float length = pathLength();
    const WaveContent& content = WaveContent::standard();
    for (const auto* list : {&content.easy, &content.hard, &content.hell, &content.inf}) {
        for (const EnemyDesign& design : *list) {
            // The limits on time are limits on speed: for a path of length 100, the speed has to
            // lie between 100 / 40 = 2.5 and 100 / 25 = 4. Changing the board's checkpoints can
            // therefore make this test fail without any change to an enemy.
            const float seconds = length / design.speed;
            EXPECT_GE(seconds, 25.0f) << design.id;
            EXPECT_LE(seconds, 40.0f) << design.id;
        }
    }
}

TEST(ShippedWaves, DamageTestEnemyIsFarBeyondAnyBoss) {
    const WaveContent& content = WaveContent::standard();
    // Starts at the largest float so that the first hero always replaces it.
    float weakestHit = std::numeric_limits<float>::max();
    for (const auto& tier : HeroCatalogue::load(dataPath("heroes.json")).tiers) {
        for (const HeroEntry& hero : tier) {
            weakestHit = std::min(weakestHit, hero.normalDamage);
        }
    }
    for (const auto* list : {&content.easy, &content.hard, &content.hell}) {
        const EnemyDesign& last = list->back();
        // The checks below make sense only for a damage-test enemy, so a list that ends with
        // anything else stops the test.
        ASSERT_TRUE(last.DPSUnit);
        float strongestBoss = 0.0f;
        // The loop runs over the last enemy too. If that one were flagged as a boss, it would have
        // to have 50 times its own health, so the check below also demands that it is not.
        for (const EnemyDesign& design : *list) {
            if (design.isBoss) {
                strongestBoss = std::max(strongestBoss, design.startHealth);
            }
        }
        EXPECT_GE(last.startHealth, 50.0f * strongestBoss);
        // The record is start health minus health: the weakest hero's hit must still count
        // exactly in a float of that size.
        const float afterOneHit = last.startHealth - weakestHit;
        // A float has 24 significant bits, so from 16,777,216 upwards neighbouring values are 2
        // apart: 16,777,218 minus 1 cannot be stored and would round to an even number. The same
        // subtraction in double, with 53 bits, serves as the reference.
        EXPECT_EQ(static_cast<double>(afterOneHit),
                  static_cast<double>(last.startHealth) - static_cast<double>(weakestHit))
            << "a " << weakestHit << "-damage hit no longer counts exactly at " << last.startHealth;
    }
}

// Easy's ordinary waves grow, and a boss is more than a few of the ordinary enemies around it but
// less than the whole wave it stands in for.
TEST(ShippedWaves, EasyBossesStandBetweenAFewEnemiesAndAWholeWave) {
    const std::vector<EnemyDesign>& easy = WaveContent::standard().easy;
    // Holds the health of the last ordinary wave and is left alone by bosses, so the growth check
    // compares ordinary waves across a boss between them. Starting at 0 makes the first wave need
    // health above 0.
    float previousOrdinary = 0.0f;
    // Leaves out the last wave, the damage test, which is neither ordinary nor a boss to be
    // balanced. It also keeps easy[i + 1] inside the list.
    for (size_t i = 0; i + 1 < easy.size(); ++i) {
        if (!easy[i].isBoss) {
            EXPECT_GT(easy[i].startHealth, previousOrdinary) << "wave " << i + 1;
            previousOrdinary = easy[i].startHealth;
            continue;
        }
        // Reading easy[i - 1] needs a boss never to be the first wave; the loader ensures this by
        // rejecting a boss on wave 1.
        const float around = (easy[i - 1].startHealth + easy[i + 1].startHealth) / 2.0f;
        // Normally the boss is measured against the mean of its neighbours: with 100 before and
        // 140 after, a boss of 600 gives 600 / 120 = 5. When the next wave is a boss or the damage
        // test, its health would distort the mean, so only the wave before counts.
        const float ratio =
            easy[i].startHealth /
            (easy[i + 1].isBoss || easy[i + 1].DPSUnit ? easy[i - 1].startHealth : around);
        EXPECT_GE(ratio, 2.0f) << "wave " << i + 1;
        // An ordinary wave has enemySpawnCount enemies, so a ratio equal to that count means the
        // boss has as much health as the whole wave.
        EXPECT_LE(ratio, static_cast<float>(WaveContent::standard().enemySpawnCount))
            << "wave " << i + 1;
    }
}

TEST(ShippedWaves, EnemiesHaveBothNamesAndAPicture) {
    const WaveContent& content = WaveContent::standard();
    for (const auto* list : {&content.easy, &content.hard, &content.hell, &content.inf}) {
        // Goes through the waves and not through enemies.json, so an enemy kind that no wave uses
        // is not checked here.
        for (const EnemyDesign& design : *list) {
            EXPECT_FALSE(design.name.empty());
            EXPECT_FALSE(design.nameKR.empty());
            EXPECT_FALSE(design.image.empty());
        }
    }
}

TEST(ShippedWaves, HardPlaysItsOwnListAndEveryOtherDifficultyEasys) {
    const WaveContent& content = WaveContent::standard();
    // Compares addresses, not contents: finiteList must hand out the content's own list, and two
    // lists with equal values could not be confused.
    EXPECT_EQ(&content.finiteList("Hard"), &content.hard);
    EXPECT_EQ(&content.finiteList("Easy"), &content.easy);
    EXPECT_GT(content.hard[0].startHealth, content.easy[0].startHealth);
}

// Easy pays more diamonds a wave, so its enemies are never stronger than Hard's at the same wave.
TEST(ShippedWaves, NoEasyEnemyHasMoreHealthThanHardsAtTheSameWave) {
    const WaveContent& content = WaveContent::standard();
    // Guards the indexing below, which reads hard at each index of easy.
    ASSERT_LE(content.easy.size(), content.hard.size());
    for (size_t i = 0; i < content.easy.size(); ++i) {
        EXPECT_LE(content.easy[i].startHealth, content.hard[i].startHealth) << "wave " << i + 1;
    }
}

// Writes the shipped content with one change and loads it.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's files.
        dir_ =
            std::filesystem::temp_directory_path() / ("tdgame-waves-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Both documents are read afresh for each test, so a change made in one test does not
        // reach the next.
        enemies_ = read(dataPath("enemies.json"));
        waves_ = read(dataPath("waves.json"));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static json read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return json::parse(in);
    }
    std::filesystem::path write(const char* name, const json& data) {
        // The name matters beyond finding the file: the tests expect it in the error text, so
        // callers use the names of the shipped files.
        const auto file = dir_ / name;
        std::ofstream(file) << data.dump(1);
        return file;
    }
    // The error that loading gives, or "" when it loads.
    std::string loadError() {
        // Turns only a runtime_error into text. Any other exception type leaves this function and
        // fails the test, so a loader that lets a foreign exception through is noticed.
        try {
            WaveContent::load(write("enemies.json", enemies_), write("waves.json", waves_));
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
    // Returns a reference into enemies_, so a change made through it becomes part of what the next
    // write puts on disk. An unknown id is a mistake in the test itself, hence a logic_error
    // instead of an empty entry.
    json& kind(const char* id) {
        for (json& entry : enemies_["enemies"]) {
            if (entry["id"] == id) {
                return entry;
            }
        }
        throw std::logic_error(std::string("no enemy ") + id);
    }

    std::filesystem::path dir_;
    // These in-memory copies are what tests change; a change reaches the loader only when write
    // puts it into dir_.
    json enemies_;
    json waves_;
};

// The control for the fault cases: the shipped files load after being parsed and written out
// again, so an error in the next test comes from the change it made.
TEST_F(BrokenContent, ShippedContentLoads) {
    EXPECT_EQ(loadError(), "");
}

TEST_F(BrokenContent, FaultsAreNamedWithTheirFile) {
    struct Case {
        const char* what;
        // Receives both documents, though each case alters just one of them, the one named in the
        // file field.
        std::function<void(json& enemies, json& waves)> breakIt;
        const char* file;
        const char* message;
    };
    // List indices here count from 0 while entries and waves in messages count from 1, so index 2
    // is "entry 3" and index 18 is "wave 19". Inf templates are the exception: index 21 is
    // reported as template 21. Erasing Easy's first wave also moves each later wave up by one, yet
    // the length has to be the fault reported. 1e39 and 5e38 are valid doubles in JSON but exceed
    // the largest float, about 3.4e38.
    const Case cases[] = {
        {"Easy one wave short", [](json&, json& w) { w["Easy"].erase(w["Easy"].begin()); },
         "waves.json", "Easy has 18 waves, it needs at least 19"},
        {"Hell one wave short", [](json&, json& w) { w["Hell"].erase(w["Hell"].begin()); },
         "waves.json", "Hell has 24 waves, it needs at least 25"},
        {"Inf one template short", [](json&, json& w) { w["Inf"].erase(w["Inf"].end() - 1); },
         "waves.json", "Inf has 23 templates, it needs exactly 24"},
        {"no Hard list", [](json&, json& w) { w.erase("Hard"); }, "waves.json",
         "\"Hard\" is missing"},
        {"unknown enemy", [](json&, json& w) { w["Easy"][2]["enemy"] = "dragonfly"; }, "waves.json",
         "Easy entry 3: \"enemy\" names an unknown enemy \"dragonfly\""},
        {"last wave not the damage test", [](json&, json& w) { w["Easy"][18]["enemy"] = "slime"; },
         "waves.json",
         "Easy wave 19 (\"slime\") is the last wave and must be the damage-test enemy"},
        {"damage test before the end", [](json&, json& w) { w["Hard"][3]["enemy"] = "admin"; },
         "waves.json", "Hard wave 4 (\"admin\") is the damage-test enemy but not the last wave"},
        {"ordinary enemy on a boss wave", [](json&, json& w) { w["Hell"][19]["enemy"] = "orc"; },
         "waves.json", "Hell wave 20 (\"orc\") is a boss wave but its enemy is not a boss"},
        {"boss on an ordinary wave", [](json&, json& w) { w["Easy"][0]["enemy"] = "ogre"; },
         "waves.json", "Easy wave 1 (\"ogre\") is an ordinary wave but its enemy is a boss"},
        {"endless alternative not a boss", [](json&, json& w) { w["Inf"][21]["enemy"] = "slime"; },
         "waves.json",
         "Inf template 21 (\"slime\") sits on a boss position but its enemy is not a boss"},
        {"negative health override", [](json&, json& w) { w["Easy"][1]["startHealth"] = -5; },
         "waves.json", "Easy entry 2: \"startHealth\" must be a number above 0"},
        {"one tutorial enemy", [](json&, json& w) { w["tutorial"].erase(w["tutorial"].begin()); },
         "waves.json", "\"tutorial\" lists 1 enemies; it needs 2"},
        {"a boss in the tutorial", [](json&, json& w) { w["tutorial"][1]["enemy"] = "ogre"; },
         "waves.json", "tutorial entry 2 (\"ogre\") must be neither a boss nor the damage-test"},
        {"no countdown", [](json&, json& w) { w.erase("timeBetweenWaves"); }, "waves.json",
         "\"timeBetweenWaves\" is missing"},
        {"no enemies in a wave", [](json&, json& w) { w["enemySpawnCount"] = 0; }, "waves.json",
         "\"enemySpawnCount\" must be a whole number from 1 to 1000"},
        {"zero speed", [](json& e, json&) { e["enemies"][0]["speed"] = 0; }, "enemies.json",
         "enemy \"slime\": \"speed\" must be a number above 0"},
        {"speed beyond the float range", [](json& e, json&) { e["enemies"][0]["speed"] = 1e39; },
         "enemies.json", "enemy \"slime\": \"speed\" must be a number above 0, at most 3.4e38"},
        {"health beyond the float range",
         [](json&, json& w) { w["Easy"][1]["startHealth"] = 5e38; }, "waves.json",
         "Easy entry 2: \"startHealth\" must be a number above 0, at most 3.4e38"},
        {"unknown mesh", [](json& e, json&) { e["enemies"][1]["look"]["mesh"] = "teapot"; },
         "enemies.json", "unknown mesh \"teapot\""},
        {"colour out of range",
         [](json& e, json&) {
             // The braces make a JSON array of three numbers, of which only the first is above
             // 255.
             e["enemies"][0]["look"]["color"] = {300, 0, 0};
         },
         "enemies.json", "channels must be whole numbers from 0 to 255"},
        {"no Korean name", [](json& e, json&) { e["enemies"][0].erase("nameKR"); }, "enemies.json",
         "enemy \"slime\": \"nameKR\" is missing"},
        {"listed twice", [](json& e, json&) { e["enemies"].push_back(e["enemies"][0]); },
         "enemies.json", "enemy \"slime\" is listed twice"},
        {"named like a quest boss",
         [](json& e, json&) { e["enemies"][0]["name"] = "HardBossQuest"; }, "enemies.json",
         "belongs to a quest boss"},
        {"boss flag not a flag", [](json& e, json&) { e["enemies"][0]["isBoss"] = "yes"; },
         "enemies.json", "\"isBoss\" must be true or false"},
    };
    // Untouched copies for the loop to restore from, because breakIt changes the fixture's own
    // documents. Without the reset, the faults would pile up and a later case could report an
    // earlier one's error.
    const json enemies = enemies_;
    const json waves = waves_;
    for (const Case& c : cases) {
        enemies_ = enemies;
        waves_ = waves;
        c.breakIt(enemies_, waves_);
        const std::string error = loadError();
        // If a broken file loads after all, the error is empty and both checks fail, naming the
        // case through c.what.
        EXPECT_THAT(error, HasSubstr(c.file)) << c.what;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.what;
    }
}

TEST_F(BrokenContent, UnreadableFilesAreNamed) {
    std::ofstream(dir_ / "waves.json") << "{ \"Easy\": [";
    try {
        // The enemies file is valid here, so the error can only come from the cut-off waves file.
        WaveContent::load(write("enemies.json", enemies_), dir_ / "waves.json");
        FAIL() << "a cut-off file loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("waves.json: not valid JSON"));
    }
    try {
        // waves.json is still the cut-off file from above, so both arguments are faulty. The
        // expected message shows that the enemies file is the one reported first.
        WaveContent::load(dir_ / "missing.json", dir_ / "waves.json");
        FAIL() << "a missing file loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("missing.json: cannot be read"));
    }
    std::filesystem::create_directory(dir_ / "folder.json");
    try {
        // A directory exists and so is no missing file; it needs its own message instead of one
        // about bad JSON.
        WaveContent::load(dir_ / "folder.json", dir_ / "waves.json");
        FAIL() << "a directory loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("folder.json: cannot be read: it is a directory"));
    }
    // A number beyond every type is a fault of the file like any other.
    std::ofstream(dir_ / "huge.json") << "{\"timeBetweenWaves\": 1e400}";
    // 1e400 is beyond even a double, whose limit is about 1.8e308, so parsing itself fails.
    // nlohmann reports this with a different exception type than a syntax error, and the loader
    // has to turn both into the same message. The 1e39 case above parses and is refused later, by
    // the range check.
    try {
        WaveContent::load(write("enemies.json", enemies_), dir_ / "huge.json");
        FAIL() << "a number beyond every type loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("huge.json: not valid JSON"));
    }
}

TEST_F(BrokenContent, WaveOverridesReplaceTheKindsValues) {
    // 2.75 has an exact binary form, so the comparison below can be exact. The change is made in
    // the wave entry, not in the enemy kind it refers to.
    waves_["Easy"][0]["speed"] = 2.75;
    waves_["Easy"][0]["startHealth"] = 77;
    const WaveContent content =
        WaveContent::load(write("enemies.json", enemies_), write("waves.json", waves_));
    EXPECT_EQ(content.easy[0].speed, 2.75f);
    EXPECT_EQ(content.easy[0].startHealth, 77.0f);
    // The wave gives no name of its own, so the name still comes from the kind. This needs Easy's
    // first wave to be a slime.
    EXPECT_EQ(content.easy[0].name, kind("slime")["name"].get<std::string>());
}

}  // namespace
}  // namespace game
