// What each bot level does with a given look at the screen: the quests it claims, the bosses it
// calls, the offer, its merges, retirements, diamonds and weapon levels; and what it learns about
// its board by watching enemies walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bot/BoardWatch.h"
#include "app/bot/BotHabits.h"
#include "app/bot/BotSkill.h"
#include "app/bot/BotView.h"

namespace {

using app::bot::BoardWatch;
using app::bot::BotSkill;
using app::bot::BotView;
namespace habits = app::bot::habits;

const char* const kLevels[] = {"novice", "regular", "expert"};

BotSkill level(int i) {
    return *BotSkill::named(kLevels[i]);
}

// A board of 20 nodes holding `heroes` from node 0 on, during a wave, the quest button lit.
BotView board(const std::vector<std::string>& heroes, int diamonds = 0, int money = 0) {
    BotView view;
    view.gameTime = 100.0;
    view.stage = 6;
    view.lives = 10;
    view.diamonds = diamonds;
    view.money = money;
    view.nodes.assign(20, "");
    for (size_t i = 0; i < heroes.size(); ++i) {
        view.nodes[i] = heroes[i];
        if (heroes[i].empty()) {
            continue;
        }
        const int index = app::bot::HeroName::index(heroes[i]);
        view.heroes.push_back({heroes[i], static_cast<int>(i),
                               app::bot::kLevelNames[static_cast<size_t>(index)],
                               50.0 * (1 << (2 * app::bot::HeroName::tier(heroes[i])))});
    }
    for (const char* name : app::bot::kLevelNames) {
        view.levels[name] = 0;
        view.costs[name] = 1;
    }
    view.buttons["WaveSpawner.questButton"] = true;
    return view;
}

// Fills the board's other nodes with lone heroes that pair with nothing: rares of kinds 0 to 5
// and supers of kinds 0 to 5, then legendaries.
std::vector<std::string> fullWith(std::vector<std::string> heroes) {
    const std::vector<std::string> fillers = {"unit0r", "unit1r", "unit2r", "unit3r", "unit4r",
                                              "unit5r", "unit0s", "unit1s", "unit2s", "unit3s",
                                              "unit4s", "unit5s", "unit0l", "unit1l", "unit2l",
                                              "unit3l", "unit4l", "unit5l", "unit0l", "unit1l"};
    for (const std::string& filler : fillers) {
        if (heroes.size() == 20) {
            break;
        }
        if (std::find(heroes.begin(), heroes.end(), filler) == heroes.end() ||
            app::bot::HeroName::tier(filler) == 3) {
            heroes.push_back(filler);
        }
    }
    return heroes;
}

BotView::Enemy enemy(const char* name, double health, double startHealth, double x,
                     bool isBoss = false, double speed = 2.0) {
    BotView::Enemy e;
    e.name = name;
    e.health = health;
    e.startHealth = startHealth;
    e.speed = speed;
    e.x = x;
    e.isBoss = isBoss;
    return e;
}

// A look at time `t` with `lives` and these enemies on a board with heroes of `damage` in all.
BotView moment(double t, int lives, std::vector<BotView::Enemy> enemies, double damage = 1000.0) {
    BotView view = board({"unit0s"});
    view.gameTime = t;
    view.lives = lives;
    view.heroes[0].damage = damage;
    view.enemies = std::move(enemies);
    return view;
}

// A watch that saw an ordinary enemy walk the whole 40-unit path and take a life, then a boss
// of `health` at speed 2 die after walking `walked` units of it, with heroes of 1000 damage.
BoardWatch watchThatSawABossDie(double health, double walked = 8.0) {
    BoardWatch watch;
    watch.observe(moment(0, 10, {enemy("Slime", 50, 50, 0)}));
    watch.observe(moment(10, 10, {enemy("Slime", 50, 50, 20)}));
    watch.observe(moment(20, 10, {enemy("Slime", 50, 50, 40)}));
    watch.observe(moment(21, 9, {}));
    watch.observe(moment(30, 9, {enemy("SlimeKing", health, health, 0, true)}));
    watch.observe(moment(30 + walked, 9, {enemy("SlimeKing", health / 2, health, walked, true)}));
    watch.observe(moment(31 + walked, 9, {}));
    return watch;
}

// Then the easy quest boss (6000 health, speed 1.8) it called at `calledAt` died on the path.
void sawTheEasyBossDie(BoardWatch& watch, double calledAt) {
    watch.called(0, calledAt);
    watch.observe(moment(calledAt + 1, 9, {enemy("EasyBossQuest", 6000, 6000, 0, false, 1.8)}));
    watch.observe(moment(calledAt + 5, 9, {enemy("EasyBossQuest", 100, 6000, 7, false, 1.8)}));
    watch.observe(moment(calledAt + 6, 9, {}));
}

TEST(BotHabits, EachLevelOpensTheQuestScreenForWhatItSeesComplete) {
    struct Case {
        const char* what;
        BotView view;
        bool opens[3];  // novice, regular, expert
    };
    BotView countdown = board({}, 6);
    countdown.buttons["WaveSpawner.questButton"] = false;
    BotView anotherWindow = board({}, 6);
    anotherWindow.boxOpen = true;
    const Case cases[] = {
        {"six diamonds held", board({}, 6), {false, true, true}},
        {"five diamonds", board({}, 5), {false, false, false}},
        {"four common firearm heroes",
         board({"unit3c", "unit3c", "unit3c", "unit3c"}),
         {false, true, true}},
        {"four legendary heroes",
         board({"unit0l", "unit1l", "unit2l", "unit5l"}),
         {false, true, true}},
        {"one kind in all four tiers",
         board({"unit2c", "unit2r", "unit2s", "unit2l"}),
         {false, true, true}},
        {"four tiers spread over kinds",
         board({"unit2c", "unit1r", "unit2s", "unit2l"}),
         {false, false, false}},
        {"three equal legendary heroes",
         board({"unit4l", "unit4l", "unit4l"}),
         {false, true, true}},
        {"the quest button is off between waves", countdown, {false, false, false}},
        {"another window holds the battle", anotherWindow, {false, false, false}},
    };
    const BoardWatch nothingSeen;
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(habits::opensQuestScreen(level(i), c.view, {}, nothingSeen), c.opens[i])
                << kLevels[i] << ": " << c.what;
        }
    }
    // What was claimed once is not looked for again.
    const std::set<std::string> claimed = {"Quest.Q1Button"};
    EXPECT_FALSE(habits::opensQuestScreen(level(1), board({}, 6), claimed, nothingSeen));
    EXPECT_EQ(habits::completeQuests(board({"unit4l", "unit4l", "unit4l", "unit4l"}, 7), claimed),
              (std::vector<std::string>{"Quest.Q5Button", "Quest.Q8Button"}));
}

