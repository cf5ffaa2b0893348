// The auto-playing bot: it plays whole battles through the player's buttons, a seed replays the
// same battle, and its command line refuses what it cannot play.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/bot/BotRuns.h"
#include "app/bot/BotSkill.h"
#include "app/bot/OutcomeJson.h"
#include "game/state/HeroTier.h"

namespace {

using app::bot::BattleOutcome;
using app::bot::BotRequest;
using app::bot::BotSkill;

// Plays whole battles in-process and checks what came out of them. This helper packs a skill, a
// difficulty, a first seed and a run count into a request; runBattles plays it, returns one
// outcome per run and writes a readable report to the stream. The tests read the outcome's counts
// and the report's text, and many print the report when a check fails. Since a seed fixes the
// battle, exact results can be expected, but a change to the bot's choices or the game's balance
// may shift them. The skill must be a known name, because the lookup is dereferenced unchecked.
// The command line test plays no battle.
BotRequest request(const char* skill, const char* difficulty, uint32_t seed, int runs = 1) {
    BotRequest r;
    r.skill = *BotSkill::named(skill);
    r.difficulty = difficulty;
    r.seed = seed;
    r.runs = runs;
    return r;
}

TEST(Bot, TheRegularBotPlaysEasyToItsEndThroughTheBoard) {
    std::ostringstream out;
    const std::vector<BattleOutcome> outcomes =
        app::bot::runBattles(request("regular", "Easy", 5), out);
    // Stops the test here on a wrong count, since indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(outcomes.size(), 1u);
    const BattleOutcome& o = outcomes[0];
    EXPECT_TRUE(o.over);
    EXPECT_TRUE(o.won) << out.str();
    EXPECT_EQ(o.wave, 19);
    EXPECT_GT(o.bossDamage, 0.0);
    EXPECT_GT(o.summons, 10);
    EXPECT_GT(o.merges, 0);
    EXPECT_GT(o.levelsBought, 0);
    // Pins the report's wording: runs are numbered from 1 and each names its own seed, so a change
    // to the format has to be made here too.
    EXPECT_NE(out.str().find("run 1 (seed 5): Easy won at wave 19"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Easy, regular: 1 runs, won 1 (100 %)"), std::string::npos)
        << out.str();
}

// Run n of a request plays the first seed plus n - 1. Two runs from seed 11 therefore play seeds
// 11 and 12, and the second must equal seed 12 played alone. State left behind by the battle on
// seed 11 would show up as a difference.
TEST(Bot, ASeedReplaysTheSameBattleAlsoAfterOthersInTheSameProcess) {
    std::ostringstream first;
    const auto alone = app::bot::runBattles(request("expert", "Easy", 12), first);
    std::ostringstream second;
    const auto inARow = app::bot::runBattles(request("expert", "Easy", 11, 2), second);
    ASSERT_EQ(inARow.size(), 2u);
    // Every count, the damage of every hero and the crowd on the path, the same.
    EXPECT_EQ(app::bot::outcomeToJson(alone[0]), app::bot::outcomeToJson(inARow[1]));
}

TEST(Bot, EachLevelAnswersTheQuestsTheBossesAndTheOfferInItsOwnWay) {
    std::ostringstream out;
    // The outcome is copied out of the returned vector, which dies at the end of this statement; a
    // reference to its element would dangle.
    const BattleOutcome regular = app::bot::runBattles(request("regular", "Easy", 5), out)[0];
    // The exact offer count below depends on the battle lasting past wave 17, so a lost battle
    // ends the test here.
    ASSERT_TRUE(regular.won) << out.str();
    EXPECT_EQ(regular.offersWatched, 3) << "the offers after waves 9, 14 and 17";
    EXPECT_GT(regular.bossCalls, 0);
    EXPECT_EQ(regular.bossKills, regular.bossCalls) << "it calls only what its board kills";

    const BattleOutcome novice = app::bot::runBattles(request("novice", "Easy", 5), out)[0];
    EXPECT_EQ(novice.offersWatched, 0);
    EXPECT_EQ(novice.bossCalls, 0);
    EXPECT_EQ(novice.questsClaimed, 0);

    const BattleOutcome expert = app::bot::runBattles(request("expert", "Easy", 5), out)[0];
    EXPECT_EQ(expert.offersWatched, 3);
    EXPECT_GT(expert.questsClaimed, 0);
    // Both bots played Easy on seed 5, so the difference comes from their skill and not from the
    // seed.
    EXPECT_GT(expert.bossCalls, regular.bossCalls) << "it calls the harder bosses too";
}

TEST(Bot, TheNewcomerAndTheCasualPlayerLeaveAloneWhatTheyDoNotKnow) {
    std::ostringstream out;
    const BattleOutcome newcomer = app::bot::runBattles(request("newcomer", "Easy", 5), out)[0];
    // Asks only that the battle ended, not that it was won, unlike the regular bot's test on the
    // same seed.
    EXPECT_TRUE(newcomer.over) << out.str();
    EXPECT_GT(newcomer.summons, 10);
    EXPECT_GT(newcomer.merges, 0);
    EXPECT_GT(newcomer.levelsBought, 0);
    EXPECT_EQ(newcomer.questsClaimed, 0);
    EXPECT_EQ(newcomer.exchanges, 0);
    EXPECT_EQ(newcomer.offersWatched, 0);
    EXPECT_EQ(newcomer.bossCalls, 0);

    const BattleOutcome casual = app::bot::runBattles(request("casual", "Easy", 5), out)[0];
    EXPECT_TRUE(casual.over) << out.str();
    EXPECT_GT(casual.questsClaimed, 0) << "the quests it finds lit";
    EXPECT_GT(casual.offersWatched, 0);
    EXPECT_EQ(casual.bossCalls, 0);
}

// Each level plays Hard on seeds 1, 2 and 3, and the damage of the three battles is added up, so a
// single lucky or unlucky battle weighs less. The order must be strict: equal totals fail.
TEST(Bot, BetterLevelsDealMoreDamageOnTheSameSeeds) {
    // All the damage the heroes dealt in a battle: the waves they held out and, in a won
    // battle, what the damage test took.
    double dealt[3] = {};
    const char* levels[3] = {"novice", "regular", "expert"};
    std::ostringstream out;
    for (int level = 0; level < 3; ++level) {
        for (const BattleOutcome& o :
             app::bot::runBattles(request(levels[level], "Hard", 1, 3), out)) {
            for (const auto& [hero, damage] : o.damageByHero) {
                dealt[level] += damage;
            }
        }
    }
    EXPECT_LT(dealt[0], dealt[1]) << out.str();
    EXPECT_LT(dealt[1], dealt[2]) << out.str();
}

TEST(Bot, TheEndlessBattleStopsAtItsWaveLimit) {
    BotRequest r = request("regular", "Inf", 3);
    // The battle ends as soon as wave 3 is reached, which leaves it stopped but not over, with
    // neither a win nor a loss.
    r.stopAtWave = 3;
    std::ostringstream out;
    const auto outcomes = app::bot::runBattles(r, out);
    EXPECT_FALSE(outcomes[0].over);
    EXPECT_EQ(outcomes[0].wave, 3);
    EXPECT_NE(out.str().find("Inf stopped at wave 3"), std::string::npos) << out.str();
}

TEST(Bot, ABattleReportsWhoDealtTheDamageAndHowCrowdedThePathWas) {
    BotRequest r = request("regular", "Inf", 4);
    r.stopAtWave = 6;
    std::ostringstream out;
    const BattleOutcome o = app::bot::runBattles(r, out).at(0);
    // An empty map would let the loop below pass without checking a single hero.
    ASSERT_FALSE(o.damageByHero.empty());
    double total = 0.0;
    for (const auto& [hero, taken] : o.damageByHero) {
        // The keys must be names that the game itself can parse, not free-form labels.
        EXPECT_TRUE(game::parseHeroName(hero)) << hero;
        EXPECT_GE(taken, 0.0) << hero;
        total += taken;
    }
    EXPECT_GT(total, 0.0);
    // Five waves have come and gone, and the sixth has just started.
    ASSERT_EQ(o.crowd.waves().size(), 6u);
    // Index 0 is wave 1. The sixth entry is left out because its wave was cut off at the start and
    // may have no enemies yet.
    for (size_t w = 0; w < 5; ++w) {
        const app::bot::PathCrowd::Wave& wave = o.crowd.waves()[w];
        EXPECT_GT(wave.peak, 0) << "wave " << w + 1;
        EXPECT_GT(wave.busySeconds, 0.0) << "wave " << w + 1;
        EXPECT_LE(wave.busySeconds, wave.seconds) << "wave " << w + 1;
        // At no moment are there more enemies than the peak, so their summed time is bounded: a
        // peak of 4 over 10 busy seconds allows at most 40 enemy-seconds.
        EXPECT_LE(wave.enemySeconds, wave.busySeconds * wave.peak) << "wave " << w + 1;
    }
}

TEST(BotCommandLine, TakesItsOptionsAndRefusesNonsense) {
    struct Case {
        // Starts with the program's name, as main's argv does.
        std::vector<const char*> args;
        const char* error;  // a part of the reason; nullptr when the line is fine
    };
    // One accepted line, then refusals matched by a fragment of their message. The seed
    // 99999999999 is refused for its size: a request's seed has 32 bits and ends at 4294967295. A
    // second accepted line would have to carry the same values as the first, because the loop
    // checks them literally.
    const Case cases[] = {
        {{"tdgame", "--bot", "expert", "--difficulty", "Hell", "--seed", "7", "--runs", "50"},
         nullptr},
        {{"tdgame", "--bot"}, "--bot needs a name"},
        {{"tdgame", "--bot", "regular", "--runs", "0"}, "--runs needs a whole number"},
        {{"tdgame", "--bot", "regular", "--seed", "-1"}, "--seed needs a whole number"},
        {{"tdgame", "--bot", "regular", "--seed", "99999999999"}, "--seed needs a whole number"},
        {{"tdgame", "--bot", "regular", "--script", "x"}, "takes no --script"},
        {{"tdgame", "--bot", "regular", "--until-wave", "0"}, "--until-wave needs a whole number"},
        // Options that only the bot's battles use do nothing without a bot.
        {{"tdgame", "--difficulty", "Hell"}, "--difficulty sets up the bot's battles"},
        {{"tdgame", "--seed", "3"}, "--seed sets up the bot's battles"},
        {{"tdgame", "--until-wave", "5"}, "--until-wave sets up the bot's battles"},
        {{"tdgame", "--headless", "--script", "x", "--runs", "2"}, "--runs sets up the bot's"},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps options parsed earlier from leaking into the next one.
        app::CommandLine line;
        const auto error =
            app::CommandLine::parse(static_cast<int>(c.args.size()), c.args.data(), line);
        if (c.error == nullptr) {
            // The streamed text is evaluated only on failure, so the empty error is not
            // dereferenced when the line is accepted.
            EXPECT_FALSE(error) << *error;
            EXPECT_EQ(*line.bot, "expert");
            EXPECT_EQ(line.difficulty, "Hell");
            EXPECT_EQ(line.seed, 7u);
            EXPECT_EQ(line.runs, 50);
        } else {
            // Must be fatal, since the next line reads through the error. The message shows the
            // case's last argument to tell which one was wrongly accepted.
            ASSERT_TRUE(error) << c.args.back();
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        }
    }
    // An unknown name gives an empty result, not a default skill.
    EXPECT_FALSE(BotSkill::named("godlike"));
}

}  // namespace
