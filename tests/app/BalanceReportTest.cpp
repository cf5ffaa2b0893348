// The balance table: outcomes of the bot's battles become win rates, medians, the crowd on the
// path and the damage share of every hero kind and tier; the battles themselves can run several
// at once and come back in seed order, the same as one after the other.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/bot/BalanceReport.h"
#include "app/bot/OutcomeJson.h"
#include "app/bot/ParallelBattles.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/wait.h>
#endif

namespace {

using app::bot::BalanceFigures;
using app::bot::BattleOutcome;
using game::WeaponClass;

// One observation of the path: `seconds` is the battle clock at that moment, not a duration.
struct Look {
    int wave;
    int enemies;
    double seconds;
};

// Builds a finished battle from the figures the tests care about. The looks are fed in order
// because each count holds from its own time until the next look.
BattleOutcome outcome(int wave, double seconds, bool won, int diamonds,
                      std::map<std::string, double> damage, const std::vector<Look>& looks = {}) {
    BattleOutcome o;
    o.difficulty = "Easy";
    o.wave = wave;
    o.gameSeconds = seconds;
    o.won = won;
    o.over = true;
    o.diamondsLeft = diamonds;
    o.damageByHero = std::move(damage);
    for (const Look& look : looks) {
        o.crowd.look(look.wave, look.enemies, look.seconds);
    }
    return o;
}

// Hero names carry kind and tier: the digit picks the kind (0 FIRE, 1 ICE, 5 SWORD) and the last
// letter the tier. Other tests pick battles by position, so the order matters as well as the
// numbers.
std::vector<BattleOutcome> fourEasyBattles() {
    return {
        // FIRE 3/4 and SWORD 1/4; common 3/4 and rare 1/4. The crowd: wave 1 has 2, then 3,
        // then no enemies for ten seconds each; wave 2 one enemy for ten seconds.
        outcome(
            19, 600.0, true, 0, {{"unit0c", 300.0}, {"unit5r", 100.0}},
            {{0, 0, 0.0}, {1, 2, 10.0}, {1, 3, 20.0}, {1, 0, 30.0}, {2, 1, 40.0}, {2, 1, 50.0}}),
        // FIRE and ICE half each; a SWORD hero stood there and dealt nothing.
        outcome(19, 700.0, true, 2, {{"unit0s", 100.0}, {"unit1c", 100.0}, {"unit5c", 0.0}}),
        // Lost early with nothing on the board: no share at all.
        outcome(12, 300.0, false, 1, {}),
        // ICE alone; a name that is no hero's counts for nothing.
        outcome(19, 800.0, true, 1, {{"unit1l", 50.0}, {"Slime", 1000.0}}),
    };
}

// Sorted, the waves are 12, 19, 19, 19 and the seconds 300, 600, 700, 800, hence medians of 19 and
// 650. The diamonds left are 0, 2, 1 and 1, a mean of 1.
TEST(BalanceFigures, OutcomesBecomeRatesMediansAndTheCrowdOnThePath) {
    const BalanceFigures f = app::bot::balanceFigures("Easy", fourEasyBattles());
    EXPECT_EQ(f.runs, 4);
    EXPECT_EQ(f.won, 3);
    EXPECT_EQ(f.stopped, 0);
    EXPECT_EQ(f.wavesMedian, 19.0);
    EXPECT_EQ(f.wavesLowest, 12);
    EXPECT_EQ(f.secondsMedian, 650.0);  // between 600 and 700
    EXPECT_EQ(f.diamondsLeftMean, 1.0);
    // Enemy-seconds are 2 × 10 + 3 × 10 in wave 1 and 1 × 10 in wave 2, 60 in all. The ten seconds
    // without enemies are left out of the divisor, which leaves 30. The last look adds nothing, as
    // no later one ends it.
    EXPECT_EQ(f.crowdMean, 60.0 / 30.0);  // enemy-seconds over busy seconds
    // The mean of each wave's own peak: 3 in wave 1 and 1 in wave 2.
    EXPECT_EQ(f.crowdWavePeak, (3 + 1) / 2.0);
    EXPECT_EQ(f.crowdHighest, 3);
    EXPECT_EQ(f.quietShare, 0.25);  // ten of forty seconds from the first wave on
}

TEST(BalanceFigures, AKindsShareCountsOnlyTheRunsWhereItWasOnTheBoard) {
    const BalanceFigures f = app::bot::balanceFigures("Easy", fourEasyBattles());
    struct Case {
        WeaponClass kind;
        int runs;
        double share;  // -1: none
    };
    // Each share is worked out within one battle and then averaged over the battles where the kind
    // was present. FIRE has 300 of 400 and 100 of 200. ICE has 100 of 200, then all 50 of the last
    // battle, where Slime's 1000 is ignored. SWORD's zero in the second battle still counts as a
    // run and halves its 0.25. The battle with an empty board counts for no kind.
    const Case kinds[] = {
        {WeaponClass::Fire, 2, (0.75 + 0.5) / 2},
        {WeaponClass::Ice, 2, (0.5 + 1.0) / 2},
        {WeaponClass::Sword, 2, (0.25 + 0.0) / 2},
        {WeaponClass::Electric, 0, -1.0},
        {WeaponClass::Laser, 0, -1.0},
        {WeaponClass::Firearm, 0, -1.0},
    };
    for (const Case& c : kinds) {
        SCOPED_TRACE(std::string(game::weaponClassName(c.kind)));
        EXPECT_EQ(f.byKind[c.kind].runs, c.runs);
        // A kind that was never on the board has no share at all, which is not the same as a share
        // of zero.
        if (c.share < 0.0) {
            EXPECT_FALSE(f.byKind[c.kind].share);
        } else {
            ASSERT_TRUE(f.byKind[c.kind].share);
            EXPECT_DOUBLE_EQ(*f.byKind[c.kind].share, c.share);
        }
    }
    // Common: 3/4 and 1/2 (a common hero that dealt nothing still counts as there).
    const double tiers[] = {(0.75 + 0.5) / 2, 0.25, 0.5, 1.0};
    // Two common heroes in the second battle make one run, not two. The other tiers appear in one
    // battle each: 100 of 400, 100 of 200 and 50 of 50.
    const int tierRuns[] = {2, 1, 1, 1};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(f.byTier[t].runs, tierRuns[t]);
        ASSERT_TRUE(f.byTier[t].share);
        EXPECT_DOUBLE_EQ(*f.byTier[t].share, tiers[t]);
    }
}