TEST(BotHabits, BossesAreCalledWhenTheBoardLooksStrongEnoughAndOnlyByTheLevelsThatDo) {
    // A boss that died after a share of the path says the board would have dealt its health over
    // that share of the way, and no more than three times its health. The easy quest boss, not
    // seen yet, is guessed at twice the strongest boss killed, walking as slowly as the slowest
    // boss seen. The heroes' damage grew a tenth since the kill.
    struct Case {
        const char* what;
        double walked;               // of the 40 units of path
        std::optional<int> call[3];  // novice, regular, expert
    };
    const Case cases[] = {
        // 3.3 times its health against 2 times: the regular player's margin of 1.5 holds.
        {"the boss died early on the path", 8.0, {std::nullopt, 0, 0}},
        // 2.75 times against 2: only the expert, who wants a margin of a quarter, calls it.
        {"the boss died at two fifths of the path", 16.0, {std::nullopt, std::nullopt, 0}},
        // 1.47 times against 2: nobody.
        {"the boss died at three quarters of the path",
         30.0,
         {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const BoardWatch watch = watchThatSawABossDie(10000, c.walked);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(habits::bossToCall(level(i), moment(40, 9, {}, 1100), watch), c.call[i])
                << kLevels[i] << ": " << c.what;
        }
    }

    BoardWatch watch = watchThatSawABossDie(10000);
    sawTheEasyBossDie(watch, 40);
    EXPECT_EQ(watch.boss(0).kills, 1);
    EXPECT_EQ(watch.boss(0).health, 6000);
    // The quick kill of a small boss says less than the earlier one: what the board can take
    // stays 30000 from a boss at speed 2, 33333 at the easy boss's 1.8.
    EXPECT_DOUBLE_EQ(*watch.capacityAt(1.8), 30000.0 * 2.0 / 1.8);
    // While the easy boss cools down the regular player calls nothing. The normal boss is
    // guessed at eight times the easy one: 48000 and the expert's margin of a quarter against
    // 66667 once the heroes deal twice as much.
    EXPECT_EQ(habits::bossToCall(level(2), moment(100, 9, {}), watch), std::nullopt);
    const BotView soon = moment(100, 9, {}, 2000);
    watch.observe(soon);
    EXPECT_EQ(habits::bossToCall(level(1), soon, watch), std::nullopt);
    EXPECT_EQ(habits::bossToCall(level(2), soon, watch), 1);
    // The easy boss is ready again 120 s after its call.
    EXPECT_EQ(habits::bossToCall(level(1), moment(160, 9, {}), watch), 0);

    // Nobody calls a boss while a boss of the wave walks, with five lives or fewer left (an
    // escape would end the battle), or while a called one is still on the path.
    const BotView bossWave = moment(200, 9, {enemy("Ogre", 9000, 9000, 3, true)});
    const BotView lastLives = moment(200, 5, {});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(habits::bossToCall(level(i), bossWave, watchThatSawABossDie(10000)),
                  std::nullopt);
        EXPECT_EQ(habits::bossToCall(level(i), lastLives, watchThatSawABossDie(10000)),
                  std::nullopt);
    }
    BoardWatch walking = watchThatSawABossDie(10000);
    walking.called(0, 40);
    walking.observe(moment(41, 9, {enemy("EasyBossQuest", 6000, 6000, 0, false, 1.8)}));
    EXPECT_TRUE(walking.questBossOnPath());
    EXPECT_EQ(habits::bossToCall(level(2), moment(200, 9, {}), walking), std::nullopt);
    // A board that has seen no boss at all calls none.
    EXPECT_EQ(habits::bossToCall(level(2), moment(40, 9, {}), BoardWatch{}), std::nullopt);
}

