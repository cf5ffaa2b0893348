// The game-over and win screens: what they show and when each part appears.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/ResultScreens.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/waves/WaveSpawner.h"

namespace battle_test {
namespace {

// One timed part of a screen. The name is the key in the map of sightings and the label in failure
// messages, so it must be unique within a list.
struct Part {
    const char* name;
    engine::Ref<engine::Object> object;
    double seconds;  // after the screen is shown
};

class ResultScreens : public BattleSession {
protected:
    // Runs frame by frame from the frame that showed the screen, noting when each part appears.
    std::map<std::string, int> appearanceFrames(const std::vector<Part>& parts, int frameCount) {
        // A part not seen within frameCount frames has no entry, which lets the caller tell "never
        // shown" from "shown late". A part that hides and shows again keeps its first frame.
        std::map<std::string, int> seen;
        // Counting starts at 1 because a frame is run before the parts are looked at; frame 0 is
        // the one that lose() or win() has already run.
        for (int n = 1; n <= frameCount; ++n) {
            frames(1);
            for (const Part& part : parts) {
                if (part.object->activeSelf() && !seen.contains(part.name)) {
                    seen[part.name] = n;
                }
            }
        }
        return seen;
    }
    // Call this straight after lose() or win(): a frame run in between would make each part look
    // one frame early. frameCount has to reach past the latest part. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void expectTimeline(const std::vector<Part>& parts, int frameCount) {
        for (const Part& part : parts) {
            ASSERT_FALSE(part.object->activeSelf()) << part.name << " is shown at once";
        }
        const std::map<std::string, int> seen = appearanceFrames(parts, frameCount);
        for (const Part& part : parts) {
            ASSERT_TRUE(seen.contains(part.name)) << part.name << " never shown";
            // The match is exact to the frame: a part due at 6.5 s must first be active on frame
            // 6.5 * kFramesPerSecond, with a fraction cut off.
            EXPECT_EQ(seen.at(part.name), static_cast<int>(part.seconds * kFramesPerSecond))
                << part.name << " should appear " << part.seconds << " s after the screen";
        }
    }
    // Ends the battle by running out of lives during the given stage. The screen counts the stages
    // before it as survived, so lose(5) gives 4 waves. The single frame lets the game notice and
    // show the screen.
    void lose(int stage) {
        game::PlayerStats::Stage = stage;
        game::PlayerStats::Lives = 0;
        frames(1);
    }
    // Sets the state of a beaten boss in the last round, with damage as the figure to show, then
    // runs the one frame in which the win screen comes up.
    void win(float damage) {
        game::PlayerStats::Stage = 11;
        game::BattleFlags::DPS = damage;
        game::WaveSpawner::lastRound = true;
        game::BattleFlags::dpsDead = true;
        frames(1);
    }
};

TEST_F(ResultScreens, GameOverRevealsItsPartsOneAfterAnother) {
    startBattle("Easy");
    dump();
    lose(4);
    const game::GameOverUI& over = component<game::GameOverUI>();
    expectTimeline({{"Wave", over.Wave, 1.0},
                    {"WaveText", over.WaveText, 2.0},
                    {"Overall", over.Overall, 3.0},
                    {"OverallDesc", over.OverallDesc, 6.5},
                    {"RetryButton", over.RetryButton, 7.0},
                    {"MenuButton", over.MenuButton, 7.5}},
                   9 * kFramesPerSecond);
    const json state = dump();
    // Six parts appear but four Dings are expected, so not every reveal has its own.
    EXPECT_EQ(soundCount(state, "Play", "Ding"), 4);
    EXPECT_EQ(soundCount(state, "Play", "Suspense"), 1);
}

TEST_F(ResultScreens, GameOverRunsAtNormalSpeedAfterAPausedOrFastBattle) {
    for (const char* before : {"GameManager.Speed2", "GameManager.Pause"}) {
        SCOPED_TRACE(before);
        startBattle("Easy");
        run(std::string("call ") + before);
        lose(2);
        const game::GameOverUI& over = component<game::GameOverUI>();
        // A fast speed carried over from the battle would bring the button before 7 s, and a pause
        // carried over would keep it hidden up to the 1000 frame limit.
        EXPECT_EQ(framesUntil([&] { return over.RetryButton->activeSelf(); }, 1000),
                  7 * kFramesPerSecond);
    }
}

TEST_F(ResultScreens, GameOverShowsTheWavesSurvivedAndAVerdict) {
    startBattle("Easy");
    // The description as it stands before any loss. From 9 waves on the screen is expected to
    // leave it as it is, so it serves as the verdict for 9 and 25.
    const std::string built = dump()["texts"]["GameOverUI.overallDescription"];
    struct Case {
        int survived;
        std::string verdict;
    };
    // The values sit on the edges of the bands: 0 to 2, 3 to 4, 5 to 6, 7 to 8, and 9 upwards. The
    // same verdicts are expected in both languages.
    const Case cases[] = {
        {0, "Poor fellar you outta luck!"},
        {2, "Poor fellar you outta luck!"},
        {3, "You can do better than this! Hopefully"},
        {4, "You can do better than this! Hopefully"},
        {5, "Not bad but you are still far from lucky"},
        {6, "Not bad but you are still far from lucky"},
        {7, "Still a long way to go!"},
        {8, "Still a long way to go!"},
        {9, built},
        {25, built},
    };
    for (const char* language : {"krKR", "enEN"}) {
        run(std::string("set Language string ") + language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + std::to_string(c.survived) +
                         " waves survived");
            startBattle("Easy");
            lose(c.survived + 1);
            // Read one frame after the loss, while the timed parts are still hidden, so the texts
            // must be filled in as the screen is shown and not as each part appears.
            const json texts = dump()["texts"];
            EXPECT_EQ(texts["GameOverUI.waveNumber"], std::to_string(c.survived));
            EXPECT_EQ(texts["GameOverUI.overallDescription"], c.verdict);
        }
    }
}