TEST(BalanceFigures, TheMedianOfAnEvenCountLiesBetweenTheMiddleTwo) {
    // Deliberately out of order: sorted, the waves are 10, 12, 13, 40 and the seconds 100, 200,
    // 400, 900, so the middle pairs give 12.5 and 300.
    std::vector<BattleOutcome> runs = {
        outcome(10, 100.0, false, 0, {}), outcome(13, 400.0, false, 0, {}),
        outcome(12, 200.0, false, 0, {}), outcome(40, 900.0, false, 0, {})};
    BalanceFigures f = app::bot::balanceFigures("Hell", runs);
    EXPECT_EQ(f.wavesMedian, 12.5);
    EXPECT_EQ(f.secondsMedian, 300.0);
    // Dropping the battle with 40 waves leaves 10, 12, 13 and 100, 200, 400, so the middle value
    // itself is the median.
    runs.pop_back();
    f = app::bot::balanceFigures("Hell", runs);
    EXPECT_EQ(f.wavesMedian, 12.0);
    EXPECT_EQ(f.secondsMedian, 200.0);
    // No battles at all must give zeros rather than a read from an empty list.
    f = app::bot::balanceFigures("Hell", {});
    EXPECT_EQ(f.runs, 0);
    EXPECT_EQ(f.wavesMedian, 0.0);
}

TEST(BalanceFigures, TheWinRateComesWithItsNinetyFivePercentInterval) {
    struct Case {
        int hits, trials;
        double low, high;
    };
    // Wilson's interval: never outside 0 to 1, and not empty at either end.
    const Case cases[] = {
        {0, 10, 0.0, 0.2775},       {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0},
        {270, 300, 0.8608, 0.9291}, {0, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hits) + " of " + std::to_string(c.trials));
        const auto [low, high] = app::bot::rateInterval(c.hits, c.trials);
        EXPECT_NEAR(low, c.low, 1e-4);
        EXPECT_NEAR(high, c.high, 1e-4);
    }
}