TEST(BotHabits, OnlyTheNoviceClosesTheOffer) {
    EXPECT_FALSE(level(0).acceptsOffers);
    EXPECT_TRUE(level(1).acceptsOffers);
    EXPECT_TRUE(level(2).acceptsOffers);
}

TEST(BotHabits, MergesByLevel) {
    using Plan = std::vector<std::pair<int, int>>;  // selected node, partner
    struct Case {
        const char* what;
        BotView view;
        std::set<std::string> claimed;
        Plan plan[3];  // novice, regular, expert
    };
    auto plan = [](const BotSkill& skill, const BotView& view, const std::set<std::string>& c) {
        Plan made;
        for (const habits::Merge& m : habits::merges(skill, view, c)) {
            made.emplace_back(m.node, m.partner);
        }
        return made;
    };
    const std::set<std::string> firearmsDone = {"Quest.Q3Button"};
    BotView full = board(fullWith({"unit1c", "unit1c"}), 1);
    const Case cases[] = {
        // The game pairs the selected hero with the first other equal one in board order.
        {"two pairs of rares and commons on a half-empty board",
         board({"unit0r", "unit1c", "unit0r", "unit1c"}),
         firearmsDone,
         {{}, {{2, 0}, {3, 1}}, {{3, 1}, {2, 0}}}},
        {"three equal heroes merge once",
         board({"unit2c", "unit2c", "unit2c"}),
         firearmsDone,
         {{}, {{2, 0}}, {{2, 0}}}},
        {"legendary heroes do not merge", board({"unit5l", "unit5l"}), firearmsDone, {{}, {}, {}}},
        {"the expert keeps common firearm heroes for their quest",
         board({"unit3c", "unit3c", "unit1c", "unit1c"}),
         {},
         {{}, {{1, 0}, {3, 2}}, {{3, 2}}}},
        {"the novice merges only on a full board, one pair",
         full,
         firearmsDone,
         {{{1, 0}}, {{1, 0}}, {{1, 0}}}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(plan(level(i), c.view, c.claimed), c.plan[i]) << kLevels[i] << ": " << c.what;
        }
    }
    // A node the bot cannot reach is never the one it selects, but may be the partner.
    BotView hidden = board({"unit1c", "unit1c"});
    hidden.reachable.assign(20, true);
    hidden.reachable[1] = false;
    EXPECT_EQ(plan(level(1), hidden, firearmsDone), (Plan{{0, 1}}));
    // Kept heroes go when the board is full, a diamond waits and nothing else would make room.
    BotView stuck = board(fullWith({"unit3c", "unit3c"}), 1);
    EXPECT_EQ(plan(level(2), stuck, {}), (Plan{{1, 0}}));
}

