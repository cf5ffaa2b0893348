#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/bot/BoardWatch.h"
#include "app/bot/BotHabits.h"
#include "app/bot/BotSkill.h"
#include "app/bot/BotView.h"
#include "app/bot/PathCrowd.h"

namespace app {
class HeadlessDriver;
}

namespace app::bot {

/// How one battle went, as the bot saw it at the end.
struct BattleOutcome {
    std::string difficulty;
    bool won = false;
    bool over = false;  // lost or won; false when the bot stopped it first
    int wave = 0;       // waves started
    double gameSeconds = 0.0;
    int lives = 0;
    int diamondsLeft = 0;
    int heroes = 0;
    double bossDamage = 0.0;
    int summons = 0;
    int merges = 0;
    int retires = 0;
    int levelsBought = 0;
    int exchanges = 0;
    int questsClaimed = 0;
    int bossCalls = 0;
    int bossKills = 0;
    int offersWatched = 0;
    /// The battle's damage tally at its end: health taken from enemies per hero name.
    std::map<std::string, double> damageByHero;
    /// How many enemies were on the path, wave by wave.
    PathCrowd crowd;
    /// The share of the path each enemy of an ordinary wave had walked when it died (as last
    /// seen before), by wave: wave N at index N - 1.
    std::vector<std::vector<float>> walkedAtDeath;
};

/// Plays battles through a driver the way a player does: it looks at the screen (a dump) and
/// presses the player's buttons and taps board nodes, nothing else. Its own choices come from
/// `seed`, and so do the clock milliseconds every draw reads, so a seed replays the same battle.
class BotPlayer {
public:
    BotPlayer(HeadlessDriver& driver, BotSkill skill, uint32_t seed);

    /// Plays one battle of `difficulty` from its start to its end, or until `stopAtWave` waves
    /// have started (0: no limit) or `maxGameSeconds` have passed.
    BattleOutcome play(const std::string& difficulty, int stopAtWave, double maxGameSeconds);

private:
    void run(const std::string& line);
    /// Runs a line the game may refuse (a tap on a covered node); true when it ran.
    bool tryRun(const std::string& line);
    /// Presses the button bound to `operation` ("Quest.questButton").
    void press(const std::string& operation);
    void look();
    void wait(double gameSeconds);

    void openTheBoard();
    void findReachableNodes();
    void turn();
    /// Answers what stands in front of the board (the offer, a window left open); true when the
    /// battle stands still behind the sponsored clip and the board waits.
    bool clearTheScreen();
    void answerOffer();
    void visitQuests();
    void chooseSuperHero();
    void playTheBoard();
    void buyLevels();

    /// Taps `node` until it is the selected one; false when something covers it.
    bool select(int node);
    void deselect(int node);
    bool merge(const habits::Merge& merge);
    bool summon(int node);
    bool retire(int node);
    void nextClock();

    HeadlessDriver& driver_;
    BotSkill skill_;
    std::mt19937 random_;
    BotView view_;
    BoardWatch watch_;
    std::vector<bool> reachable_;
    std::set<std::string> claimed_;
    int startLives_ = 0;
    int offerTries_ = 0;
    BattleOutcome outcome_;
};

}  // namespace app::bot