TEST(BalanceFigures, PacingTheWaveMostLossesEndAtAndHowFarEnemiesWalkBeforeTheyDie) {
    std::vector<BattleOutcome> runs = {
        outcome(15, 500.0, false, 0, {}), outcome(18, 600.0, false, 0, {}),
        outcome(18, 610.0, false, 0, {}), outcome(19, 700.0, true, 0, {}),
        outcome(19, 720.0, true, 0, {}),
    };
    // Waves 1 to 4 do not count, however early their enemies die; from wave 5 on all deaths
    // of all battles make one median, and wave 6's is the lowest.
    runs[0].walkedAtDeath = {{0.01f, 0.01f}, {}, {}, {0.02f}, {0.5f, 0.6f}, {0.3f}};
    runs[3].walkedAtDeath = {{}, {}, {}, {}, {0.4f}, {0.2f, 0.45f}, {0.7f}};
    const BalanceFigures f = app::bot::balanceFigures("Hard", runs);
    EXPECT_EQ(f.losses, 3);
    EXPECT_EQ(f.worstWave, 18);
    EXPECT_DOUBLE_EQ(f.worstWaveShare, 2.0 / 3.0);
    EXPECT_FLOAT_EQ(static_cast<float>(f.walkedMedian), 0.45f);  // of .2 .3 .4 .45 .5 .6 .7
    EXPECT_EQ(f.walkedLowestWave, 6);
    EXPECT_FLOAT_EQ(static_cast<float>(f.walkedLowestMedian), 0.3f);
    EXPECT_EQ(f.secondsShortest, 500.0);
    EXPECT_EQ(f.secondsLongest, 720.0);
    // None lost: no worst wave.
    runs.erase(runs.begin(), runs.begin() + 3);
    EXPECT_EQ(app::bot::balanceFigures("Hard", runs).losses, 0);
    EXPECT_EQ(app::bot::balanceFigures("Hard", runs).worstWaveShare, 0.0);
}

TEST(BalanceMarkdown, OneRowPerDifficultyAndTheEndlessOnesCountWhoReachedTheLimit) {
    std::vector<BattleOutcome> endless = fourEasyBattles();
    endless[0].over = false;  // still going at the wave limit
    endless[1].over = false;
    app::bot::BalanceRequest request;
    request.skill = *app::bot::BotSkill::named("regular");
    request.runs = 4;
    const std::string md =
        app::bot::balanceMarkdown({app::bot::balanceFigures("Easy", fourEasyBattles()),
                                   app::bot::balanceFigures("Inf", endless)},
                                  request);
    EXPECT_NE(
        md.find("| Easy | 4 | 75.0 % (30–95 %) | 19 (12) | 10:50 | 1.0 | 2.0, 2.0, 3 | 25 % |\n"),
        std::string::npos)
        << md;
    EXPECT_NE(md.find("| Inf | 4 | — (50.0 % (15–85 %) reach wave 100) | 19 (12) |"),
              std::string::npos)
        << md;
    // The lost battle ended at wave 12; no enemy of wave 5 on was seen to die.
    EXPECT_NE(md.find("| Easy | 1: wave 12 (100 %) | — | 25 % | 10:50 (5:00–13:20) |\n"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| Difficulty | FIRE | ICE | ELECTRIC | FIREARM | LASER | SWORD |\n"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| Easy | 62.5 % (2) | 75.0 % (2) | — | — | — | 12.5 % (2) |\n"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| Easy | 62.5 % (2) | 25.0 % (1) | 50.0 % (1) | 100.0 % (1) |\n"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("4 battles per difficulty by the regular bot, seeds 1 to 4"),
              std::string::npos)
        << md;
}

TEST(OutcomeJson, AnOutcomeComesBackWhole) {
    BattleOutcome o = fourEasyBattles()[0];
    o.bossDamage = 123456.789;
    o.summons = 57;
    o.merges = 43;
    o.retires = 2;
    o.levelsBought = 35;
    o.exchanges = 4;
    o.questsClaimed = 3;
    o.bossCalls = 5;
    o.bossKills = 4;
    o.offersWatched = 2;
    o.lives = 7;
    o.heroes = 14;
    o.damageByHero["unit2s"] = 0.1 + 0.2;  // doubles come back to the last bit
    o.walkedAtDeath = {{0.25f, 0.5f}, {}, {0.1f + 0.2f}};
    const BattleOutcome back = app::bot::outcomeFromJson(app::bot::outcomeToJson(o));
    EXPECT_EQ(app::bot::outcomeToJson(back), app::bot::outcomeToJson(o));
    EXPECT_EQ(back.damageByHero, o.damageByHero);
    EXPECT_EQ(back.walkedAtDeath, o.walkedAtDeath);
    ASSERT_EQ(back.crowd.waves().size(), 2u);
    EXPECT_EQ(back.crowd.waves()[0].enemySeconds, 50.0);
    EXPECT_EQ(back.crowd.waves()[0].peak, 3);
    EXPECT_THROW(app::bot::outcomeFromJson(nlohmann::json{{"won", true}}),
                 nlohmann::json::exception);
}

TEST(ParallelBattles, BattlesPlayedAtOnceComeBackInOrderAsIfPlayedOneAfterTheOther) {
    const app::bot::BotSkill skill = *app::bot::BotSkill::named("regular");
    const std::vector<app::bot::BattleJob> jobs = {{"Inf", 3}, {"Easy", 4}, {"Inf", 5}};
    std::vector<size_t> order;
    // The first 3 is the wave to stop at, the second the number of battles played at once.
    const auto atOnce = app::bot::playBattles(
        skill, jobs, 3, 3, [&](size_t job, const auto&) { order.push_back(job); });
    // Plays only the first and the last job, one at a time, so `inTurn[1]` is the partner of
    // `atOnce[2]`. Equal results mean that a battle depends on its difficulty and seed and not on
    // what is played beside it.
    const auto inTurn = app::bot::playBattles(skill, {jobs[0], jobs[2]}, 3, 1);
    ASSERT_EQ(atOnce.size(), 3u);
    // The callback has to come in job order, even when a later battle finishes first.
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(app::bot::outcomeToJson(atOnce[0]), app::bot::outcomeToJson(inTurn[0]));
    EXPECT_EQ(app::bot::outcomeToJson(atOnce[2]), app::bot::outcomeToJson(inTurn[1]));
    EXPECT_EQ(atOnce[1].difficulty, "Easy");
    EXPECT_EQ(atOnce[0].wave, 3);
    EXPECT_FALSE(atOnce[0].damageByHero.empty());
}

TEST(ParallelBattles, ABattleThatFailsIsNamedAndNoOtherIsLeftRunning) {
    const app::bot::BotSkill skill = *app::bot::BotSkill::named("regular");
    // A difficulty the driver cannot even store, beside long battles that must not outlive it.
    const std::vector<app::bot::BattleJob> jobs = {{"Ea\"sy", 2}, {"Inf", 1}, {"Inf", 3}};
    // With one worker the failing battle runs alone; with two, another is under way when it fails
    // and has to be ended before the error is passed on.
    for (const int workers : {1, 2}) {
        SCOPED_TRACE(workers);
        try {
            app::bot::playBattles(skill, jobs, 20, workers);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("Ea\"sy seed 2"), std::string::npos)
                << error.what();
        }
#if defined(__unix__) || defined(__APPLE__)
        // With WNOHANG the call returns 0 while a child is still running and a process id for one
        // that ended without being waited for. Only -1 with ECHILD means there is none, so `errno`
        // is read directly afterwards.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // no child of ours is left
        EXPECT_EQ(errno, ECHILD);
#endif
    }
}