TEST(BotHabits, OnlyTheExpertRetiresALoneCommonHeroToSummonOnAFullBoard) {
    BotView full = board(fullWith({"unit4c", "unit0c"}), 1);
    full.levels["laser"] = 5;  // the laser hero is worth more than the fire one
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> expected = i == 2 ? std::optional<int>(1) : std::nullopt;
        EXPECT_EQ(habits::heroToRetire(level(i), full, {}), expected) << kLevels[i];
    }
    // Not without a diamond to summon with, not while a node is empty, not while a pair merges.
    BotView noDiamond = full;
    noDiamond.diamonds = 0;
    BotView room = full;
    room.nodes[19].clear();
    BotView pair = board(fullWith({"unit4c", "unit4c", "unit0c"}), 1);
    for (const BotView& view : {noDiamond, room, pair}) {
        EXPECT_EQ(habits::heroToRetire(level(2), view, {}), std::nullopt);
    }
}

TEST(BotHabits, DiamondsAreKeptForTheDiamondQuestAndTradedWhenTheBoardIsFull) {
    // Six held and unclaimed: they wait for the quest screen, except with the novice.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(habits::diamondsToKeep(level(i), board({}, 7), {}, 10), i == 0 ? 0 : 6)
            << kLevels[i];
        EXPECT_EQ(habits::diamondsToKeep(level(i), board({}, 7), {"Quest.Q1Button"}, 10), 0);
    }
    // The expert saves up once its board holds its own: six heroes and no life lost.
    const BotView holding = board({"unit0c", "unit1c", "unit2c", "unit3c", "unit4c", "unit5c"}, 3);
    EXPECT_EQ(habits::diamondsToKeep(level(2), holding, {}, 10), 3);
    EXPECT_EQ(habits::diamondsToKeep(level(1), holding, {}, 10), 0);
    EXPECT_EQ(habits::diamondsToKeep(level(2), holding, {}, 11), 0);  // a life was lost

    // No room to summon: the regular and the expert trade, the novice never does.
    const BotView full = board(fullWith({}), 2);
    const bool tradesWhenFull[3] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(habits::exchangesDiamond(level(i), full, false), tradesWhenFull[i]) << kLevels[i];
    }
    // With room, only the expert trades, and only when the gold buys more damage than a common
    // hero brings (200 here, with the heroes it will merge into): 150 gold buys 16 levels, worth
    // 270 each to a legendary hero and 10 to a common one.
    const BotView legendaries = board({"unit4l", "unit4l", "unit4l"}, 2);
    const BotView commons = board({"unit4c"}, 2);
    EXPECT_TRUE(habits::exchangesDiamond(level(2), legendaries, true));
    EXPECT_FALSE(habits::exchangesDiamond(level(2), commons, true));
    EXPECT_FALSE(habits::exchangesDiamond(level(1), legendaries, true));
}

TEST(BotHabits, WeaponLevelsGoWhereEachLevelThinksThemWorthMost) {
    // Five common fire heroes and one rare laser hero, the fire level dearer.
    BotView view = board({"unit0c", "unit0c", "unit0c", "unit0c", "unit0c", "unit4r"}, 0, 100);
    view.costs["fire"] = 2;
    // The novice buys the cheapest; the regular player counts heroes (5 for 2 gold against 2 for
    // 1); the expert reads the damage (50 for 2 against 30 for 1).
    const char* expected[3] = {"laser", "fire", "laser"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(habits::nextLevel(level(i), view), std::optional<std::string>(expected[i]))
            << kLevels[i];
    }
    view.money = 1;
    EXPECT_EQ(habits::nextLevel(level(1), view), std::nullopt) << "fire costs 2";
    EXPECT_EQ(habits::nextLevel(level(1), board({}, 0, 100)), std::nullopt) << "nobody fields any";
}

