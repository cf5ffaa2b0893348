/*
 * Plays a series of battles one after another and turns their outcomes into text. runBattles gives
 * each battle its own seed, prints the line from describeRun as soon as that battle ends, and
 * closes with the line from summarize. The two text functions keep no state and read only the
 * outcomes handed to them.
 */
#include "app/bot/BotRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/bot/ParallelBattles.h"
#include "app/bot/RunFigures.h"

namespace app::bot {

std::vector<BattleOutcome> runBattles(const BotRequest& request, std::ostream& out) {
    std::vector<BattleOutcome> outcomes;
    for (int run = 0; run < request.runs; ++run) {
        // Counting up from the request's seed lets one battle be replayed alone: with seed 5 the
        // third run uses 7, the same seed a single run asked for with 7 gets.
        const uint32_t seed = request.seed + static_cast<uint32_t>(run);
        outcomes.push_back(
            playBattle(request.skill, BattleJob{request.difficulty, seed}, request.stopAtWave));
        out << describeRun(run + 1, seed, outcomes.back()) << '\n' << std::flush;
    }
    out << summarize(request.skill.name, outcomes) << '\n';
    return outcomes;
}

std::string describeRun(int number, uint32_t seed, const BattleOutcome& o) {
    std::ostringstream line;
    // A won battle is over as well, so winning is tested first; one that is neither was stopped by
    // a limit.
    const char* result = o.won ? "won" : o.over ? "lost" : "stopped";
    line << "run " << number << " (seed " << seed << "): " << o.difficulty << ' ' << result
         << " at wave " << o.wave << " in " << minutesAndSeconds(o.gameSeconds) << ", lives "
         << o.lives << ", diamonds left " << o.diamondsLeft << ", heroes " << o.heroes
         << ", summons " << o.summons << ", merges " << o.merges << ", levels " << o.levelsBought;
    if (o.won) {
        line << ", boss damage " << std::lround(o.bossDamage);
    }
    return line.str();
}

std::string summarize(const std::string& skill, const std::vector<BattleOutcome>& outcomes) {
    std::vector<double> waves;
    std::vector<double> times;
    int won = 0;
    double diamonds = 0.0;
    for (const BattleOutcome& o : outcomes) {
        waves.push_back(o.wave);
        times.push_back(o.gameSeconds);
        won += o.won ? 1 : 0;
        diamonds += o.diamondsLeft;
    }
    // At least 1, so an empty list gives 0 % and 0 diamonds instead of a division by zero.
    const double count = std::max<double>(1.0, static_cast<double>(outcomes.size()));
    std::ostringstream line;
    line << (outcomes.empty() ? std::string("?") : outcomes.front().difficulty) << ", " << skill
         << ": " << outcomes.size() << " runs, won " << won << " ("
         << std::lround(100.0 * won / count) << " %), waves median " << median(waves) << " (lowest "
         << (waves.empty() ? 0 : std::lround(*std::min_element(waves.begin(), waves.end())))
         << "), time median " << minutesAndSeconds(median(times)) << ", diamonds left "
         << std::lround(10.0 * diamonds / count) / 10.0 << " on average";
    return line.str();
}

}  // namespace app::bot