TEST(BalanceCommandLine, TakesItsOptionsAndRefusesWhatItCannotPlay) {
    struct Case {
        std::vector<const char*> args;
        const char* error;  // a part of the reason; nullptr when the line is fine
    };
    // The values 0 and 65 sit just outside the accepted range of 1 to 64 jobs. The other refusals
    // are options that clash with `--balance`, or `--jobs` without it.
    const Case cases[] = {
        {{"tdgame", "--balance", "50", "--jobs", "6", "--seed", "3", "--until-wave", "80"},
         nullptr},
        {{"tdgame", "--balance"}, "--balance needs a number"},
        {{"tdgame", "--balance", "0"}, "--balance needs a whole number"},
        {{"tdgame", "--balance", "5", "--jobs", "0"}, "--jobs needs a whole number up to 64"},
        {{"tdgame", "--balance", "5", "--jobs", "65"}, "--jobs needs a whole number up to 64"},
        {{"tdgame", "--balance", "5", "--difficulty", "Hard"}, "takes no --difficulty or --runs"},
        {{"tdgame", "--balance", "5", "--runs", "2"}, "takes no --difficulty or --runs"},
        {{"tdgame", "--balance", "5", "--demo"}, "--balance plays the bot headless"},
        {{"tdgame", "--balance", "5", "--script", "x"}, "--balance plays the bot headless"},
        {{"tdgame", "--bot", "regular", "--jobs", "4"}, "--jobs goes with --balance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // A new object for each case keeps options from an earlier line out of the next one.
        app::CommandLine line;
        const auto error =
            app::CommandLine::parse(static_cast<int>(c.args.size()), c.args.data(), line);
        // A single case is expected to parse, so the values below are simply the ones on its line.
        if (c.error == nullptr) {
            ASSERT_FALSE(error) << *error;
            EXPECT_EQ(line.balanceRuns, 50);
            EXPECT_EQ(line.jobs, 6);
            EXPECT_EQ(line.seed, 3u);
            EXPECT_EQ(line.untilWave, 80);
        } else {
            ASSERT_TRUE(error);
            // Only a part of the message is compared, so its wording around that part may change.
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        }
    }
}

}  // namespace