TEST(BotHabits, TheSuperHeroChosenIsOfTheClassTheBoardFieldsMost) {
    const BotView view = board({"unit5c", "unit5c", "unit5c", "unit5c", "unit5c", "unit2s"});
    EXPECT_EQ(habits::superHeroChoice(level(1), view), 5);  // five swords against one hero
    EXPECT_EQ(habits::superHeroChoice(level(2), view), 2);  // 90 a level against 5 x 10
    EXPECT_EQ(habits::superHeroChoice(level(1), board({})), 0);
}

TEST(BotHabits, TheNewcomerAndTheCasualPlayerPlayAsPeopleNewToTheGame) {
    const BotSkill newcomer = *BotSkill::named("newcomer");
    const BotSkill casual = *BotSkill::named("casual");
    const BoardWatch nothingSeen;
    // The casual player opens the quest screen whenever its button is lit, knowing nothing of
    // what the quests ask; the newcomer never does.
    BotView countdown = board({});
    countdown.buttons["WaveSpawner.questButton"] = false;
    BotView anotherWindow = board({});
    anotherWindow.boxOpen = true;
    struct Case {
        const char* what;
        BotView view;
        bool opens[2];  // newcomer, casual
    };
    const Case cases[] = {
        {"nothing complete, the button lit", board({}), {false, true}},
        {"six diamonds held", board({}, 6), {false, true}},
        {"the button is off between waves", countdown, {false, false}},
        {"another window holds the battle", anotherWindow, {false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(habits::opensQuestScreen(newcomer, c.view, {}, nothingSeen), c.opens[0])
            << c.what;
        EXPECT_EQ(habits::opensQuestScreen(casual, c.view, {}, nothingSeen), c.opens[1]) << c.what;
    }
    for (const BotSkill& skill : {newcomer, casual}) {
        SCOPED_TRACE(skill.name);
        // Every diamond is summoned with at once: none is held for the diamond quest.
        EXPECT_EQ(habits::diamondsToKeep(skill, board({}, 7), {}, 10), 0);
        // No boss is ever called, however strong the board looks.
        EXPECT_EQ(habits::bossToCall(skill, moment(40, 9, {}, 1100), watchThatSawABossDie(10000)),
                  std::nullopt);
        // Any pair merges at once, in board order, on a half-empty board.
        const auto plan =
            habits::merges(skill, board({"unit0r", "unit1c", "unit0r", "unit1c"}), {});
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_EQ(plan[0].node, 2);
        EXPECT_EQ(plan[1].node, 3);
        // With room to summon nobody trades a diamond.
        EXPECT_FALSE(habits::exchangesDiamond(skill, board(fullWith({}), 2), true));
    }
    // A full board where nothing merges: only the casual player trades.
    EXPECT_FALSE(habits::exchangesDiamond(newcomer, board(fullWith({}), 2), false));
    EXPECT_TRUE(habits::exchangesDiamond(casual, board(fullWith({}), 2), false));
    EXPECT_FALSE(newcomer.acceptsOffers);
    EXPECT_TRUE(casual.acceptsOffers);
}

TEST(BotHabits, TheNewcomerPutsAllItsGoldIntoTheClassItFieldsMost) {
    // Three common fire heroes against two legendary lasers: the fire class has the most heroes,
    // though a laser level would add far more damage; ties go to the first class listed.
    BotView view = board({"unit0c", "unit0c", "unit4l", "unit0c", "unit4l"}, 0, 10);
    view.costs["fire"] = 4;
    for (const char* name : {"newcomer", "casual"}) {
        const BotSkill skill = *BotSkill::named(name);
        EXPECT_EQ(habits::nextLevel(skill, view), std::optional<std::string>("fire")) << name;
        EXPECT_EQ(habits::superHeroChoice(skill, view), 0) << name;
    }
    view.money = 3;  // fire costs 4: it waits rather than buy another class
    EXPECT_EQ(habits::nextLevel(*BotSkill::named("newcomer"), view), std::nullopt);
    EXPECT_EQ(habits::mostFieldedClass(board({"unit5c", "unit2c"})), "electric");
    EXPECT_EQ(habits::mostFieldedClass(board({})), "");
}

TEST(BoardWatch, LearnsThePathFromAnEnemyThatWalkedOffItAndFollowsEnemiesInTheirOrder) {
    BoardWatch watch;
    watch.observe(moment(0, 10, {enemy("Bat", 30, 50, 0), enemy("Wolf", 80, 80, -2)}));
    // The bat died; the wolf walked on; a slime came.
    watch.observe(moment(5, 10, {enemy("Wolf", 80, 80, 8), enemy("Slime", 50, 50, 0)}));
    watch.observe(moment(10, 10, {enemy("Wolf", 80, 80, 18), enemy("Slime", 50, 50, 10)}));
    EXPECT_DOUBLE_EQ(watch.pathLength(), 20.0);  // the wolf walked from -2 to 18
    // The wolf walked off the end and took a life.
    watch.observe(moment(12, 9, {enemy("Slime", 40, 50, 14)}));
    EXPECT_DOUBLE_EQ(watch.pathLength(), 20.0);
    EXPECT_FALSE(watch.capacityAt(2.0)) << "no boss seen yet";

    // A boss that walks off the path took what the board deals over the whole way; with twice
    // the heroes' damage the board would deal twice as much.
    watch.observe(moment(20, 9, {enemy("Ogre", 9000, 9000, 0, true)}, 1000));
    watch.observe(moment(30, 9, {enemy("Ogre", 3000, 9000, 20, true)}, 1000));
    watch.observe(moment(31, 4, {}, 1000));
    ASSERT_TRUE(watch.capacityAt(2.0));
    EXPECT_DOUBLE_EQ(*watch.capacityAt(2.0), 6000.0);
    EXPECT_DOUBLE_EQ(*watch.capacityAt(1.0), 12000.0);
    watch.observe(moment(32, 4, {}, 2000));
    EXPECT_DOUBLE_EQ(*watch.capacityAt(2.0), 12000.0);
    EXPECT_EQ(watch.strongestKilled(), 0.0);
}

TEST(BoardWatch, CountsTheQuestBossesItCalledAsKilledOrEscaped) {
    BoardWatch watch = watchThatSawABossDie(10000);
    EXPECT_EQ(watch.strongestKilled(), 10000.0);
    watch.called(2, 50);
    watch.observe(moment(51, 9, {enemy("HardBossQuest", 90000, 90000, 0, false, 1.5)}));
    watch.observe(moment(70, 9, {enemy("HardBossQuest", 50000, 90000, 30, false, 1.5)}));
    watch.observe(moment(71, 4, {}));
    EXPECT_EQ(watch.boss(2).calls, 1);
    EXPECT_EQ(watch.boss(2).escapes, 1);
    EXPECT_EQ(watch.boss(2).kills, 0);
    EXPECT_EQ(watch.boss(2).speed, 1.5);
    EXPECT_EQ(watch.slowestBoss(), 1.5);
    // The escape measured the board: 40000 from a boss at 1.5, whatever the kills said before.
    EXPECT_DOUBLE_EQ(*watch.capacityAt(1.5), 40000.0);
    // Enough for the easy boss, guessed at 20000 and a quarter more.
    EXPECT_EQ(habits::bossToCall(level(2), moment(300, 9, {}), watch), 0);
}

TEST(BoardWatch, NotesHowFarEachEnemyOfAnOrdinaryWaveWalkedBeforeItDied) {
    auto walking = [](const char* name, double x, double share, bool isBoss = false) {
        BotView::Enemy e = enemy(name, 50, 50, x, isBoss);
        e.pathWalked = share;
        return e;
    };
    auto at = [](double t, int lives, int stage, std::vector<BotView::Enemy> enemies) {
        BotView view = moment(t, lives, std::move(enemies));
        view.stage = stage;
        return view;
    };
    BoardWatch watch;
    watch.observe(at(0, 10, 2, {walking("Bat", 0, 0.0), walking("Wolf", -2, 0.0)}));
    watch.observe(at(1, 10, 2, {walking("Bat", 2, 0.3), walking("Wolf", 0, 0.25)}));
    // The bat died where it was last seen; the wolf walked on, then off, and took a life.
    watch.observe(at(2, 10, 2, {walking("Wolf", 2, 0.5)}));
    watch.observe(at(3, 9, 2, {}));
    // A boss that dies is no ordinary wave's enemy; wave 3's slime is.
    watch.observe(at(10, 9, 3, {walking("SlimeKing", 0, 0.1, true), walking("Slime", 0, 0.6)}));
    watch.observe(at(11, 9, 3, {}));
    const std::vector<std::vector<float>> expected = {{}, {0.3f}, {0.6f}};
    EXPECT_EQ(watch.walkedAtDeath(), expected);
}

}  // namespace