TEST_F(ResultScreens, GameOverSoundEffectIsADing) {
    startBattle("Easy");
    lose(2);
    // Taken for its effect, not its result: the count below should hold only the Ding of the
    // direct call.
    dump();
    run("call GameOverUI.PlaySoundEffect");
    EXPECT_EQ(soundCount(dump(), "Play", "Ding"), 1);
}

TEST_F(ResultScreens, WinRevealsItsPartsOneAfterAnother) {
    startBattle("Hard");
    win(4321.0f);
    const game::GameWinUI& screen = component<game::GameWinUI>();
    // Overall is not in this list because expectTimeline requires each part to be hidden at first.
    expectTimeline({{"OverallDesc", screen.OverallDesc, 1.0},
                    {"DPS", screen.DPS, 11.0},
                    {"DPSValue", screen.DPSValue, 12.0},
                    {"MenuButton", screen.MenuButton, 13.0}},
                   15 * kFramesPerSecond);
    EXPECT_TRUE(screen.Overall->activeSelf()) << "the overall label is there from the start";
}

TEST_F(ResultScreens, WinShowsTheBossDamageAsAWholeNumberGroupedByThousands) {
    struct Case {
        float damage;
        const char* shown;
    };
    // Covers two separators, one, and none. 1500.5 is exact in a float and must round up to 1,501;
    // cutting off the fraction or rounding halves to even would give 1,500.
    const Case cases[] = {
        {11040000.0f, "11,040,000"}, {750000.0f, "750,000"}, {1500.5f, "1,501"}, {0.0f, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        startBattle("Easy");
        win(c.damage);
        const game::GameWinUI& screen = component<game::GameWinUI>();
        EXPECT_EQ(screen.DPSValue->getComponent<engine::Text>()->text(), c.shown);
    }
}

// Each result screen names the battle's difficulty and sets its figure against the best of that
// difficulty stored before the battle, in the language of the battle.
TEST_F(ResultScreens, TheFiguresStandAgainstTheBestOfTheirDifficulty) {
    struct Case {
        // Also the prefix of the stored keys: "Hell" gives HellMaxWave and HellMaxDamageToBoss.
        const char* difficulty;
        const char* language;
        bool won;
        int bestWave;
        float bestDamage;
        const char* heading;
        const char* best;
    };
    // A lost case survives 4 waves, short of a best of 7 but above 2 or 0. A won case deals
    // 11,040,000, short of 20,000,000 but above 1000.
    const Case cases[] = {
        {"Easy", "enEN", false, 7, 0.0f, "EASY", "BEST: 7"},
        {"Hell", "enEN", false, 2, 0.0f, "HELL", "\u2605 NEW RECORD! \u2605"},
        {"Hard", "enEN", true, 19, 20000000.0f, "HARD", "BEST: 20,000,000"},
        {"Hard", "enEN", true, 19, 1000.0f, "HARD", "\u2605 NEW RECORD! \u2605"},
        {"Easy", "krKR", false, 7, 0.0f, "\uC774\uC9C0", "\uCD5C\uACE0 \uAE30\uB85D: 7"},
        {"Inf", "krKR", false, 0, 0.0f, "\uBB34\uD55C \uBAA8\uB4DC",
         "\u2605 \uC2E0\uAE30\uB85D! \u2605"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.difficulty << (c.won ? " won " : " lost ") << c.language);
        run(std::string("set Language string ") + c.language);
        // Both bests are written for every case, though a loss is set against the wave and a win
        // against the damage, so a record made by an earlier case cannot carry over.
        run(std::string("set ") + c.difficulty + "MaxWave int " + std::to_string(c.bestWave));
        run(std::string("set ") + c.difficulty + "MaxDamageToBoss float " +
            std::to_string(c.bestDamage));
        startBattle(c.difficulty);
        std::string heading;
        std::string best;
        if (c.won) {
            win(11040000.0f);
            const game::GameWinUI& screen = component<game::GameWinUI>();
            heading = screen.difficultyName->text();
            best = screen.best->text();
        } else {
            lose(5);
            const game::GameOverUI& screen = component<game::GameOverUI>();
            heading = screen.difficultyName->text();
            best = screen.best->text();
        }
        EXPECT_EQ(heading, c.heading);
        EXPECT_EQ(best, c.best);
    }
}

// The record the win screen shows is the one the statistics show, written the same way.
TEST_F(ResultScreens, TheWinsRecordReadsTheSameInTheStatistics) {
    run("set Language string enEN");
    run("set Promo int 0");
    startBattle("Easy");
    win(11040000.0f);
    // Long enough for the menu button, which appears 13 s after the win, to be there for the tap.
    run("seconds 13.5");
    const std::string shown =
        component<game::GameWinUI>().DPSValue->getComponent<engine::Text>()->text();
    EXPECT_EQ(shown, "11,040,000");
    tapOn("gamewinMenuButton");
    run("seconds 3.5");  // the title fades in
    tapOn("TitleScreen");
    run("seconds 4.5");  // on to the difficulty screen
    tapOn("StatsButton");
    const json state = dump();
    EXPECT_EQ(state["texts"]["TitleSceneManager.statsMaxDmg"], "BEST BOSS DAMAGE: " + shown);
}

}  // namespace
}  // namespace battle_test
